#include "gaugescript/script_words.h"

namespace sim {

namespace {

struct Spelling {
  std::string_view word;
  Op op;
};

// XML gauges write `&lt;` and `&amp;&amp;`; the XML reader hands over `<` and
// `&&`. The two-letter forms (lt, gt, …) are the ones that need no escaping.
constexpr Spelling kSpellings[] = {
    {"+", Op::kAdd},           {"-", Op::kSubtract},
    {"*", Op::kMultiply},      {"/", Op::kDivide},
    {"%", Op::kModulo},        {"min", Op::kMin},
    {"max", Op::kMax},         {"==", Op::kEqual},
    {"eq", Op::kEqual},        {"!=", Op::kNotEqual},
    {"ne", Op::kNotEqual},     {"<", Op::kLess},
    {"lt", Op::kLess},         {">", Op::kGreater},
    {"gt", Op::kGreater},      {"<=", Op::kLessEqual},
    {"le", Op::kLessEqual},    {">=", Op::kGreaterEqual},
    {"ge", Op::kGreaterEqual}, {"and", Op::kAnd},
    {"&&", Op::kAnd},          {"or", Op::kOr},
    {"||", Op::kOr},           {"&", Op::kBitAnd},
    {"|", Op::kBitOr},         {"^", Op::kBitXor},
    {"neg", Op::kNegate},      {"abs", Op::kAbs},
    {"flr", Op::kFloor},       {"ceil", Op::kCeil},
    {"near", Op::kNear},       {"!", Op::kNot},
    {"not", Op::kNot},         {"~", Op::kBitNot},
    {"pi", Op::kPi},           {"d", Op::kDuplicate},
    {"r", Op::kSwap},          {"p", Op::kPop},
    {"c", Op::kClear},         {"scmp", Op::kCompareText},
    {"quit", Op::kQuit},
};

}  // namespace

StackEffect EffectOf(Op op) {
  switch (op) {
    case Op::kNumber:
    case Op::kText:
    case Op::kRead:
    case Op::kReadText:
    case Op::kPi:
    case Op::kLoad:
      return {0, 1};
    case Op::kWrite:
    case Op::kPop:
    case Op::kStorePop:
    case Op::kIf:
      return {1, 0};
    case Op::kNegate:
    case Op::kAbs:
    case Op::kFloor:
    case Op::kCeil:
    case Op::kNear:
    case Op::kNot:
    case Op::kBitNot:
    case Op::kStore:
      return {1, 1};
    case Op::kDuplicate:
      return {1, 2};
    case Op::kSwap:
      return {2, 2};
    case Op::kClear:
    case Op::kQuit:
    case Op::kJump:
      return {0, 0};
    default:  // the operators of two values
      return {2, 1};
  }
}

bool FindOperator(std::string_view word, Op& op) {
  for (const Spelling& spelling : kSpellings) {
    if (spelling.word == word) {
      op = spelling.op;
      return true;
    }
  }
  return false;
}

}  // namespace sim
