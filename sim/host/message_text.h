// Values quoted in the host's messages: a user's text may be megabytes
// long, so a message shows at most its first 60 characters and "…".
#pragma once

#include <string>

namespace sim {

constexpr size_t kLongestQuote = 60;

// `text` cut after 60 characters (UTF-8 code points, never inside one) and
// marked with "…" when longer.
std::string Shortened(const std::string& text);
// The shortened text in double quotes.
std::string Quoted(const std::string& text);

}  // namespace sim
