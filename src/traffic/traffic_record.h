// One aircraft around the user's aircraft, as the scope draws it.
#pragma once

#include <cstdint>

class TrafficRecord {};
