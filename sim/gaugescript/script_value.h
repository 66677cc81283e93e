// A value on a script's stack: a number or a text. Texts are never copied:
// they point into the compiled script's constants or at a text the
// environment answered, both valid for the run that made the value.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

class ScriptValue {
 public:
  ScriptValue() = default;
  static ScriptValue Number(double number) {
    ScriptValue value;
    value.number_ = number;
    return value;
  }
  static ScriptValue Text(std::string_view text) {
    ScriptValue value;
    value.text_ = text.data();
    value.length_ = static_cast<uint32_t>(text.size());
    value.isText_ = true;
    return value;
  }

  bool IsText() const { return isText_; }
  // The text; empty for a number.
  std::string_view Text() const { return isText_ ? std::string_view(text_, length_) : ""; }
  // The number; a text that spells a decimal number (spaces and tabs
  // around allowed) gives that number, any other text 0.
  double AsNumber() const;
  // True for a number other than 0 and NaN, and for a text that is not
  // empty.
  bool Truth() const;

 private:
  double number_ = 0.0;
  const char* text_ = nullptr;
  uint32_t length_ = 0;
  bool isText_ = false;
};

}  // namespace sim
