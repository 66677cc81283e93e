// Values for the harnesses, taken from the fuzzer's bytes: numbers that
// favour the awkward ones (NaN, infinities, huge, negative zero), integers
// that favour the limits, and texts that may lack a terminator.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace fuzzing {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : provider_(data, size) {}

  bool Empty() { return provider_.remaining_bytes() == 0; }
  uint8_t Byte() { return provider_.ConsumeIntegral<uint8_t>(); }
  bool Bool() { return provider_.ConsumeBool(); }
  template <typename Integer>
  Integer InRange(Integer low, Integer high) {
    return provider_.ConsumeIntegralInRange<Integer>(low, high);
  }

  double Number() {
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr std::array<double, 17> kAwkward = {std::numeric_limits<double>::quiet_NaN(),
                                                        -std::numeric_limits<double>::quiet_NaN(),
                                                        kInf,
                                                        -kInf,
                                                        std::numeric_limits<double>::max(),
                                                        -std::numeric_limits<double>::max(),
                                                        std::numeric_limits<double>::denorm_min(),
                                                        -0.0,
                                                        2147483648.0,
                                                        -2147483649.0,
                                                        4294967296.0,
                                                        1e300,
                                                        3.5e38,  // beyond the largest float
                                                        3e38,    // a float, but not twice it
                                                        -1e-300,
                                                        0.5,
                                                        -1.0};
    switch (InRange<int>(0, 3)) {
      case 0:
        return kAwkward[InRange<size_t>(0, kAwkward.size() - 1)];
      case 1:
        return provider_.ConsumeFloatingPoint<double>();
      case 2:
        return static_cast<double>(InRange<int32_t>(-40, 100000)) / 4.0;
      default: {
        // Any bit pattern at all, payload-carrying NaNs included.
        uint64_t bits = provider_.ConsumeIntegral<uint64_t>();
        double value;
        static_assert(sizeof bits == sizeof value, "64-bit double");
        __builtin_memcpy(&value, &bits, sizeof value);
        return value;
      }
    }
  }

  int32_t Int32() {
    static constexpr std::array<int32_t, 6> kLimits = {
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 0, 1, 556};
    if (Bool()) return kLimits[InRange<size_t>(0, kLimits.size() - 1)];
    return provider_.ConsumeIntegral<int32_t>();
  }

  uint32_t UInt32() {
    static constexpr std::array<uint32_t, 6> kLimits = {0xFFFFFFFFu, 0x80000000u, 300u,
                                                        301u,        556u,        0u};
    if (Bool()) return kLimits[InRange<size_t>(0, kLimits.size() - 1)];
    return provider_.ConsumeIntegral<uint32_t>();
  }

  // A text in a buffer of its own exact size. Terminated or not, as the
  // fuzzer chooses; an unterminated text is at least `readable` bytes long,
  // the most that a reader bounded by its own limit may look at, so that any
  // read past that limit runs off the buffer.
  std::vector<char> Text(size_t readable) {
    const bool terminated = Bool();
    std::vector<char> text = Bytes(InRange<size_t>(0, readable + 16));
    if (terminated) {
      text.push_back('\0');
    } else {
      for (char& c : text)
        if (c == '\0') c = 'x';
      while (text.size() < readable || text.empty()) text.push_back('y');
    }
    text.shrink_to_fit();
    return text;
  }

  std::vector<char> Bytes(size_t count) {
    std::vector<char> bytes = provider_.ConsumeBytes<char>(count);
    bytes.shrink_to_fit();
    return bytes;
  }

 private:
  FuzzedDataProvider provider_;
};

}  // namespace fuzzing
