// Horizontal motion recorded at a fixed step and replayed sample by sample,
// for hosts that have no geodesy of their own (the win32 host). The text
// holds one line per object and sample:
//   velmara-track 1
//   objects N step SECONDS samples M
//   LATITUDE LONGITUDE TRACK DISTANCE-FROM-USER     (N lines per sample, M samples)
#pragma once

#include <memory>
#include <string>

#include "horizontal_motion.h"

namespace sim {

// How the tracks beside the scenarios are recorded: every second for two
// minutes, after which the scene starts over.
constexpr double kTrackStep = 1.0;
constexpr double kTrackSeconds = 120.0;

// Samples `motion` at 0, step, 2 step, ... up to and including `duration`.
std::string RecordTrack(const HorizontalMotion& motion, size_t objectCount, double step,
                        double duration);

// The replay of a recorded text for a scenario of `objectCount` objects;
// null with the reason in `error` when the text does not fit.
std::unique_ptr<HorizontalMotion> ParseTrack(const std::string& text, size_t objectCount,
                                             std::string& error);

}  // namespace sim
