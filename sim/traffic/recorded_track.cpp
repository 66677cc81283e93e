#include "recorded_track.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace sim {

namespace {

constexpr size_t kMostValues = 20000000;

class RecordedTrack : public HorizontalMotion {
 public:
  RecordedTrack(size_t objects, double step, std::vector<HorizontalFix> fixes)
      : objects_(objects), step_(step), fixes_(std::move(fixes)) {}

  void FixesAt(double seconds, std::vector<HorizontalFix>& fixes) const override {
    const size_t samples = fixes_.size() / objects_;
    size_t sample = 0;
    if (seconds > 0.0) {
      const double index = std::floor(seconds / step_);
      sample = index < static_cast<double>(samples) ? static_cast<size_t>(index) : samples - 1;
    }
    fixes.assign(fixes_.begin() + static_cast<std::ptrdiff_t>(sample * objects_),
                 fixes_.begin() + static_cast<std::ptrdiff_t>((sample + 1) * objects_));
  }

  double Period() const override { return step_ * static_cast<double>(fixes_.size() / objects_); }

 private:
  size_t objects_;
  double step_;
  std::vector<HorizontalFix> fixes_;  // sample by sample, objects in order
};

}  // namespace

std::string RecordTrack(const HorizontalMotion& motion, size_t objectCount, double step,
                        double duration) {
  const size_t samples = static_cast<size_t>(std::floor(duration / step)) + 1;
  std::string text = "velmara-track 1\nobjects " + std::to_string(objectCount) + " step ";
  char line[128];
  std::snprintf(line, sizeof line, "%.6g samples %zu\n", step, samples);
  text += line;
  std::vector<HorizontalFix> fixes;
  for (size_t sample = 0; sample < samples; ++sample) {
    motion.FixesAt(static_cast<double>(sample) * step, fixes);
    for (size_t i = 0; i < objectCount && i < fixes.size(); ++i) {
      std::snprintf(line, sizeof line, "%.8f %.8f %.4f %.2f\n", fixes[i].latitude,
                    fixes[i].longitude, fixes[i].track, fixes[i].distanceFromUser);
      text += line;
    }
  }
  return text;
}

std::unique_ptr<HorizontalMotion> ParseTrack(const std::string& text, size_t objectCount,
                                             std::string& error) {
  std::istringstream in(text);
  std::string magic, objectsWord, stepWord, samplesWord;
  int version = 0;
  double objects = 0.0, step = 0.0, samples = 0.0;
  in >> magic >> version >> objectsWord >> objects >> stepWord >> step >> samplesWord >> samples;
  if (!in || magic != "velmara-track" || version != 1 || objectsWord != "objects" ||
      stepWord != "step" || samplesWord != "samples") {
    error =
        "not a track: its first two lines are not \"velmara-track 1\" and "
        "\"objects N step SECONDS samples M\"";
    return nullptr;
  }
  if (objects != static_cast<double>(objectCount)) {
    // Only a count in range is turned into an integer for the message.
    const bool plain = objects >= 0.0 && objects < 1e9 && objects == std::floor(objects);
    error = "the track records " +
            (plain ? std::to_string(static_cast<long>(objects)) : std::string("an odd number of")) +
            " objects, the scenario has " + std::to_string(objectCount);
    return nullptr;
  }
  if (!(step > 0.0 && step <= 3600.0) || !(samples >= 1.0) ||
      samples * objects > static_cast<double>(kMostValues) || samples != std::floor(samples)) {
    error = "the track's step or number of samples is out of range";
    return nullptr;
  }
  std::vector<HorizontalFix> fixes(static_cast<size_t>(samples) * objectCount);
  for (size_t i = 0; i < fixes.size(); ++i) {
    HorizontalFix& fix = fixes[i];
    in >> fix.latitude >> fix.longitude >> fix.track >> fix.distanceFromUser;
    if (!in || !std::isfinite(fix.latitude) || !std::isfinite(fix.longitude) ||
        !std::isfinite(fix.track) || !std::isfinite(fix.distanceFromUser)) {
      error = "the track's line " + std::to_string(i + 3) + " does not hold four numbers";
      return nullptr;
    }
  }
  if (objectCount == 0) {
    error = "a track needs at least one object";
    return nullptr;
  }
  return std::make_unique<RecordedTrack>(objectCount, step, std::move(fixes));
}

}  // namespace sim
