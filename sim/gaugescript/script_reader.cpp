#include "gaugescript/script_reader.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "gaugescript/gauge_script.h"
#include "gaugescript/source_cursor.h"

namespace sim {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

TokenKind KindOf(std::string_view token) {
  if (token.front() == '\'') return TokenKind::kText;
  if (token.front() == '(') return TokenKind::kVariable;
  if (IsDigit(token.front()) || token.front() == '.' ||
      ((token.front() == '-' || token.front() == '+') && token.size() > 1 &&
       (IsDigit(token[1]) || token[1] == '.'))) {
    return TokenKind::kNumber;
  }
  return TokenKind::kWord;
}

}  // namespace

bool ReadTokens(std::string_view text, const SourcePosition& origin, std::vector<Token>& tokens,
                ScriptDiagnostic& error) {
  if (text.size() > ScriptLimits::kTextBytes) {
    error = ScriptDiagnostic{
        origin, "", "script longer than " + std::to_string(ScriptLimits::kTextBytes) + " bytes"};
    return false;
  }
  SourceCursor cursor(origin);
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      cursor.Advance(text.substr(i, 1));
      ++i;
      continue;
    }
    size_t end = i;
    if (text[i] == '\'' || text[i] == '(') {
      const char close = text[i] == '\'' ? '\'' : ')';
      const size_t found = text.find(close, i + 1);
      if (found == std::string_view::npos) {
        error = ScriptDiagnostic{
            cursor.At(origin.file), std::string(text.substr(i, 32)),
            close == ')' ? "variable not closed by ')'" : "text not closed by \"'\""};
        return false;
      }
      end = found + 1;
    } else {
      while (end < text.size() && !IsSpace(text[end])) ++end;
    }
    if (tokens.size() >= static_cast<size_t>(ScriptLimits::kWords)) {
      error = ScriptDiagnostic{
          cursor.At(origin.file), "",
          "script of more than " + std::to_string(ScriptLimits::kWords) + " words"};
      return false;
    }
    const std::string_view token = text.substr(i, end - i);
    tokens.push_back(Token{KindOf(token), token, cursor.Line(), cursor.Column()});
    cursor.Advance(token);
    i = end;
  }
  return true;
}

NumberReading ReadNumberLiteral(std::string_view text, double& value) {
  const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  std::from_chars_result parsed{};
  if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
    uint64_t whole = 0;
    parsed = std::from_chars(begin + 2, end, whole, 16);
    value = static_cast<double>(whole);
  } else {
    parsed = std::from_chars(begin, end, value);
  }
  if (parsed.ec == std::errc::result_out_of_range) return NumberReading::kOutOfRange;
  if (parsed.ec != std::errc() || parsed.ptr != end) return NumberReading::kBad;
  return NumberReading::kNumber;
}

}  // namespace sim
