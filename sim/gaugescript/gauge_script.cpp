#include "gaugescript/gauge_script.h"

#include <utility>

#include "gaugescript/script_compiler.h"
#include "gaugescript/script_program.h"

namespace sim {

std::string QuotedWord(std::string_view word) {
  return "'" + std::string(word) + "'";
}

std::string ScriptProgram::QuotedSpelling(size_t word) const {
  return QuotedWord(std::string_view(source).substr(sources[word].offset, sources[word].length));
}

GaugeDiagnostic ScriptProgram::At(size_t word, std::string message) const {
  const WordSource& where = sources[word];
  return GaugeDiagnostic{SourcePosition{origin.file, where.line, where.column},
                         source.substr(where.offset, where.length), std::move(message)};
}

GaugeScript::GaugeScript() = default;
GaugeScript::~GaugeScript() = default;
GaugeScript::GaugeScript(GaugeScript&&) noexcept = default;
GaugeScript& GaugeScript::operator=(GaugeScript&&) noexcept = default;

bool GaugeScript::Compile(std::string_view text, const SourcePosition& origin,
                          ScriptEnvironment& environment, GaugeDiagnostic& error) {
  program_.reset();
  auto program = std::make_unique<ScriptProgram>();
  program->source = std::string(text.substr(0, ScriptLimits::kTextBytes + 1));
  program->origin = origin;
  program->environment = &environment;
  error = GaugeDiagnostic{};
  if (!CompileProgram(*program, environment, error)) return false;
  program_ = std::move(program);
  return true;
}

bool GaugeScript::Empty() const {
  return program_ == nullptr || program_->words.empty();
}

}  // namespace sim
