#include "render/frame_palette.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

int32_t Channel(uint32_t colour, int shift) {
  return static_cast<int32_t>((colour >> shift) & 0xFF);
}

int32_t Distance(uint32_t a, uint32_t b) {
  const int32_t red = Channel(a, 16) - Channel(b, 16);
  const int32_t green = Channel(a, 8) - Channel(b, 8);
  const int32_t blue = Channel(a, 0) - Channel(b, 0);
  return red * red + green * green + blue * blue;
}

}  // namespace

void FramePalette::Build(const std::vector<uint32_t>& pixels, const std::vector<bool>& include) {
  std::unordered_map<uint32_t, uint32_t> counts;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (include[i]) ++counts[pixels[i] & 0xFFFFFF];
  }
  std::vector<std::pair<uint32_t, uint32_t>> byCount(counts.begin(), counts.end());
  // Most frequent first; equal counts by colour, so that runs repeat.
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  if (byCount.size() > kMaxColours) byCount.resize(kMaxColours);
  colours_.clear();
  index_.clear();
  for (const auto& [colour, count] : byCount) {
    index_.emplace(colour, static_cast<uint8_t>(colours_.size()));
    colours_.push_back(colour);
  }
  if (colours_.empty()) colours_.push_back(0);
}

uint8_t FramePalette::IndexOf(uint32_t colour) {
  colour &= 0xFFFFFF;
  const auto found = index_.find(colour);
  if (found != index_.end()) return found->second;
  uint8_t best = 0;
  int32_t bestDistance = Distance(colour, colours_[0]);
  for (size_t i = 1; i < colours_.size(); ++i) {
    const int32_t distance = Distance(colour, colours_[i]);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint8_t>(i);
    }
  }
  index_.emplace(colour, best);
  return best;
}

}  // namespace sim
