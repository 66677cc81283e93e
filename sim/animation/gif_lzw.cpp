#include "animation/gif_lzw.h"

#include <array>
#include <cstddef>

namespace sim {

namespace {

constexpr int kLargestCodeSize = 12;
constexpr int32_t kCodeLimit = 1 << kLargestCodeSize;  // 4096 codes
constexpr size_t kHashSize = 8191;                     // prime, twice the codes

// Packs codes least significant bit first into sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(int32_t code, int bits) {
    accumulator_ |= static_cast<uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      Byte(static_cast<uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      filled_ -= 8;
    }
  }
  void Finish() {
    if (filled_ > 0) Byte(static_cast<uint8_t>(accumulator_ & 0xFF));
    FlushBlock();
    out_.push_back(0);  // block terminator
  }

 private:
  void Byte(uint8_t byte) {
    block_[blockLength_++] = byte;
    if (blockLength_ == 255) FlushBlock();
  }
  void FlushBlock() {
    if (blockLength_ == 0) return;
    out_.push_back(static_cast<uint8_t>(blockLength_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + blockLength_);
    blockLength_ = 0;
  }

  std::vector<uint8_t>& out_;
  std::array<uint8_t, 255> block_{};
  size_t blockLength_ = 0;
  uint32_t accumulator_ = 0;
  int filled_ = 0;
};

// The string table: (prefix code, next index) -> code, open addressing.
class StringTable {
 public:
  void Clear() { keys_.fill(-1); }
  int32_t Find(int32_t prefix, uint8_t index) const {
    const int32_t key = (prefix << 8) | index;
    for (size_t slot = Slot(key);; slot = (slot + 1) % kHashSize) {
      if (keys_[slot] == -1) return -1;
      if (keys_[slot] == key) return codes_[slot];
    }
  }
  void Add(int32_t prefix, uint8_t index, int32_t code) {
    const int32_t key = (prefix << 8) | index;
    size_t slot = Slot(key);
    while (keys_[slot] != -1) slot = (slot + 1) % kHashSize;
    keys_[slot] = key;
    codes_[slot] = static_cast<int16_t>(code);
  }

 private:
  static size_t Slot(int32_t key) { return static_cast<size_t>(key) * 2654435761u % kHashSize; }
  std::array<int32_t, kHashSize> keys_{};
  std::array<int16_t, kHashSize> codes_{};
};

}  // namespace

std::vector<uint8_t> GifLzwImageData(const std::vector<uint8_t>& indices, int minimumCodeSize) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(minimumCodeSize));
  CodeWriter writer(out);
  const int32_t clearCode = 1 << minimumCodeSize;
  const int32_t endCode = clearCode + 1;

  StringTable table;
  table.Clear();
  int codeSize = minimumCodeSize + 1;
  int32_t nextCode = endCode + 1;
  writer.Put(clearCode, codeSize);
  if (indices.empty()) {
    writer.Put(endCode, codeSize);
    writer.Finish();
    return out;
  }

  int32_t prefix = indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint8_t index = indices[i];
    const int32_t found = table.Find(prefix, index);
    if (found >= 0) {
      prefix = found;
      continue;
    }
    writer.Put(prefix, codeSize);
    // Like the common decoders' own encoder, start afresh before the last
    // code of the table would be made.
    if (nextCode < kCodeLimit - 1) {
      table.Add(prefix, index, nextCode);
      // The decoder widens its codes once it has made the code that fills
      // the current width; the encoder follows one code later.
      if (nextCode == (1 << codeSize) && codeSize < kLargestCodeSize) ++codeSize;
      ++nextCode;
    } else {
      writer.Put(clearCode, codeSize);
      table.Clear();
      codeSize = minimumCodeSize + 1;
      nextCode = endCode + 1;
    }
    prefix = index;
  }
  writer.Put(prefix, codeSize);
  writer.Put(endCode, codeSize);
  writer.Finish();
  return out;
}

}  // namespace sim
