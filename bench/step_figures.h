// What the step benchmarks (the window's session, a whole panel) share:
// the median of a run's figures and their way to give up.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace step_figures {

using Clock = std::chrono::steady_clock;

// Says why the benchmark `name` cannot go on and ends it with 1.
[[noreturn]] inline void Fail(const char* name, const std::string& error) {
  std::fprintf(stderr, "%s benchmark: %s\n", name, error.c_str());
  std::exit(1);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// When a run of `seconds` from now ends.
inline Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

inline double Microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

}  // namespace step_figures
