// The reader of the script language: a script's text into its tokens, each
// with its place in the file, and the number literals into numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gaugescript/script_diagnostic.h"

namespace sim {

enum class TokenKind : uint8_t {
  kNumber,    // 12, -.5, 1e3, 0x1F
  kText,      // 'text', the quotes included
  kVariable,  // (L:Name, unit) or (>L:Name, unit), the parentheses included
  kWord,      // anything else: operators, registers, blocks
};

struct Token {
  TokenKind kind;
  std::string_view text;  // points into the text read
  int line;
  int column;
};

// The tokens of `text`, whose first character stands at `origin`, split at
// white space; a text or a variable runs to its closing quote or
// parenthesis. False with the error for a text beyond the limits or an
// unclosed text or variable.
bool ReadTokens(std::string_view text, const SourcePosition& origin, std::vector<Token>& tokens,
                ScriptDiagnostic& error);

enum class NumberReading : uint8_t { kNumber, kBad, kOutOfRange };

// The number of a kNumber token: a decimal number, or 0x and hexadecimal
// digits.
NumberReading ReadNumberLiteral(std::string_view text, double& value);

}  // namespace sim
