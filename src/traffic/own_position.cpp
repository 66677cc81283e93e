/*
 * Refreshes the latitude, longitude and altitude tokens, converts them to degrees and feet and
 * keeps the result in trafficState. The reference it returns therefore shows the values of the
 * latest call, whoever made it.
 */
#include "traffic/own_position.h"

#include "host/panel_services.h"
#include "traffic/position_encoding.h"
#include "traffic/traffic_state.h"

const OwnPosition& ReadOwnPosition() {
  PanelServices::RefreshTokenVariable(&trafficState.ownLatitude);
  PanelServices::RefreshTokenVariable(&trafficState.ownLongitude);
  PanelServices::RefreshTokenVariable(&trafficState.ownAltitude);
  trafficState.ownPosition = OwnPosition{
      PositionEncoding::LatitudeDegrees(trafficState.ownLatitude.value),
      PositionEncoding::LongitudeDegrees(trafficState.ownLongitude.value),
      PositionEncoding::Feet(trafficState.ownAltitude.value),
  };
  return trafficState.ownPosition;
}
