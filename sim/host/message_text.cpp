/*
 * Cuts and quotes text for messages and compares names loosely. Quoted goes through Shortened,
 * which stops at the first character past the limit, so a huge text costs little to scan. Letters
 * pass through unsigned char because tolower is undefined for most negative values.
 */
#include "message_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace sim {

std::string Shortened(const std::string& text) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    // Reached only at the start of character 61, so a text of exactly 60 comes back whole.
    if (characters == kLongestQuote) return text.substr(0, at) + "\u2026";
    ++characters;
  }
  return text;
}

std::string Quoted(const std::string& text) {
  return "\"" + Shortened(text) + "\"";
}

std::string Lowered(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  for (size_t i = 0; i < ending.size(); ++i) {
    const char c = text[text.size() - ending.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != ending[i]) return false;
  }
  return true;
}

bool WithinEdits(const std::string& a, const std::string& b, size_t edits) {
  if (a.size() > b.size() + edits || b.size() > a.size() + edits) return false;
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // One row of the edit-distance table is kept; diagonal saves the previous row's value at j - 1
    // before it is overwritten. "cat" against "cart" ends at 1.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()] <= edits;
}

}  // namespace sim
