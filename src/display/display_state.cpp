/*
 * Defines the one object that all displays share through the header.
 */
#include "display/display_state.h"

DisplayState displayState;
