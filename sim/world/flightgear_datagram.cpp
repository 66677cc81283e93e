#include "world/flightgear_datagram.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace sim {

namespace {

constexpr size_t kHeaderFields = 9;  // the header, time, variation, six of the user
constexpr size_t kRecordFields = 8;

// The fields of the line, one after the other, without copying.
class Fields {
 public:
  Fields(const char* data, size_t size) : at_(data), end_(data + size) {}
  // The next field; false when the line has no more.
  bool Next(const char*& field, size_t& length) {
    if (done_) return false;
    const void* tab = std::memchr(at_, '\t', static_cast<size_t>(end_ - at_));
    const char* stop = tab != nullptr ? static_cast<const char*>(tab) : end_;
    field = at_;
    length = static_cast<size_t>(stop - at_);
    if (tab == nullptr)
      done_ = true;
    else
      at_ = stop + 1;
    return true;
  }
  bool Done() const { return done_; }

 private:
  const char* at_;
  const char* end_;
  bool done_ = false;
};

bool Same(const char* field, size_t length, const char* text) {
  return length == std::strlen(text) && std::memcmp(field, text, length) == 0;
}

// A decimal number as printf's %d and %.Nf write it: an optional minus, at
// least one digit, and an optional point followed by at least one digit;
// also nan and inf, as printf writes them, for values FlightGear could not
// compute. At most 15 significant digits, so that the value is exact before the one
// division by a power of ten, which rounds correctly.
bool ReadNumber(const char* field, size_t length, double& value) {
  size_t i = 0;
  const bool negative = length > 0 && field[0] == '-';
  if (negative) ++i;
  if (Same(field + i, length - i, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (Same(field + i, length - i, "inf")) {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  uint64_t mantissa = 0;
  int significant = 0;  // digits after the leading zeros
  int decimals = 0;
  bool anyDigit = false;
  bool point = false;
  for (; i < length; ++i) {
    const char c = field[i];
    if (c == '.' && !point && anyDigit) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    anyDigit = true;
    if (mantissa != 0 || c != '0') ++significant;
    if (point) ++decimals;
    if (significant > 15 || decimals > 17) return false;
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
  }
  // "", "-", "1." are not numbers ("." and "-.5" stopped above).
  if (!anyDigit || field[length - 1] == '.') return false;
  static constexpr double kPowers[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
  value = static_cast<double>(mantissa) / kPowers[decimals];
  if (negative) value = -value;
  return true;
}

// The header's record counts: "VELMARA-FG 1 A P" with A and P whole numbers
// of at most three digits.
bool ReadHeader(const char* field, size_t length, uint32_t& aircraft, uint32_t& players) {
  static constexpr char kStart[] = "VELMARA-FG 1 ";
  const size_t start = sizeof kStart - 1;
  if (length <= start || std::memcmp(field, kStart, start) != 0) return false;
  uint32_t counts[2] = {0, 0};
  int which = 0;
  int digits = 0;
  for (size_t i = start; i < length; ++i) {
    const char c = field[i];
    if (c == ' ' && which == 0 && digits > 0) {
      which = 1;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      counts[which] = counts[which] * 10 + static_cast<uint32_t>(c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  if (which != 1 || digits == 0) return false;
  if (counts[0] > kFlightGearMostAircraft || counts[1] > kFlightGearMostPlayers) return false;
  aircraft = counts[0];
  players = counts[1];
  return true;
}

bool InRange(double value, double low, double high) {
  return value >= low && value <= high;  // false for NaN
}

// Whether the values place an aircraft: on the globe, below space, and not
// at 0,0, which is where FlightGear's records sit before they are placed.
bool Placed(const FlightGearRecord& record) {
  return InRange(record.latitude, -90.0, 90.0) && InRange(record.longitude, -180.0, 180.0) &&
         !(record.latitude == 0.0 && record.longitude == 0.0) &&
         InRange(record.altitude, -2000.0, 200000.0) && InRange(record.heading, -360.0, 720.0) &&
         InRange(record.speed, -5000.0, 5000.0) && InRange(record.climbRate, -5000.0, 5000.0);
}

// LAT LON ALT HEADING SPEED CLIMB into `record`.
DatagramFault ReadMotion(Fields& fields, FlightGearRecord& record) {
  double* values[] = {&record.latitude, &record.longitude, &record.altitude,
                      &record.heading,  &record.speed,     &record.climbRate};
  for (double* value : values) {
    const char* field = nullptr;
    size_t length = 0;
    if (!fields.Next(field, length)) return DatagramFault::kFieldCount;
    if (!ReadNumber(field, length, *value)) return DatagramFault::kNumber;
  }
  return DatagramFault::kNone;
}

DatagramFault ReadRecord(Fields& fields, FlightGearRecord& record) {
  const char* field = nullptr;
  size_t length = 0;
  if (!fields.Next(field, length)) return DatagramFault::kFieldCount;
  if (length >= kFlightGearCallsignBytes) return DatagramFault::kCallsign;
  for (size_t i = 0; i < length; ++i) {
    if (field[i] < 0x20 || field[i] > 0x7E) return DatagramFault::kCallsign;
  }
  std::memcpy(record.callsign, field, length);
  record.callsign[length] = '\0';
  if (!fields.Next(field, length)) return DatagramFault::kFieldCount;
  if (!Same(field, length, "0") && !Same(field, length, "1")) return DatagramFault::kFlag;
  const bool flagged = field[0] == '1';
  if (const DatagramFault fault = ReadMotion(fields, record); fault != DatagramFault::kNone)
    return fault;
  record.valid = flagged && Placed(record);
  return DatagramFault::kNone;
}

}  // namespace

DatagramFault ParseFlightGearDatagram(const char* data, size_t size, FlightGearPicture& picture) {
  if (data == nullptr || size < 2 || data[size - 1] != '\n') return DatagramFault::kNotOneLine;
  const size_t line = size - 1;
  if (std::memchr(data, '\n', line) != nullptr) return DatagramFault::kNotOneLine;
  Fields fields(data, line);

  const char* field = nullptr;
  size_t length = 0;
  fields.Next(field, length);
  uint32_t aircraft = 0, players = 0;
  if (!ReadHeader(field, length, aircraft, players)) return DatagramFault::kHeader;
  for (double* value : {&picture.time, &picture.magneticVariation}) {
    if (!fields.Next(field, length)) return DatagramFault::kFieldCount;
    if (!ReadNumber(field, length, *value)) return DatagramFault::kNumber;
  }
  picture.user = FlightGearRecord{};
  if (const DatagramFault fault = ReadMotion(fields, picture.user); fault != DatagramFault::kNone)
    return fault;
  picture.user.valid = Placed(picture.user);
  picture.aircraftCount = aircraft;
  picture.playerCount = players;
  for (uint32_t i = 0; i < aircraft + players; ++i) {
    FlightGearRecord& record = i < aircraft ? picture.aircraft[i] : picture.players[i - aircraft];
    record = FlightGearRecord{};
    if (const DatagramFault fault = ReadRecord(fields, record); fault != DatagramFault::kNone)
      return fault;
  }
  if (!fields.Done()) return DatagramFault::kFieldCount;
  static_assert(kHeaderFields == 9 && kRecordFields == 8, "the layout above");
  return DatagramFault::kNone;
}

const char* DatagramFaultText(DatagramFault fault) {
  switch (fault) {
    case DatagramFault::kNone:
      return "read";
    case DatagramFault::kNotOneLine:
      return "not one line";
    case DatagramFault::kHeader:
      return "not the VELMARA-FG 1 protocol, or too many records";
    case DatagramFault::kFieldCount:
      return "not as many fields as the header announces";
    case DatagramFault::kNumber:
      return "a field is not a number";
    case DatagramFault::kFlag:
      return "a valid field is not 0 or 1";
    case DatagramFault::kCallsign:
      return "a callsign is too long or not printable";
  }
  return "refused";
}

}  // namespace sim
