#include "gaugescript/gauge_script.h"

#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "gaugescript/script_words.h"
#include "gaugescript/source_cursor.h"
#include "gaugescript/units.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Word {
  Op op;
  int32_t operand = 0;  // target of a jump, register, variable, text offset
  int32_t length = 0;   // of a text
  double number = 0.0;
};

// Where a word was written, for the diagnostics of runs and checks.
struct WordSource {
  uint32_t offset;
  uint32_t length;
  int line;
  int column;
};

struct VariableUse {
  int handle;
  const GaugeUnit* written;  // the unit of the reference
  const GaugeUnit* native;   // the environment's unit of the variable
};

struct Token {
  std::string_view text;
  int line;
  int column;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A word as a message quotes it: a long one (a macro gone wrong makes
// words of megabytes) cut to its first bytes, never inside a character.
std::string Quoted(std::string_view word) {
  constexpr size_t kLongest = 40;
  if (word.size() <= kLongest) return "'" + std::string(word) + "'";
  size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return "'" + std::string(word.substr(0, cut)) + "\u2026' (" + std::to_string(word.size()) +
         " bytes)";
}

// Texts and numbers in scmp: a number compares as it would print.
std::string_view TextOf(const ScriptValue& value, char (&scratch)[32]) {
  if (value.IsText()) return value.Text();
  const int length = std::snprintf(scratch, sizeof scratch, "%.15g", value.AsNumber());
  return std::string_view(scratch, length > 0 ? static_cast<size_t>(length) : 0);
}

// Integers of the bitwise words; values beyond 64 bits, NaN and infinities
// count as 0.
int64_t ToInteger(double value) {
  return std::fabs(value) < 9.2e18 ? static_cast<int64_t>(value) : 0;
}

double Bool(bool value) {
  return value ? 1.0 : 0.0;
}

}  // namespace

struct GaugeScript::Program {
  std::string source;  // the text as compiled; texts point into it
  SourcePosition origin;
  std::vector<Word> words;
  std::vector<WordSource> sources;  // one per word
  std::vector<VariableUse> variables;
  ScriptEnvironment* environment = nullptr;
  bool usesRegisters = false;
  bool failed = false;    // a run has failed
  bool reported = false;  // and TakeRunError has handed it out
  ScriptDiagnostic runError;

  ScriptDiagnostic At(size_t word, std::string message) const {
    const WordSource& where = sources[word];
    return ScriptDiagnostic{SourcePosition{origin.file, where.line, where.column},
                            source.substr(where.offset, where.length), std::move(message)};
  }
};

class ScriptCompiler {
 public:
  ScriptCompiler(GaugeScript::Program& program, ScriptEnvironment& environment,
                 ScriptDiagnostic& error)
      : program_(program), environment_(environment), error_(error) {}

  bool Run() {
    if (program_.source.size() > ScriptLimits::kTextBytes) {
      error_ = ScriptDiagnostic{
          program_.origin, "",
          "script longer than " + std::to_string(ScriptLimits::kTextBytes) + " bytes"};
      return false;
    }
    if (!Tokenize()) return false;
    for (size_t i = 0; i < tokens_.size(); ++i) {
      if (!CompileToken(i)) return false;
    }
    if (!blocks_.empty()) {
      return Fail(blocks_.back().token,
                  blocks_.back().isElse ? "els{ not closed by '}'" : "if{ not closed by '}'");
    }
    return true;
  }

 private:
  struct Block {
    size_t word;   // the if{ or the jump over the els{ block
    size_t token;  // where it was opened
    bool isElse;
  };

  bool Fail(size_t token, std::string message) {
    const Token& t = tokens_[token];
    error_ = ScriptDiagnostic{SourcePosition{program_.origin.file, t.line, t.column},
                              std::string(t.text), std::move(message)};
    return false;
  }

