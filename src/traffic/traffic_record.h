// One aircraft around the user's aircraft, as the scope draws it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "traffic/great_circle.h"
#include "windows_api.h"

// Where a record comes from.
using TrafficSourceKind = int32_t;
constexpr TrafficSourceKind kSimulatorTraffic = 0;
constexpr TrafficSourceKind kNetworkTraffic = 1;

class TrafficRecord {
 public:
  static constexpr size_t kCallsignSize = 50;  // at most 49 characters and the terminator

  void SetPosition(double latitude, double longitude, double altitude) {
    latitude_ = latitude;
    longitude_ = longitude;
    altitude_ = altitude;
  }
  // Copies at most 49 bytes of `text` (null gives an empty callsign) and
  // widens them unit by unit into the 16-bit copy.
  void SetCallsign(const char* text);
  void SetVerticalSpeed(double feetPerMinute) { verticalSpeed_ = feetPerMinute; }
  void SetDisplayAltitude(int32_t feet) { displayAltitude_ = feet; }
  void SetHeading(double degrees) { heading_ = degrees; }
  void SetGroundSpeed(double knots) { groundSpeed_ = knots; }
  void SetSourceKind(TrafficSourceKind kind) { sourceKind_ = kind; }

  double Latitude() const { return latitude_; }
  double Longitude() const { return longitude_; }
  GeoPosition Position() const { return {latitude_, longitude_}; }
  double Altitude() const { return altitude_; }
  const char* Callsign() const { return callsign_; }
  const WCHAR* CallsignWide() const { return callsignWide_; }
  double VerticalSpeed() const { return verticalSpeed_; }
  // The altitude the scope filters on, bands by and shows, in feet.
  int32_t DisplayAltitude() const { return displayAltitude_; }
  double Heading() const { return heading_; }
  double GroundSpeed() const { return groundSpeed_; }
  TrafficSourceKind SourceKind() const { return sourceKind_; }

 private:
  double latitude_ = 0.0;   // degrees, north positive
  double longitude_ = 0.0;  // degrees, east positive
  double altitude_ = 0.0;   // feet, as the source reports it
  char callsign_[kCallsignSize] = {};
  WCHAR callsignWide_[kCallsignSize] = {};
  double verticalSpeed_ = 0.0;  // feet per minute
  int32_t displayAltitude_ = 0;
  double heading_ = 0.0;      // degrees
  double groundSpeed_ = 0.0;  // knots
  TrafficSourceKind sourceKind_ = kSimulatorTraffic;
};
