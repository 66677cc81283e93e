// GIF's variable-length LZW compression of palette indices, as image data
// sub-blocks: the minimum code size byte, blocks of at most 255 bytes and
// the zero-length block that ends them.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// `minimumCodeSize` is 2 to 8; every index must be below 2^minimumCodeSize.
std::vector<uint8_t> GifLzwImageData(const std::vector<uint8_t>& indices, int minimumCodeSize);

}  // namespace sim