  bool Tokenize() {
    const std::string_view text = program_.source;
    SourceCursor cursor(program_.origin);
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
          error_ = ScriptDiagnostic{
              cursor.At(program_.origin.file), std::string(text.substr(i, 32)),
              close == ')' ? "variable not closed by ')'" : "text not closed by \"'\""};
          return false;
        }
        end = found + 1;
      } else {
        while (end < text.size() && !IsSpace(text[end])) ++end;
      }
      if (tokens_.size() >= static_cast<size_t>(ScriptLimits::kWords)) {
        error_ = ScriptDiagnostic{
            cursor.At(program_.origin.file), "",
            "script of more than " + std::to_string(ScriptLimits::kWords) + " words"};
        return false;
      }
      tokens_.push_back(Token{text.substr(i, end - i), cursor.Line(), cursor.Column()});
      cursor.Advance(text.substr(i, end - i));
      i = end;
    }
    return true;
  }

  void Emit(size_t token, Word word) {
    const Token& t = tokens_[token];
    program_.words.push_back(word);
    program_.sources.push_back(
        WordSource{static_cast<uint32_t>(t.text.data() - program_.source.data()),
                   static_cast<uint32_t>(t.text.size()), t.line, t.column});
  }

  bool CompileToken(size_t& index) {
    const std::string_view word = tokens_[index].text;
    Op op;
    if (word.front() == '\'') {
      Word text{Op::kText};
      text.operand = static_cast<int32_t>(word.data() + 1 - program_.source.data());
      text.length = static_cast<int32_t>(word.size() - 2);
      Emit(index, text);
      return true;
    }
    if (word.front() == '(') return CompileVariable(index);
    if (IsDigit(word.front()) || word.front() == '.' ||
        ((word.front() == '-' || word.front() == '+') && word.size() > 1 &&
         (IsDigit(word[1]) || word[1] == '.'))) {
      return CompileNumber(index);
    }
    if (word == "if{") {
      if (blocks_.size() >= static_cast<size_t>(ScriptLimits::kNesting)) {
        return Fail(index, "blocks nested deeper than " + std::to_string(ScriptLimits::kNesting));
      }
      blocks_.push_back(Block{program_.words.size(), index, false});
      Emit(index, Word{Op::kIf});
      return true;
    }
    if (word == "els{") return Fail(index, "els{ must follow the '}' of an if{ block");
    if (word == "}") return CloseBlock(index);
    if (FindOperator(word, op)) {
      Emit(index, Word{op});
      return true;
    }
    if (CompileRegister(index)) return true;
    return error_.message.empty() ? Fail(index, "unknown word " + Quoted(word)) : false;
  }

  bool CloseBlock(size_t& index) {
    if (blocks_.empty()) return Fail(index, "'}' closes no block");
    const Block block = blocks_.back();
    blocks_.pop_back();
    const bool elseFollows =
        !block.isElse && index + 1 < tokens_.size() && tokens_[index + 1].text == "els{";
    if (elseFollows) {
      // The if{ block ends with a jump over the els{ block, which it opens.
      blocks_.push_back(Block{program_.words.size(), index + 1, true});
      Emit(index, Word{Op::kJump});
      ++index;
    }
    program_.words[block.word].operand = static_cast<int32_t>(program_.words.size());
    return true;
  }

  bool CompileNumber(size_t index) {
    std::string_view word = tokens_[index].text;
    Word number{Op::kNumber};
    const char* begin = word.data() + (word.front() == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    std::from_chars_result parsed{};
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
      uint64_t value = 0;
      parsed = std::from_chars(begin + 2, end, value, 16);
      number.number = static_cast<double>(value);
    } else {
      parsed = std::from_chars(begin, end, number.number);
    }
    const std::errc status = parsed.ec;
    const char* stop = parsed.ptr;
    if (status == std::errc::result_out_of_range) return Fail(index, "number out of range");
    if (status != std::errc() || stop != end) return Fail(index, "bad number " + Quoted(word));
    Emit(index, number);
    return true;
  }

  // sN, lN, spN for N from 0 to 49. False without an error for a word of
  // another form.
  bool CompileRegister(size_t index) {
    const std::string_view word = tokens_[index].text;
    Op op;
    size_t digits;
    if (word.size() > 2 && word[0] == 's' && word[1] == 'p') {
      op = Op::kStorePop;
      digits = 2;
    } else if (word.size() > 1 && (word[0] == 's' || word[0] == 'l')) {
      op = word[0] == 's' ? Op::kStore : Op::kLoad;
      digits = 1;
    } else {
      return false;
    }
    int number = 0;
    for (size_t i = digits; i < word.size(); ++i) {
      if (!IsDigit(word[i])) return false;
      if (number < 1000) number = number * 10 + (word[i] - '0');
    }
    if (number >= ScriptLimits::kRegisters) {
      Fail(index, "no register " + Quoted(word) + ": registers are 0 to " +
                      std::to_string(ScriptLimits::kRegisters - 1));
      return false;
    }
    Word store{op};
    store.operand = number;
    Emit(index, store);
    program_.usesRegisters = true;
    return true;
  }

  // (L:Name, unit) and (>L:Name, unit).
  bool CompileVariable(size_t index) {
    const std::string_view word = tokens_[index].text;
    std::string_view inside = Trim(word.substr(1, word.size() - 2));
    const bool write = !inside.empty() && inside.front() == '>';
    if (write) inside = Trim(inside.substr(1));
    const size_t colon = inside.find(':');
    if (colon == std::string_view::npos)
      return Fail(index, "variable without a kind: " + Quoted(word));
    const std::string_view kindText = Trim(inside.substr(0, colon));
    char kind = kindText.size() == 1 ? kindText[0] : '?';
    if (kind >= 'a' && kind <= 'z') kind = static_cast<char>(kind - 'a' + 'A');
    if (std::strchr("LMPEA", kind) == nullptr || kind == '\0') {
      return Fail(index, "unknown variable kind " + Quoted(kindText));
    }
    std::string_view rest = inside.substr(colon + 1);
    const size_t comma = rest.find(',');
    const std::string_view name = Trim(rest.substr(0, comma));
    const std::string_view unitText =
        comma == std::string_view::npos ? std::string_view() : Trim(rest.substr(comma + 1));
    if (name.empty()) return Fail(index, "variable without a name");
    const GaugeUnit* unit = FindUnit(unitText.empty() ? "number" : unitText);
    if (unit == nullptr) return Fail(index, "unknown unit " + Quoted(unitText));
    if (write && kind != 'L' && kind != 'A') {
      return Fail(index, std::string(1, kind) + ": variables cannot be written");
    }
    std::string why;
    const int handle = environment_.BindVariable(kind, name, unitText, write, why);
    if (handle < 0) return Fail(index, why.empty() ? "unknown variable " + Quoted(name) : why);
    const std::string_view nativeName = environment_.NativeUnit(handle);
    const GaugeUnit* native = FindUnit(nativeName.empty() ? "number" : nativeName);
    if (native == nullptr) return Fail(index, "variable of unknown unit " + Quoted(nativeName));
    if (native->quantity != Quantity::kNone && unit->quantity != Quantity::kNone &&
        native->quantity != unit->quantity) {
      return Fail(index, "a variable in " + std::string(native->name) + " cannot be used in " +
                             std::string(unit->name));
    }
    const bool text = environment_.IsText(handle);
    if (text && write) return Fail(index, "a text variable cannot be written");
    Word use{write ? Op::kWrite : text ? Op::kReadText : Op::kRead};
    use.operand = static_cast<int32_t>(program_.variables.size());
    program_.variables.push_back(VariableUse{handle, unit, native});
    Emit(index, use);
    return true;
  }

  GaugeScript::Program& program_;
  ScriptEnvironment& environment_;
  ScriptDiagnostic& error_;
  std::vector<Token> tokens_;
  std::vector<Block> blocks_;
};

