// Where a script or string text stands in its gauge file, and what went
// wrong in it: the form editors and CI read.
#pragma once

#include <string>

namespace sim {

// The position of a text's first character in its file. Lines and columns
// count from 1; a column counts bytes of the text as the XML reader handed
// it over (entities already replaced).
struct SourcePosition {
  std::string file;
  int line = 1;
  int column = 1;
};

struct ScriptDiagnostic {
  SourcePosition where;  // of the word at fault, or of the text's start
  std::string word;      // the word as written; empty when no one word is at fault
  std::string message;   // why, e.g. "unknown word 'ifx{'"

  // "FILE:LINE:COLUMN: SEVERITY: MESSAGE", severity "error" or "warning".
  std::string Format(const char* severity) const;
};

}  // namespace sim
