#include "message_text.h"

namespace sim {

std::string Shortened(const std::string& text) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (characters == kLongestQuote) return text.substr(0, at) + "\u2026";
    ++characters;
  }
  return text;
}

std::string Quoted(const std::string& text) {
  return "\"" + Shortened(text) + "\"";
}

}  // namespace sim