GaugeScript::GaugeScript() = default;
GaugeScript::~GaugeScript() = default;
GaugeScript::GaugeScript(GaugeScript&&) noexcept = default;
GaugeScript& GaugeScript::operator=(GaugeScript&&) noexcept = default;

bool GaugeScript::Compile(std::string_view text, const SourcePosition& origin,
                          ScriptEnvironment& environment, ScriptDiagnostic& error) {
  program_.reset();
  auto program = std::make_unique<Program>();
  program->source = std::string(text.substr(0, ScriptLimits::kTextBytes + 1));
  program->origin = origin;
  program->environment = &environment;
  error = ScriptDiagnostic{};
  if (!ScriptCompiler(*program, environment, error).Run()) return false;
  program_ = std::move(program);
  return true;
}

bool GaugeScript::Empty() const {
  return program_ == nullptr || program_->words.empty();
}

bool GaugeScript::TakeRunError(ScriptDiagnostic& error) {
  if (program_ == nullptr || !program_->failed || program_->reported) return false;
  program_->reported = true;
  error = program_->runError;
  return true;
}

GaugeScript::RunResult GaugeScript::Run(ScriptMachine& machine) {
  RunResult result;
  if (program_ == nullptr) return result;
  Program& program = *program_;
  if (program.usesRegisters) machine.registers_.fill(ScriptValue());
  ScriptValue* stack = machine.stack_.data();
  ScriptValue* registers = machine.registers_.data();
  ScriptEnvironment& environment = *program.environment;
  const Word* words = program.words.data();
  const size_t count = program.words.size();
  int depth = 0;

  auto finish = [&](bool ok) {
    result.ok = ok;
    result.depth = depth;
    result.value = depth > 0 ? stack[depth - 1] : ScriptValue();
    return result;
  };
  auto fail = [&](size_t pc, bool dry) {
    if (!program.failed) {
      program.failed = true;
      const std::string word =
          Quoted(program.source.substr(program.sources[pc].offset, program.sources[pc].length));
      const StackEffect effect = EffectOf(words[pc].op);
      program.runError =
          program.At(pc, dry ? word + " needs " + std::to_string(effect.pops) + " value" +
                                   (effect.pops == 1 ? "" : "s") + " but the stack holds " +
                                   std::to_string(depth)
                             : "more than " + std::to_string(ScriptLimits::kStackDepth) +
                                   " values on the stack at " + word);
    }
    return finish(false);
  };

  for (size_t pc = 0; pc < count; ++pc) {
    const Word& word = words[pc];
    const StackEffect effect = EffectOf(word.op);
    if (depth < effect.pops) return fail(pc, true);
    if (depth - effect.pops + effect.pushes > ScriptLimits::kStackDepth) return fail(pc, false);
    // The top value, and the numbers of the values a word takes: `b` the top
    // one (the only one of a single-value word), `a` the one below it.
    ScriptValue* top = effect.pops > 0 ? stack + depth - 1 : stack;
    const double a = effect.pops == 2 ? top[-1].AsNumber() : 0.0;
    const double b = effect.pops >= 1 ? top->AsNumber() : 0.0;
    double out = 0.0;
    switch (word.op) {
      case Op::kNumber:
        stack[depth++] = ScriptValue::Number(word.number);
        continue;
      case Op::kText:
        stack[depth++] =
            ScriptValue::Text(std::string_view(program.source.data() + word.operand, word.length));
        continue;
      case Op::kRead: {
        const VariableUse& use = program.variables[word.operand];
        stack[depth++] = ScriptValue::Number(
            ConvertUnit(environment.Read(use.handle), *use.native, *use.written));
        continue;
      }
      case Op::kReadText:
        stack[depth++] =
            ScriptValue::Text(environment.ReadText(program.variables[word.operand].handle));
        continue;
      case Op::kWrite: {
        const VariableUse& use = program.variables[word.operand];
        environment.Write(use.handle, ConvertUnit(b, *use.written, *use.native));
        --depth;
        continue;
      }
      case Op::kAdd:
        out = a + b;
        break;
      case Op::kSubtract:
        out = a - b;
        break;
      case Op::kMultiply:
        out = a * b;
        break;
      // Dividing by zero gives 0, as gauge authors expect of a needle or a
      // text, rather than an infinity that the panel cannot show.
      case Op::kDivide:
        out = b == 0.0 ? 0.0 : a / b;
        break;
      case Op::kModulo:
        out = b == 0.0 ? 0.0 : std::fmod(a, b);
        break;
      case Op::kMin:
        out = std::isnan(a) || std::isnan(b) ? a + b : (b < a ? b : a);
        break;
      case Op::kMax:
        out = std::isnan(a) || std::isnan(b) ? a + b : (b > a ? b : a);
        break;
      case Op::kEqual:
      case Op::kNotEqual: {
        const bool same =
            top[-1].IsText() && top->IsText() ? top[-1].Text() == top->Text() : a == b;
        out = Bool(same == (word.op == Op::kEqual));
        break;
      }
      case Op::kLess:
        out = Bool(a < b);
        break;
      case Op::kGreater:
        out = Bool(a > b);
        break;
      case Op::kLessEqual:
        out = Bool(a <= b);
        break;
      case Op::kGreaterEqual:
        out = Bool(a >= b);
        break;
      case Op::kAnd:
        out = Bool(top[-1].Truth() && top->Truth());
        break;
      case Op::kOr:
        out = Bool(top[-1].Truth() || top->Truth());
        break;
      case Op::kBitAnd:
        out = static_cast<double>(ToInteger(a) & ToInteger(b));
        break;
      case Op::kBitOr:
        out = static_cast<double>(ToInteger(a) | ToInteger(b));
        break;
      case Op::kBitXor:
        out = static_cast<double>(ToInteger(a) ^ ToInteger(b));
        break;
      case Op::kNegate:
        out = -b;
        break;
      case Op::kAbs:
        out = std::fabs(b);
        break;
      case Op::kFloor:
        out = std::floor(b);
        break;
      case Op::kCeil:
        out = std::ceil(b);
        break;
      case Op::kNear:
        out = std::round(b);
        break;
      case Op::kNot:
        out = Bool(!top->Truth());
        break;
      case Op::kBitNot:
        out = static_cast<double>(~ToInteger(b));
        break;
      case Op::kPi:
        stack[depth++] = ScriptValue::Number(kPi);
        continue;
      case Op::kDuplicate:
        stack[depth] = *top;
        ++depth;
        continue;
      case Op::kSwap:
        std::swap(top[-1], top[0]);
        continue;
      case Op::kPop:
        --depth;
        continue;
      case Op::kClear:
        depth = 0;
        continue;
      case Op::kStore:
        registers[word.operand] = *top;
        continue;
      case Op::kLoad:
        stack[depth++] = registers[word.operand];
        continue;
      case Op::kStorePop:
        registers[word.operand] = *top;
        --depth;
        continue;
      case Op::kCompareText: {
        char left[32];
        char right[32];
        const int order = TextOf(top[-1], left).compare(TextOf(*top, right));
        out = order < 0 ? -1.0 : order > 0 ? 1.0 : 0.0;
        break;
      }
      case Op::kQuit:
        return finish(true);
      case Op::kIf:
        --depth;
        if (!top->Truth()) pc = static_cast<size_t>(word.operand) - 1;
        continue;
      case Op::kJump:
        pc = static_cast<size_t>(word.operand) - 1;
        continue;
    }
    // A word of one or two values leaves its result in place of them.
    depth -= effect.pops;
    stack[depth++] = ScriptValue::Number(out);
  }
  return finish(true);
}

