/*
 * Defines the one state object that the traffic code shares.
 */
#include "traffic/traffic_state.h"

TrafficState trafficState;
