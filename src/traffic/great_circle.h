// Great-circle geometry between two positions on the earth, as the scope
// places its targets around the user's aircraft.
#pragma once

// Latitude and longitude in degrees, north and east positive.
struct GeoPosition {
  double latitude;
  double longitude;
};

// Range from `first` to `second` in nautical miles, and the angle `bearing`
// in radians from -pi to pi, growing counter-clockwise: -bearing is the true
// bearing of `second` seen from `first`, clockwise from north. Two equal
// positions give range 0.
void RangeAndBearing(const GeoPosition& first, const GeoPosition& second, float* rangeNm,
                     float* bearing);