bool GaugeScript::CheckStack(int expectedResults, ScriptDiagnostic& finding) const {
  if (program_ == nullptr) return true;
  const Program& program = *program_;
  // The depths that some path may have, a set per point of the script.
  using Depths = std::bitset<ScriptLimits::kStackDepth + 1>;
  Depths live;
  live.set(0);
  Depths finished;                                 // depths at the ends of paths that ran through
  std::vector<std::pair<size_t, Depths>> pending;  // jumps ahead, by target
  size_t firstFault = program.words.size();
  bool overflow = false;

  for (size_t pc = 0; pc <= program.words.size(); ++pc) {
    for (size_t i = 0; i < pending.size();) {
      if (pending[i].first == pc) {
        live |= pending[i].second;
        pending[i] = pending.back();
        pending.pop_back();
      } else {
        ++i;
      }
    }
    if (pc == program.words.size()) break;
    const Word& word = program.words[pc];
    const StackEffect effect = EffectOf(word.op);
    Depths dry;
    for (int d = 0; d < effect.pops; ++d) dry.set(d);
    if ((live & dry).any() && firstFault == program.words.size()) firstFault = pc;
    live >>= effect.pops;
    const Depths kept = live;
    live <<= effect.pushes;
    if ((kept >> (ScriptLimits::kStackDepth + 1 - effect.pushes)).any()) {
      overflow = true;
      if (firstFault == program.words.size()) firstFault = pc;
    }
    switch (word.op) {
      case Op::kClear:
        if (live.any()) live = Depths().set(0);
        break;
      case Op::kQuit:
        finished |= live;
        live.reset();
        break;
      case Op::kIf:
        pending.emplace_back(static_cast<size_t>(word.operand), live);
        break;
      case Op::kJump:
        pending.emplace_back(static_cast<size_t>(word.operand), live);
        live.reset();
        break;
      default:
        break;
    }
  }
  finished |= live;

  if (finished.none()) {
    if (firstFault == program.words.size()) return true;  // an empty script
    const StackEffect effect = EffectOf(program.words[firstFault].op);
    finding = program.At(
        firstFault, overflow
                        ? "more than " + std::to_string(ScriptLimits::kStackDepth) +
                              " values on the stack on every path"
                        : "every path pops an empty stack: " +
                              Quoted(program.source.substr(program.sources[firstFault].offset,
                                                           program.sources[firstFault].length)) +
                              " needs " + std::to_string(effect.pops));
    return false;
  }
  if (expectedResults < 0) return true;
  if (expectedResults <= ScriptLimits::kStackDepth &&
      finished.test(static_cast<size_t>(expectedResults))) {
    return true;
  }
  std::string left;
  int listed = 0;
  for (size_t d = 0; d < finished.size(); ++d) {
    if (!finished.test(d)) continue;
    if (listed == 4) {
      left += " or more";
      break;
    }
    left += (listed > 0 ? " or " : "") + std::to_string(d);
    ++listed;
  }
  const std::string used = expectedResults == 0
                               ? "none is used"
                               : "where " + std::to_string(expectedResults) +
                                     (expectedResults == 1 ? " is used" : " are used");
  finding = ScriptDiagnostic{program.origin, "",
                             "every path leaves " + left + (left == "1" ? " value" : " values") +
                                 " on the stack, " + used};
  return false;
}

}  // namespace sim
