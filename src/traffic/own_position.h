// The user's aircraft position, read from the host's token variables.
#pragma once

#include "traffic/great_circle.h"

// One record for the whole module, shared by every scope.
struct OwnPosition {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
  double altitude;   // feet

  GeoPosition Position() const { return {latitude, longitude}; }
};

// Reads the three token variables afresh, stores them into the module's
// OwnPosition and answers it.
const OwnPosition& ReadOwnPosition();
