// The colours of one animation frame reduced to at most 255 palette
// entries: the most frequent colours exactly, every other colour mapped to
// its nearest entry. Index 255 is left free for transparency.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sim {

class FramePalette {
 public:
  static constexpr uint32_t kMaxColours = 255;

  // Builds the palette from the colours (0xRRGGBB) that `include` marks.
  void Build(const std::vector<uint32_t>& pixels, const std::vector<bool>& include);
  // The entries, 0xRRGGBB, most frequent first.
  const std::vector<uint32_t>& Colours() const { return colours_; }
  // The index of the entry nearest to `colour` (exact for palette colours).
  uint8_t IndexOf(uint32_t colour);

 private:
  std::vector<uint32_t> colours_;
  std::unordered_map<uint32_t, uint8_t> index_;
};

}  // namespace sim
