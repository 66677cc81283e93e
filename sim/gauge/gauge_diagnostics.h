// What reading, compiling and running a gauge has to say about it, each
// message at its place in the file, printed in the form editors and build
// logs pick up: FILE:LINE:COLUMN: error|warning: MESSAGE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct SourcePlace {
  int32_t line = 0;
  int32_t column = 0;
};

struct GaugeDiagnostic {
  SourcePlace place;
  bool error = false;
  std::string message;
};

class GaugeDiagnostics {
 public:
  explicit GaugeDiagnostics(std::string file = std::string()) : file_(std::move(file)) {}

  void Error(SourcePlace place, std::string message) { Add(place, true, std::move(message)); }
  void Warning(SourcePlace place, std::string message) { Add(place, false, std::move(message)); }

  const std::string& File() const { return file_; }
  const std::vector<GaugeDiagnostic>& All() const { return all_; }
  bool HasError() const;
  // In the order of their places in the file (those without a place
  // first), as a reader goes through it.
  void SortByPlace();
  // One line per diagnostic, without a line break.
  std::string Line(const GaugeDiagnostic& diagnostic) const;

 private:
  void Add(SourcePlace place, bool error, std::string message);

  std::string file_;
  std::vector<GaugeDiagnostic> all_;
};

}  // namespace sim
