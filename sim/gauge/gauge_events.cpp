#include "gauge/gauge_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/message_text.h"
#include "base/number_text.h"
#include "gaugescript/units.h"

namespace sim {

namespace {

constexpr PointerEvent kKinds[] = {PointerEvent::kMove,    PointerEvent::kLeft,
                                   PointerEvent::kRight,   PointerEvent::kLeftRelease,
                                   PointerEvent::kWheelUp, PointerEvent::kWheelDown,
                                   PointerEvent::kLeave};

// Words of a line: a time, a kind and, for a line that drives a variable,
// its name, values and unit.
constexpr size_t kMostWords = 32;

// The pointer may be reported anywhere near the gauge, inside it or not.
constexpr double kFarthest = 1e6;

struct Word {
  std::string text;
  int32_t column = 0;
};

bool Number(const Word& word, double low, double high, double& value) {
  return ParseDecimal(word.text, value) && value >= low && value <= high;
}

// The largest value a line may set: a finite number far beyond any
// variable's range.
constexpr double kLargestValue = 1e15;

// The words from `first` up to `last` (not included), one space between.
std::string Joined(const std::vector<Word>& words, size_t first, size_t last) {
  std::string text;
  for (size_t i = first; i < last && i < words.size(); ++i)
    text += (text.empty() ? "" : " ") + words[i].text;
  return text;
}

// "set L:NAME VALUE", from words[1]: the name runs up to the value, the
// last word.
std::string ReadLocalSet(const std::vector<Word>& words, GaugeEvent& event, size_t& at) {
  at = words.size() - 1;
  if (words.size() < 4 || words[2].text.size() < 3) return "set takes L:NAME VALUE";
  const std::string name = Joined(words, 2, words.size() - 1).substr(2);
  if (!Number(words[at], -kLargestValue, kLargestValue, event.to))
    return "expected a number from -1e15 to 1e15, got " + Quoted(words[at].text);
  event.local = name;
  event.from = event.to;
  return "";
}

// "set A:NAME VALUE [UNIT]" or "ramp A:NAME FROM TO [UNIT] SECONDS", from
// words[1]; the values converted into the variable's own unit. An empty
// message when it reads, else what is wrong, and `at` the word at fault.
std::string ReadDrive(const std::vector<Word>& words, GaugeEvent& event, size_t& at) {
  const bool ramp = words[1].text == "ramp";
  const std::string usage = ramp ? "ramp takes A:NAME FROM TO [UNIT] SECONDS"
                                 : "set takes A:NAME VALUE [UNIT] or L:NAME VALUE";
  at = std::min<size_t>(2, words.size() - 1);
  if (!ramp && words.size() >= 3 && words[2].text.compare(0, 2, "L:") == 0)
    return ReadLocalSet(words, event, at);
  if (words.size() < 4 || words[2].text.compare(0, 2, "A:") != 0) return usage;
  // The name runs up to the first number.
  size_t value = 3;
  double number = 0.0;
  while (value < words.size() && !ParseDecimal(words[value].text, number)) ++value;
  const size_t unitFrom = value + (ramp ? 2 : 1);
  const size_t unitTo = ramp ? words.size() - 1 : words.size();
  if (value >= words.size() || unitFrom > unitTo) return at = words.size() - 1, usage;
  const std::string name = Joined(words, 2, value).substr(2);
  std::string why;
  if (!FindAircraftVariable(name, event.variable, why)) return "A:" + name + " " + why;
  if (IsAircraftText(event.variable)) return "A:" + name + " is a text; it cannot be set";
  const std::string unitName = Joined(words, unitFrom, unitTo);
  const GaugeUnit* native = FindUnit(AircraftVariableUnit(event.variable));
  const GaugeUnit* unit = unitName.empty() ? native : FindUnit(unitName);
  at = unitFrom;
  if (unit == nullptr || native == nullptr) return "unknown unit " + Quoted(unitName);
  if (unit->quantity != native->quantity && unit->quantity != Quantity::kNone &&
      native->quantity != Quantity::kNone)
    return "A:" + name + " is in " + std::string(native->name) + ", not in " + unitName;
  double from = 0.0;
  double to = 0.0;
  for (size_t i = value; i < value + (ramp ? 2 : 1); ++i) {
    at = i;
    if (!Number(words[i], -kLargestValue, kLargestValue, i == value ? from : to))
      return "expected a number from -1e15 to 1e15, got " + Quoted(words[i].text);
  }
  if (!ramp) to = from;
  at = words.size() - 1;
  if (ramp && (!Number(words[at], 0.0, kLatestEventTime, event.seconds) || event.seconds <= 0))
    return "expected the ramp's seconds, above 0 and up to " + NumberText(kLatestEventTime) +
           ", got " + Quoted(words[at].text);
  event.drives = true;
  event.from = ConvertUnit(from, *unit, *native);
  event.to = ConvertUnit(to, *unit, *native);
  return "";
}

}  // namespace

const char* PointerEventName(PointerEvent kind) {
  switch (kind) {
    case PointerEvent::kMove:
      return "move";
    case PointerEvent::kLeft:
      return "left";
    case PointerEvent::kRight:
      return "right";
    case PointerEvent::kLeftRelease:
      return "left-release";
    case PointerEvent::kWheelUp:
      return "wheel-up";
    case PointerEvent::kWheelDown:
      return "wheel-down";
    case PointerEvent::kLeave:
      return "leave";
  }
  return "";
}

std::string EventTimeText(double seconds) {
  char text[64];
  for (int decimals = 0; decimals <= 17; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
    double back = 0.0;
    if (ParseDecimal(text, back) && back == seconds) break;
  }
  return text;
}

std::string PointerEventLine(const GaugeEvent& event) {
  std::string line = EventTimeText(event.time) + " " + PointerEventName(event.kind);
  if (event.kind == PointerEvent::kLeave) return line;
  char point[64];
  std::snprintf(point, sizeof point, " %.17g %.17g", event.x, event.y);
  return line + point;
}

bool ParseGaugeEvents(const std::string& text, std::vector<GaugeEvent>& events,
                      GaugeDiagnostics& diagnostics) {
  events.clear();
  bool good = true;
  int32_t lineNumber = 0;
  // Editors on Windows start UTF-8 text with a byte-order mark.
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    std::vector<Word> words;
    bool tooLong = false;
    for (size_t i = 0; i < line.size() && !tooLong;) {
      if (std::isspace(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      size_t stop = i;
      while (stop < line.size() && !std::isspace(static_cast<unsigned char>(line[stop]))) ++stop;
      // Whole: a number is read from all of its word, never from a piece.
      if (words.size() == kMostWords) {
        tooLong = true;
        diagnostics.Error(SourcePosition{{}, lineNumber, static_cast<int32_t>(i + 1)},
                          "more than " + std::to_string(kMostWords) + " words on a line");
        good = false;
        break;
      }
      words.push_back(Word{line.substr(i, stop - i), static_cast<int32_t>(i + 1)});
      i = stop;
    }
    if (words.empty() || words[0].text[0] == '#' || tooLong) continue;
    auto fault = [&](const Word& word, const std::string& message) {
      diagnostics.Error(SourcePosition{{}, lineNumber, word.column}, message);
      good = false;
    };
    GaugeEvent event;
    if (!Number(words[0], 0.0, kLatestEventTime, event.time)) {
      fault(words[0], "expected a time in seconds from 0 to " + NumberText(kLatestEventTime) +
                          " (the longest session), got " + Quoted(words[0].text));
      continue;
    }
    if (words.size() < 2) {
      fault(words[0], "expected TIME KIND [X Y]");
      continue;
    }
    if (words[1].text == "set" || words[1].text == "ramp") {
      size_t at = 0;
      const std::string why = ReadDrive(words, event, at);
      if (!why.empty()) {
        fault(words[at], why);
        continue;
      }
      if (events.size() >= kMostGaugeEvents) {
        fault(words[0], "more than " + std::to_string(kMostGaugeEvents) + " events");
        break;
      }
      events.push_back(event);
      continue;
    }
    bool known = false;
    for (PointerEvent kind : kKinds) {
      if (words[1].text == PointerEventName(kind)) {
        event.kind = kind;
        known = true;
      }
    }
    if (!known) {
      fault(words[1], "unknown event " + Quoted(words[1].text) +
                          " (move, left, right, left-release, wheel-up, wheel-down, leave; "
                          "set, ramp)");
      continue;
    }
    const bool wantsPoint = event.kind != PointerEvent::kLeave;
    const size_t expected = wantsPoint ? 4 : 2;
    if (words.size() != expected) {
      fault(words[std::min(words.size(), expected) - 1],
            std::string(PointerEventName(event.kind)) +
                (wantsPoint ? " takes X and Y in gauge pixels" : " takes no position"));
      continue;
    }
    if (wantsPoint && (!Number(words[2], -kFarthest, kFarthest, event.x) ||
                       !Number(words[3], -kFarthest, kFarthest, event.y))) {
      fault(words[2], "expected X and Y, finite numbers of gauge pixels");
      continue;
    }
    if (events.size() >= kMostGaugeEvents) {
      fault(words[0], "more than " + std::to_string(kMostGaugeEvents) + " events");
      break;
    }
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const GaugeEvent& a, const GaugeEvent& b) { return a.time < b.time; });
  return good;
}

}  // namespace sim
