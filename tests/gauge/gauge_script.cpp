#include "gauge_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

struct Value {
  double number = 0.0;
  std::string text;
  bool isText = false;
};

std::string ExpandMacros(const std::string& script,
                         const std::map<std::string, std::string>& macros) {
  std::string out;
  for (size_t i = 0; i < script.size();) {
    if (script[i] != '@') {
      out += script[i++];
      continue;
    }
    size_t end = i + 1;
    while (end < script.size() &&
           (std::isalnum(static_cast<unsigned char>(script[end])) != 0 || script[end] == '_')) {
      ++end;
    }
    auto it = macros.find(script.substr(i + 1, end - i - 1));
    out += it == macros.end() ? script.substr(i, end - i) : it->second;
    i = end;
  }
  return out;
}

// Splits into tokens: "(...)" and "'...'" are one token each.
std::vector<std::string> Tokens(const std::string& script) {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < script.size();) {
    if (std::isspace(static_cast<unsigned char>(script[i])) != 0) {
      ++i;
    } else if (script[i] == '(' || script[i] == '\'') {
      const size_t end = script.find(script[i] == '(' ? ')' : '\'', i + 1);
      const size_t stop = end == std::string::npos ? script.size() : end + 1;
      tokens.push_back(script.substr(i, stop - i));
      i = stop;
    } else {
      size_t end = i;
      while (end < script.size() && std::isspace(static_cast<unsigned char>(script[end])) == 0) {
        ++end;
      }
      tokens.push_back(script.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

// "(L:Name, number)" or "(>L:Name, number)" -> "Name".
std::string VariableName(const std::string& token) {
  const size_t start = token.find(':') + 1;
  const size_t end = token.find_first_of(",)", start);
  std::string name = token.substr(start, end - start);
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](unsigned char c) { return std::isspace(c) != 0; }),
             name.end());
  return name;
}

// Index just past the "}" that closes the block opened before `from`.
size_t SkipBlock(const std::vector<std::string>& tokens, size_t from) {
  int depth = 1;
  for (size_t i = from; i < tokens.size(); ++i) {
    if (tokens[i] == "if{" || tokens[i] == "els{") ++depth;
    if (tokens[i] == "}" && --depth == 0) return i + 1;
  }
  return tokens.size();
}

}  // namespace

bool RunGaugeScript(const std::string& script, const std::map<std::string, std::string>& macros,
                    GaugeState& state, std::string& error) {
  const std::vector<std::string> tokens = Tokens(ExpandMacros(script, macros));
  std::vector<Value> stack;
  auto pop = [&](Value& v) {
    if (stack.empty()) return false;
    v = stack.back();
    stack.pop_back();
    return true;
  };
  auto push = [&](double number) { stack.push_back(Value{number, "", false}); };
  auto dry = [&](const std::string& word) {
    error = "stack runs dry at '" + word + "'";
    return false;
  };

  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    Value a;
    Value b;
    char* end = nullptr;
    const double number = std::strtod(t.c_str(), &end);
    if (!t.empty() && *end == '\0') {
      push(number);
    } else if (t.front() == '\'') {
      stack.push_back(Value{0.0, t.substr(1, t.size() - 2), true});
    } else if (t.rfind("(>L:", 0) == 0) {
      if (!pop(a)) return dry(t);
      state.locals[VariableName(t)] = a.number;
    } else if (t.rfind("(L:", 0) == 0) {
      push(state.locals[VariableName(t)]);
    } else if (t == "(M:X)" || t == "(M:Y)") {
      push(t == "(M:X)" ? state.mouseX : state.mouseY);
    } else if (t == "(M:Event)") {
      stack.push_back(Value{0.0, state.mouseEvent, true});
    } else if (t == "!") {
      if (!pop(a)) return dry(t);
      push(a.number == 0.0 ? 1.0 : 0.0);
    } else if (t == "if{") {
      if (!pop(a)) return dry(t);
      if (a.number == 0.0) {
        i = SkipBlock(tokens, i + 1);
        if (i < tokens.size() && tokens[i] == "els{") continue;  // run the else block
        --i;
      }
    } else if (t == "}") {
      if (i + 1 < tokens.size() && tokens[i + 1] == "els{") i = SkipBlock(tokens, i + 2) - 1;
    } else {
      if (!pop(b) || !pop(a)) return dry(t);
      const double x = a.number;
      const double y = b.number;
      if (t == "+")
        push(x + y);
      else if (t == "-")
        push(x - y);
      else if (t == "*")
        push(x * y);
      else if (t == "/")
        push(x / y);
      else if (t == "min")
        push(std::min(x, y));
      else if (t == "max")
        push(std::max(x, y));
      else if (t == "==")
        push(x == y ? 1.0 : 0.0);
      else if (t == "<")
        push(x < y ? 1.0 : 0.0);
      else if (t == ">=")
        push(x >= y ? 1.0 : 0.0);
      else if (t == "<=")
        push(x <= y ? 1.0 : 0.0);
      else if (t == "and")
        push(x != 0.0 && y != 0.0 ? 1.0 : 0.0);
      else if (t == "or")
        push(x != 0.0 || y != 0.0 ? 1.0 : 0.0);
      else if (t == "scmp")
        push(a.text.compare(b.text) == 0 ? 0.0 : (a.text < b.text ? -1.0 : 1.0));
      else {
        error = "unknown word '" + t + "'";
        return false;
      }
    }
  }
  return true;
}
