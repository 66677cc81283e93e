// The record through which the host reports the value of a token variable.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)
struct TokenVariable {
  int32_t token;               // set by the module: which token to report
  uint8_t hostReserved1[8];    // the host's
  double value;                // written by RefreshTokenVariable
  uint8_t hostReserved2[8];    // the host's
};
#pragma pack(pop)

static_assert(sizeof(TokenVariable) == 28, "TokenVariable is 28 bytes");
static_assert(offsetof(TokenVariable, token) == 0, "token at 0");
static_assert(offsetof(TokenVariable, value) == 12, "value at 12");
static_assert(offsetof(TokenVariable, hostReserved2) == 20, "host bytes at 20");

// A record for one token, zero-initialised as the host expects.
inline TokenVariable MakeTokenVariable(int32_t token) {
  TokenVariable variable{};
  variable.token = token;
  return variable;
}

// Token numbers the module asks for.
namespace Token {
constexpr int32_t kLatitude = 71;           // user's aircraft, 40007000 units a circle
constexpr int32_t kLongitude = 72;          // user's aircraft, 2^48 units a circle
constexpr int32_t kAltitude = 73;           // user's aircraft, metres
constexpr int32_t kMagneticVariation = 82;  // degrees
constexpr int32_t kClock = 604;             // paces the simulator traffic queries
}  // namespace Token
