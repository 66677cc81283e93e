// One datagram of FlightGear's generic output in the protocol that
// scripts/flightgear installs: a single line of tab-separated fields,
//
//   VELMARA-FG 1 AIRCRAFT PLAYERS   (the header: protocol, version, records)
//   TIME VARIATION                  (simulated seconds; degrees, east positive)
//   LAT LON ALT HEADING GS VS       (the user's aircraft)
//   then AIRCRAFT + PLAYERS records of CALLSIGN VALID LAT LON ALT HEADING TAS VS
//
// with degrees, feet above sea level, degrees true, knots and feet per
// second. The datagram comes from the network: it is read within its size,
// into fixed tables, and refused whole unless every field is as written
// above. A value outside its range (a position off the globe, a NaN) is not
// a fault of the datagram; it makes the user or the record unusable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

constexpr size_t kFlightGearMostAircraft = 300;
constexpr size_t kFlightGearMostPlayers = 256;
constexpr size_t kFlightGearCallsignBytes = 32;  // the text and its zero

struct FlightGearRecord {
  char callsign[kFlightGearCallsignBytes] = {};  // printable ASCII, zero-terminated
  bool valid = false;      // FlightGear's own flag and every value within its range
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  double altitude = 0.0;   // feet above sea level
  double heading = 0.0;    // degrees true
  double speed = 0.0;      // knots: true airspeed, the user's ground speed
  double climbRate = 0.0;  // feet per second
};

struct FlightGearPicture {
  double time = 0.0;               // FlightGear's simulated seconds
  double magneticVariation = 0.0;  // degrees, east positive
  // The user's aircraft; not valid until FlightGear has placed it.
  FlightGearRecord user;
  uint32_t aircraftCount = 0;
  uint32_t playerCount = 0;
  std::array<FlightGearRecord, kFlightGearMostAircraft> aircraft;
  std::array<FlightGearRecord, kFlightGearMostPlayers> players;
};

// Why a datagram was refused; kNone when it was read.
enum class DatagramFault {
  kNone,
  kNotOneLine,  // empty, no line end, or more than one line
  kHeader,      // not this protocol or version, or more records than allowed
  kFieldCount,  // not as many fields as the header announces
  kNumber,      // a field that should be a number is not one
  kFlag,        // the valid field is not 0 or 1
  kCallsign,    // too long, or a byte that is not printable ASCII
};

// Reads `size` bytes at `data` into `picture`; on a fault the picture is
// left partly written and must not be used.
DatagramFault ParseFlightGearDatagram(const char* data, size_t size, FlightGearPicture& picture);

const char* DatagramFaultText(DatagramFault fault);

}  // namespace sim
