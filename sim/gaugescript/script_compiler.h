// The compiler of the script language: the reader's tokens into the words of
// a program, with the if{ } els{ } blocks resolved to jumps and every
// variable bound in the environment.
#pragma once

#include "gaugescript/gauge_diagnostic.h"
#include "gaugescript/script_environment.h"
#include "gaugescript/script_program.h"

namespace sim {

// Compiles `program.source`, written at `program.origin`. False with the
// first error; the program is then of no use.
bool CompileProgram(ScriptProgram& program, ScriptEnvironment& environment, GaugeDiagnostic& error);

}  // namespace sim
