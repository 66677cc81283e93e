#include "gauge/gauge_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "gauge/gauge_bitmap_file.h"
#include "gauge/gauge_fsx.h"
#include "gauge/key_events.h"
#include "gaugescript/script_reader.h"
#include "gaugescript/source_cursor.h"

#include "base/ascii_text.h"
#include "base/constants.h"
#include "base/file_paths.h"
#include "base/message_text.h"
#include "base/number_text.h"

namespace sim {

namespace {

// Click kinds of the format that no pointer of this panel sends (it has no
// double clicks, no middle button, and no right button release or drag):
// a click may name them, and they never run.
bool IsUnsentClickKind(std::string_view kind) {
  constexpr std::string_view kUnsent[] = {"LeftDouble",    "RightDouble",  "RightRelease",
                                          "RightDrag",     "MiddleSingle", "MiddleDouble",
                                          "MiddleRelease", "MiddleDrag"};
  for (std::string_view unsent : kUnsent)
    if (kind == unsent) return true;
  return false;
}

constexpr double kLargestCoordinate = 16384.0;
// The gauge's and the custom-drawn element's bitmaps are this large at most.
constexpr double kLargestSide = 4096.0;
// A macro may use other macros, this deep.
constexpr int32_t kDeepestMacro = 16;
constexpr size_t kLargestExpansion = 1u << 20;
// What all of a gauge's macros may expand to together.
constexpr size_t kLargestTotalExpansion = 16u << 20;
// Points of a shape, items of a Nonlinearity.
constexpr size_t kMostPoints = 1000;

std::string Trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The callbacks of the simulator's own components that gauges draw with a
// <CustomDraw>: the GPS's moving map. The host has none of them.
constexpr const char* kSimulatorComponents[] = {"fs9gps", "fsxgps"};

// Elements a gauge may hold that do nothing the host can show.
// <Failures> says what a failed system does to the part; the host
// simulates no failures.
// <HelpId> names a text of the simulator's help; <Keys> hands the
// keyboard to the gauge, which this panel does not; <HeightCode>,
// <RelClip> and <ScrollY> size, clip and scroll a text's lines, which the
// host lays out itself; FSX's <FailureTable> is its <Failures> and its
// <Pivot> a point the host does not use.
constexpr const char* kIgnoredElements[] = {"Comment", "Failures", "FailureTable",
                                            "HelpId",  "Keys",     "HeightCode",
                                            "RelClip", "ScrollY",  "Pivot"};

bool Among(const std::string& name, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (SameIgnoringCase(name, names[i])) return true;
  }
  return false;
}

class GaugeBuilder {
 public:
  GaugeBuilder(GaugeModel& model, GaugeDiagnostics& diagnostics, GaugeSize panelSize)
      : model_(model),
        diagnostics_(diagnostics),
        panelSize_(panelSize),
        bitmaps_(model.files ? BitmapFolder(model.files.get(), model.folder)
                             : BitmapFolder(model.folder)) {}

  bool Build(const XmlNode& root) {
    if (root.name != "Gauge") {
      diagnostics_.Error(root.place, "the root element is <" + root.name +
                                         ">, not <Gauge> (or FSX's <SimBase.Document>)");
      return false;
    }
    ReadMacros(root);
    if (const std::string* name = root.Attribute("Name")) model_.name = Expanded(*name, root.place);
    model_.root.place = root.place;
    for (const auto& child : root.children) {
      const XmlNode& node = *child;
      if (node.name == "Macro" || Ignored(node)) continue;
      if (node.name == "Image" && !backgroundPlace_) {
        backgroundPlace_ = node.place;
        if (ReadPart(node, model_.root) && model_.root.parts.size() > 0 &&
            model_.root.parts.back().place.line == node.place.line &&
            model_.root.parts.back().place.column == node.place.column)
          backgroundPath_ = model_.root.parts.back().image.path;
      } else if (node.name == "Size") {
        if (sizePlace_)
          diagnostics_.Warning(node.place, "a second <Size>: it replaces the one at line " +
                                               std::to_string(sizePlace_->line));
        sizePlace_ = node.place;
        model_.width = static_cast<int32_t>(Number(node, "X", 0.0, 0.0, kLargestSide));
        model_.height = static_cast<int32_t>(Number(node, "Y", 0.0, 0.0, kLargestSide));
      } else if (node.name == "Update") {
        GaugeUpdate update;
        update.script = Script(node);
        update.frequency = Number(node, "Frequency", 0.0, 0.0, 1000.0);
        model_.updates.push_back(std::move(update));
      } else if (node.name == "Mouse") {
        if (model_.mouse) {
          diagnostics_.Warning(node.place, "a second <Mouse> is not used");
          continue;
        }
        GaugeArea area;
        area.place = node.place;
        area.width = kLargestCoordinate;
        area.height = kLargestCoordinate;
        ReadAreaContent(node, area);
        model_.mouse = std::move(area);
      } else if (!ReadPart(node, model_.root)) {
        Unknown(node);
      }
    }
    if ((model_.width <= 0 || model_.height <= 0) && !SizeFromElsewhere(root)) return false;
    if (model_.mouse) {
      model_.mouse->width = model_.width;
      model_.mouse->height = model_.height;
    }
    return true;
  }

 private:
  // The size when <Size> gives none: the background bitmap's, else the
  // panel's; false (with the error) without either.
  bool SizeFromElsewhere(const XmlNode& root) {
    if (!backgroundPath_.empty()) {
      int32_t width = 0;
      int32_t height = 0;
      if (BitmapFileProblem(model_.files.get(), backgroundPath_, width, height).empty()) {
        model_.width = width;
        model_.height = height;
        return true;
      }
    }
    if (panelSize_.width > 0 && panelSize_.height > 0 && panelSize_.width <= kLargestSide &&
        panelSize_.height <= kLargestSide) {
      model_.width = panelSize_.width;
      model_.height = panelSize_.height;
      return true;
    }
    // A gauge of logic only (updates, values, no picture) needs no size.
    if (!backgroundPlace_ && !DrawsSomething(model_.root)) {
      model_.width = 1;
      model_.height = 1;
      return true;
    }
    std::string why = "no background bitmap (a first <Image> inside <Gauge>)";
    if (backgroundPlace_)
      why = "a background bitmap at line " + std::to_string(backgroundPlace_->line) +
            " that cannot be read";
    diagnostics_.Error(root.place,
                       "the gauge has no size: no <Size X=\"…\" Y=\"…\"/> of 1 to 4096 pixels "
                       "a side, " +
                           why + ", and no --size WIDTHxHEIGHT (the size panel.cfg gives it)");
    return false;
  }

  // Whether the element or anything in it draws: an image, a text, a shape
  // or a custom-drawn element.
  static bool DrawsSomething(const GaugeElement& element) {
    for (const GaugePart& part : element.parts) {
      switch (part.kind) {
        case GaugePart::Kind::kElement:
          if (DrawsSomething(*part.element)) return true;
          break;
        case GaugePart::Kind::kSelect:
          for (const GaugeCase& option : part.select.cases)
            if (DrawsSomething(*option.content)) return true;
          break;
        default:
          return true;
      }
    }
    return false;
  }

  bool Ignored(const XmlNode& node) {
    return Among(node.name, kIgnoredElements, sizeof kIgnoredElements / sizeof *kIgnoredElements);
  }

  void Unknown(const XmlNode& node) {
    diagnostics_.Warning(node.place, "<" + node.name + "> is not supported here; it is left out");
  }

  // Every <Macro> of the gauge, in its elements too: a macro applies to the
  // whole gauge wherever it is defined.
  void ReadMacros(const XmlNode& node) {
    for (const auto& child : node.children) {
      if (child->name == "Macro")
        ReadMacro(*child);
      else
        ReadMacros(*child);
    }
  }

  void ReadMacro(const XmlNode& node) {
    const std::string* name = node.Attribute("Name");
    if (name == nullptr || name->empty()) {
      diagnostics_.Warning(node.place, "a <Macro> without a Name is not used");
      return;
    }
    for (char c : *name) {
      if (!IsNameCharacter(c)) {
        diagnostics_.Warning(node.place, "macro name \"" + *name +
                                             "\" has a character other "
                                             "than letters, digits and _; it is not used");
        return;
      }
    }
    auto [macro, added] = model_.macros.try_emplace(*name);
    if (!added)
      diagnostics_.Warning(node.place, "macro @" + *name +
                                           " is defined again: this one replaces the one at line " +
                                           std::to_string(macro->second.place.line));
    macro->second = GaugeMacro{Trimmed(node.text), node.place};
  }

  // The text with every @Name replaced by its macro's text, itself expanded.
  // `place` is where the text starts; a fault is given at its word.
  std::string Expanded(const std::string& text, SourcePosition place) {
    if (text.find('@') == std::string::npos) return text;
    if (expandedInAll_ > kLargestTotalExpansion) {
      if (!warnedTotal_) {
        diagnostics_.Error(place, "the gauge's macros expand to more than " +
                                      std::to_string(kLargestTotalExpansion) +
                                      " characters in all; no more are expanded");
        warnedTotal_ = true;
      }
      return text;
    }
    std::string out;
    std::vector<std::string> active;
    if (!Expand(text, place, active, out)) return text;
    expandedInAll_ += out.size();
    return out;
  }

  // A macro's own text is not in the place it is used: what is found in it
  // is given at the word that used the macro.
  bool Expand(const std::string& text, SourcePosition place, std::vector<std::string>& active,
              std::string& out) {
    const bool inPlace = active.empty();
    SourceCursor cursor(SourcePosition{std::string(), place.line, place.column});
    size_t passed = 0;  // of `text`, by the cursor
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '@' || i + 1 >= text.size() || !IsNameCharacter(text[i + 1])) {
        out.push_back(text[i]);
        continue;
      }
      if (inPlace) {
        cursor.Advance(std::string_view(text).substr(passed, i - passed));
        passed = i;
        place = SourcePosition{{}, cursor.Line(), cursor.Column()};
      }
      size_t end = i + 1;
      if (!active.empty() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        // A parameter of a macro that the call does not give: nothing.
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        i = end - 1;
        continue;
      }
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
      const std::string name = text.substr(i + 1, end - i - 1);
      auto found = model_.macros.find(name);
      if (found == model_.macros.end()) {
        out.append(text, i, end - i);
        if (warnedMacros_.insert(name).second)
          diagnostics_.Warning(place, "no macro named @" + name);
        i = end - 1;
        continue;
      }
      for (const std::string& open : active) {
        if (open == name) {
          diagnostics_.Error(place, "macro @" + name + " expands itself");
          return false;
        }
      }
      if (static_cast<int32_t>(active.size()) + argumentDepth_ >= kDeepestMacro) {
        diagnostics_.Error(place, "macros nested deeper than " + std::to_string(kDeepestMacro));
        return false;
      }
      // @Name(a, b): a macro whose text has @1, @2 takes them from the call.
      std::string body = found->second.text;
      if (end < text.size() && text[end] == '(' && HasParameters(body)) {
        std::vector<std::string> arguments;
        const size_t close = Arguments(text, end, arguments);
        if (close == std::string::npos) {
          diagnostics_.Warning(place, "the arguments of @" + name + " are not closed by ')'");
        } else {
          // The arguments' own macros are the caller's; calls nested in
          // arguments count towards the depth as macros in macros do.
          if (static_cast<int32_t>(active.size()) + argumentDepth_ >= kDeepestMacro) {
            diagnostics_.Error(place, "macros nested deeper than " + std::to_string(kDeepestMacro));
            return false;
          }
          ++argumentDepth_;
          bool expanded = true;
          for (std::string& argument : arguments) {
            std::string text;
            expanded = expanded && Expand(argument, place, active, text);
            argument = std::move(text);
          }
          --argumentDepth_;
          if (!expanded) return false;
          if (!Substituted(body, arguments, body)) {
            diagnostics_.Error(place, "the macros here expand to more than " +
                                          std::to_string(kLargestExpansion) + " characters");
            return false;
          }
          end = close + 1;
        }
      }
      active.push_back(name);
      const bool expanded = Expand(body, place, active, out);
      active.pop_back();
      if (!expanded) return false;
      if (out.size() > kLargestExpansion) {
        diagnostics_.Error(place, "the macros here expand to more than " +
                                      std::to_string(kLargestExpansion) + " characters");
        return false;
      }
      i = end - 1;
    }
    return true;
  }

  // Whether a macro's text takes parameters: @1, @2, …
  static bool HasParameters(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == '@' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) return true;
    }
    return false;
  }

  // The arguments of a call from the '(' at `open`: split at the commas
  // outside parentheses and texts, each without the spaces around it. The
  // position of the closing ')', or npos when there is none.
  static size_t Arguments(const std::string& text, size_t open,
                          std::vector<std::string>& arguments) {
    std::vector<size_t> commas;
    const size_t close = ClosingParenthesis(text, open + 1, &commas);
    if (close == std::string::npos) return close;
    size_t start = open + 1;
    commas.push_back(close);
    for (const size_t comma : commas) {
      arguments.push_back(Trimmed(text.substr(start, comma - start)));
      start = comma + 1;
    }
    return close;
  }

  // The macro's text with each @N the Nth argument (none beyond them): the
  // parameter is the digits after the @, so that @1_4 is the first
  // argument and "_4".
  // False when it would be longer than an expansion may be.
  static bool Substituted(const std::string& text, const std::vector<std::string>& arguments,
                          std::string& result) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '@' || i + 1 >= text.size() ||
          !std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
        out.push_back(text[i]);
        continue;
      }
      size_t end = i + 1;
      size_t number = 0;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        if (number < 1000) number = number * 10 + static_cast<size_t>(text[end] - '0');
        ++end;
      }
      if (number >= 1 && number <= arguments.size()) {
        if (out.size() + arguments[number - 1].size() > kLargestExpansion) return false;
        out += arguments[number - 1];
      }
      i = end - 1;
    }
    result = std::move(out);
    return true;
  }

  ScriptText Script(const XmlNode& node) {
    return ScriptText{Expanded(node.text, node.textPlace), node.textPlace};
  }

  std::string Text(const XmlNode& node, const char* attribute, const std::string& otherwise) {
    const std::string* value = node.Attribute(attribute);
    return value != nullptr ? Expanded(*value, node.AttributePlace(attribute)) : otherwise;
  }

  // A number attribute from `low` to `high`; `otherwise` when it is not
  // given or not a number (with a warning).
  double Number(const XmlNode& node, const char* attribute, double otherwise, double low,
                double high) {
    const std::string* value = node.Attribute(attribute);
    if (value == nullptr) return otherwise;
    const std::string text = Trimmed(Expanded(*value, node.AttributePlace(attribute)));
    double parsed = 0.0;
    if (!ParseDecimal(text, parsed) || parsed < low || parsed > high) {
      char range[96];
      std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
      diagnostics_.Warning(
          node.AttributePlace(attribute),
          node.AttributeTitle(attribute) + ": expected " + range + ", got \"" + text + "\"");
      return otherwise;
    }
    return parsed;
  }

  bool YesNo(const XmlNode& node, const char* attribute, bool otherwise) {
    const std::string* value = node.Attribute(attribute);
    if (value == nullptr) return otherwise;
    const std::string text = Trimmed(Expanded(*value, node.AttributePlace(attribute)));
    if (text == "Yes" || text == "yes" || text == "True" || text == "true" || text == "1")
      return true;
    if (text == "No" || text == "no" || text == "False" || text == "false" || text == "0")
      return false;
    diagnostics_.Warning(
        node.AttributePlace(attribute),
        node.AttributeTitle(attribute) + ": expected Yes or No, got \"" + text + "\"");
    return otherwise;
  }

  // A colour attribute; one written as a string with scripts goes to
  // `scripted` (when the element takes them) and gives none here.
  std::optional<uint32_t> Color(const XmlNode& node, const char* attribute,
                                std::vector<ScriptedColor>* scripted = nullptr,
                                ScriptedColor::Target target = ScriptedColor::Target::kColor) {
    const std::string* value = node.Attribute(attribute);
    if (value == nullptr) return std::nullopt;
    const std::string text = Trimmed(Expanded(*value, node.AttributePlace(attribute)));
    if (scripted != nullptr && text.find("%(") != std::string::npos) {
      scripted->push_back(ScriptedColor{target, ScriptText{text, node.AttributePlace(attribute)}});
      return std::nullopt;
    }
    std::optional<uint32_t> color = ParseGaugeColor(text);
    if (!color) {
      diagnostics_.Warning(node.AttributePlace(attribute),
                           node.AttributeTitle(attribute) +
                               ": expected #RRGGBB or a colour name, got \"" + text + "\"");
    }
    return color;
  }

  TextAdjust Adjust(const XmlNode& node, const char* attribute, const char* start,
                    const char* end) {
    const std::string* value = node.Attribute(attribute);
    if (value == nullptr) return TextAdjust::kStart;
    const std::string text = Trimmed(Expanded(*value, node.AttributePlace(attribute)));
    if (text == start) return TextAdjust::kStart;
    if (text == "Center") return TextAdjust::kCenter;
    if (text == end) return TextAdjust::kEnd;
    diagnostics_.Warning(node.AttributePlace(attribute),
                         node.AttributeTitle(attribute) + ": expected " + start + ", Center or " +
                             end + ", got \"" + text + "\"");
    return TextAdjust::kStart;
  }

  // A part of an element; false when the node is none.
  bool ReadPart(const XmlNode& node, GaugeElement& element) {
    GaugePart part;
    part.place = node.place;
    if (node.name == "Element") {
      part.kind = GaugePart::Kind::kElement;
      part.element = std::make_unique<GaugeElement>();
      ReadElement(node, *part.element);
    } else if (node.name == "Text" || node.name == "FormattedText") {
      part.kind = GaugePart::Kind::kText;
      part.text.formatted = node.name == "FormattedText";
      ReadText(node, part.text);
    } else if (ReadShape(node, part.shape)) {
      part.kind = GaugePart::Kind::kShape;
    } else if (node.name == "Image") {
      part.kind = GaugePart::Kind::kImage;
      if (!ReadImage(node, part.image)) return true;
    } else if (node.name == "CustomDraw") {
      part.kind = GaugePart::Kind::kCustomDraw;
      ReadCustomDraw(node, part.customDraw);
    } else if (node.name == "Select") {
      part.kind = GaugePart::Kind::kSelect;
      ReadSelect(node, part.select);
    } else {
      return false;
    }
    element.parts.push_back(std::move(part));
    return true;
  }

  void NoChildren(const XmlNode& node) {
    for (const auto& child : node.children) {
      if (!Ignored(*child)) Unknown(*child);
    }
  }

  // An <Image> or a <MaskImage>; false (with a warning) when it names no
  // file the gauge may read.
  bool ReadImage(const XmlNode& node, GaugeImage& image) {
    image.name = Trimmed(Text(node, "Name", ""));
    if (image.name.empty() || image.name.find("..") != std::string::npos ||
        image.name.find_first_of("/\\:") != std::string::npos) {
      diagnostics_.Warning(node.place, "<" + node.name +
                                           "> Name must name a bitmap file beside the "
                                           "gauge, got \"" +
                                           image.name + "\"; it is left out");
      return false;
    }
    bool otherCase = false;
    if (!bitmaps_.Find(image.name, image.path, otherCase)) {
      diagnostics_.Warning(node.place, "cannot find the bitmap " + Quoted(image.name) + " in " +
                                           (model_.files            ? model_.files->Where()
                                            : model_.folder.empty() ? WorkingFolder()
                                                                    : model_.folder) +
                                           "; nothing is drawn of it");
    } else if (otherCase) {
      const size_t slash = image.path.find_last_of("/\\");
      diagnostics_.Warning(node.place, "the bitmap " + Quoted(image.name) + " is found as " +
                                           Quoted(image.path.substr(slash + 1)) +
                                           ": the names differ in case, which the simulator on "
                                           "Windows ignores and a case-sensitive system does not");
    }
    image.alpha = YesNo(node, "Alpha", false);
    image.blackIsClear = !image.alpha && !YesNo(node, "Opaque", false);
    if (const std::string* points = node.Attribute("PointsTo")) {
      static const struct {
        const char* name;
        double degrees;
      } kDirections[] = {{"north", 0}, {"east", 90}, {"south", 180}, {"west", 270}};
      const std::string direction =
          Lowered(Trimmed(Expanded(*points, node.AttributePlace("PointsTo"))));
      bool known = false;
      for (const auto& entry : kDirections) {
        if (direction == entry.name) image.pointsTo = entry.degrees, known = true;
      }
      if (!known) image.pointsTo = Number(node, "PointsTo", 0.0, -360.0, 360.0);
    }
    for (const auto& child : node.children) {
      if (child->name == "Axis") {
        image.axisX = Number(*child, "X", 0.0, -kLargestCoordinate, kLargestCoordinate);
        image.axisY = Number(*child, "Y", 0.0, -kLargestCoordinate, kLargestCoordinate);
      } else if (child->name == "Nonlinearity" && node.name == "Image") {
        image.strip.place = child->place;
        ReadItems(*child, false, image.strip.items);
      } else if (!Ignored(*child)) {
        Unknown(*child);
      }
    }
    return true;
  }

  // The shapes the panel draws; false when the node is none of them.
  bool ReadShape(const XmlNode& node, GaugeShape& shape) {
    using Shape = GaugeShape::Shape;
    const std::string& name = node.name;
    if (name == "Rectangle" || name == "Ellipse") {
      shape.shape = name == "Rectangle" ? Shape::kRectangle : Shape::kEllipse;
      shape.width = Number(node, "Width", 0.0, 0.0, kLargestCoordinate);
      shape.height = Number(node, "Height", 0.0, 0.0, kLargestCoordinate);
    } else if (name == "Circle") {
      shape.shape = Shape::kEllipse;
      shape.width = shape.height = 2.0 * Number(node, "Radius", 0.0, 0.0, kLargestCoordinate);
    } else if (name == "HorizontalLine" || name == "VerticalLine") {
      shape.shape = Shape::kLine;
      const bool across = name == "HorizontalLine";
      const double length = Number(node, across ? "Width" : "Height", 0.0, 0.0, kLargestCoordinate);
      shape.points = {{0.0, 0.0}, {across ? length : 0.0, across ? 0.0 : length}};
    } else if (name == "Polyline" || name == "Polygon") {
      shape.shape = name == "Polyline" ? Shape::kPolyline : Shape::kPolygon;
    } else {
      return false;
    }
    shape.lineWidth = Number(node, "LineWidth", 1.0, 0.0, 1000.0);
    using Target = ScriptedColor::Target;
    std::vector<ScriptedColor>& scripted = shape.scriptedColors;
    shape.lineColor = Color(node, "Color", &scripted, Target::kLine);
    if (!shape.lineColor) shape.lineColor = Color(node, "LineColor", &scripted, Target::kLine);
    shape.fillColor = Color(node, "FillColor", &scripted, Target::kFill);
    if (!shape.lineColor && !shape.fillColor && scripted.empty()) shape.lineColor = 0xFFFFFF;
    for (const auto& child : node.children) {
      if (child->name == "Point" &&
          (shape.shape == Shape::kPolyline || shape.shape == Shape::kPolygon)) {
        if (shape.points.size() >= kMostPoints) {
          diagnostics_.Warning(child->place, "more than " + std::to_string(kMostPoints) +
                                                 " points; the rest are left out");
          break;
        }
        shape.points.emplace_back(
            Number(*child, "X", 0.0, -kLargestCoordinate, kLargestCoordinate),
            Number(*child, "Y", 0.0, -kLargestCoordinate, kLargestCoordinate));
      } else if (!Ignored(*child)) {
        Unknown(*child);
      }
    }
    return true;
  }

  // The <Item>s of a <Nonlinearity>: for a turn, Degrees or a point; for a
  // shift, a point.
  void ReadItems(const XmlNode& node, bool rotate, std::vector<NonlinearityItem>& items) {
    for (const auto& item : node.children) {
      if (item->name != "Item") {
        if (!Ignored(*item)) Unknown(*item);
        continue;
      }
      if (items.size() >= kMostPoints) {
        diagnostics_.Warning(item->place, "more than " + std::to_string(kMostPoints) +
                                              " items; the rest are left out");
        break;
      }
      NonlinearityItem entry;
      entry.value = Number(*item, "Value", 0.0, -1e15, 1e15);
      entry.hasDegrees = rotate && item->Attribute("Degrees") != nullptr;
      entry.degrees = Number(*item, "Degrees", 0.0, -1e6, 1e6);
      entry.hasPoint = item->Attribute("X") != nullptr || item->Attribute("Y") != nullptr;
      entry.x = Number(*item, "X", 0.0, -kLargestCoordinate, kLargestCoordinate);
      entry.y = Number(*item, "Y", 0.0, -kLargestCoordinate, kLargestCoordinate);
      if (!entry.hasDegrees && !entry.hasPoint)
        diagnostics_.Warning(item->place,
                             rotate ? "<Item> needs Degrees or X and Y" : "<Item> needs X and Y");
      items.push_back(entry);
    }
  }

  // A <Rotate> or <Shift>: its <Value>, <Nonlinearity>, <Scale> and <Delay>.
  GaugeMotion ReadMotion(const XmlNode& node, bool rotate) {
    GaugeMotion motion;
    motion.place = node.place;
    for (const auto& child : node.children) {
      const XmlNode& inner = *child;
      if (inner.name == "Value" && !motion.hasValue) {
        motion.value = Script(inner);
        motion.hasValue = true;
        if (inner.Attribute("Minimum")) motion.minimum = Number(inner, "Minimum", 0.0, -1e15, 1e15);
        if (inner.Attribute("Maximum")) motion.maximum = Number(inner, "Maximum", 0.0, -1e15, 1e15);
      } else if (inner.name == "Nonlinearity") {
        ReadItems(inner, rotate, motion.items);
      } else if (inner.name == "Scale" && !rotate) {
        motion.hasScale = true;
        motion.scaleX = Number(inner, "X", 0.0, -kLargestCoordinate, kLargestCoordinate);
        motion.scaleY = Number(inner, "Y", 0.0, -kLargestCoordinate, kLargestCoordinate);
      } else if (inner.name == "Delay") {
        motion.rate = Number(inner, rotate ? "DegreesPerSecond" : "PixelsPerSecond", 0.0, 0.0, 1e9);
      } else if (!Ignored(inner)) {
        Unknown(inner);
      }
    }
    if (!motion.hasValue)
      diagnostics_.Warning(node.place, "<" + node.name + "> without a <Value> stays at 0");
    return motion;
  }

  // A needle's Nonlinearity of points becomes one of directions, seen from
  // its pivot: the element's position (and the mask's axis), in the frame
  // the items are written in.
  void PointsToDegrees(GaugeElement& element) {
    if (!element.rotate) return;
    double pivotX = element.x;
    double pivotY = element.y;
    if (element.mask) {
      pivotX += element.mask->image.axisX;
      pivotY += element.mask->image.axisY;
    }
    double previous = 0.0;
    bool first = true;
    for (NonlinearityItem& item : element.rotate->items) {
      if (!item.hasDegrees && item.hasPoint) {
        double degrees = std::atan2(item.x - pivotX, pivotY - item.y) * 180.0 / kPi;
        // Each direction the nearer way round from the one before it.
        if (!first) degrees += 360.0 * std::round((previous - degrees) / 360.0);
        item.degrees = degrees;
        item.hasDegrees = true;
      }
      previous = item.degrees;
      first = false;
    }
  }

  void ReadElement(const XmlNode& node, GaugeElement& element) {
    element.place = node.place;
    for (const auto& child : node.children) {
      if (child->name == "Position") {
        element.x = Number(*child, "X", 0.0, -kLargestCoordinate, kLargestCoordinate);
        element.y = Number(*child, "Y", 0.0, -kLargestCoordinate, kLargestCoordinate);
      } else if (child->name == "Visible") {
        element.visible = Script(*child);
      } else if (child->name == "BlinkCode") {
        element.blink = Script(*child);
      } else if (child->name == "Rotate" || child->name == "Shift") {
        std::optional<GaugeMotion>& motion =
            child->name == "Rotate" ? element.rotate : element.shift;
        if (motion)
          diagnostics_.Warning(child->place, "a second <" + child->name +
                                                 "> replaces the one at line " +
                                                 std::to_string(motion->place.line));
        motion = ReadMotion(*child, child->name == "Rotate");
      } else if (child->name == "MaskImage") {
        GaugeMask mask;
        mask.place = child->place;
        if (ReadImage(*child, mask.image)) element.mask = std::move(mask);
      } else if (Ignored(*child) || child->name == "Macro") {
      } else if (!ReadPart(*child, element)) {
        Unknown(*child);
      }
    }
    PointsToDegrees(element);
    StripOfImage(element);
  }

  // A digit drum or a tape of the FS2004 form gives its table in its
  // <Image>: at each item's value, the bitmap's point X, Y stands at the
  // element's pivot. That is the element's <Shift> moving the image by -X,
  // -Y, when the shift has no table or scale of its own.
  void StripOfImage(GaugeElement& element) {
    const GaugeImage* strip = nullptr;
    for (const GaugePart& part : element.parts) {
      if (part.kind != GaugePart::Kind::kImage || part.image.strip.items.empty()) continue;
      if (strip == nullptr) {
        strip = &part.image;
      } else {
        diagnostics_.Warning(part.image.strip.place,
                             "a second <Image> with a <Nonlinearity> in this element: the "
                             "element's <Shift> follows the first one's");
      }
    }
    if (strip != nullptr && !element.shift) {
      diagnostics_.Warning(strip->strip.place,
                           "the <Nonlinearity> of an <Image> moves it with its element's "
                           "<Shift>, and the element has none: it does not move");
      return;
    }
    if (!element.shift) return;
    GaugeMotion& shift = *element.shift;
    if (strip != nullptr && shift.items.empty() && !shift.hasScale) {
      for (NonlinearityItem item : strip->strip.items) {
        item.x = -item.x;
        item.y = -item.y;
        shift.items.push_back(item);
      }
    } else if (strip != nullptr) {
      diagnostics_.Warning(strip->strip.place,
                           "the <Shift> has a <Scale> or a <Nonlinearity> of its own, which it "
                           "follows; this <Nonlinearity> of its image is not used");
    }
    if (shift.items.empty() && !shift.hasScale && shift.hasValue)
      diagnostics_.Warning(shift.place,
                           "<Shift> without a <Scale> or a <Nonlinearity> does not move");
  }

  void ReadText(const XmlNode& node, GaugeText& text) {
    text.width = Number(node, "X", 0.0, 0.0, kLargestCoordinate);
    text.height = Number(node, "Y", 0.0, 0.0, kLargestCoordinate);
    text.bright = YesNo(node, "Bright", false);
    text.length = static_cast<int32_t>(Number(node, "Length", 0.0, 0.0, 4096.0));
    text.fontHeight = Number(node, "FontHeight", 0.0, 0.0, 1024.0);
    text.font = Text(node, "Font", "Arial");
    using Target = ScriptedColor::Target;
    if (std::optional<uint32_t> color = Color(node, "Color", &text.scriptedColors, Target::kColor))
      text.color = *color;
    text.background = Color(node, "BackgroundColor", &text.scriptedColors, Target::kBackground);
    text.adjust = Adjust(node, "Adjust", "Left", "Right");
    text.verticalAdjust = Adjust(node, "VerticalAdjust", "Top", "Bottom");
    text.fixed = YesNo(node, "Fixed", false);
    text.multiline = YesNo(node, "Multiline", false);
    bool haveString = false;
    for (const auto& child : node.children) {
      if (child->name == "String" && !haveString) {
        text.string = Script(*child);
        haveString = true;
      } else {
        // The alternates a formatted text's codes choose (its <Color>s,
        // <Font>s) and its <Image>s are not drawn.
        const bool alternate = text.formatted && (child->name == "Color" || child->name == "Font" ||
                                                  child->name == "Image");
        if (!alternate && !Ignored(*child)) Unknown(*child);
      }
    }
  }

  void ReadCustomDraw(const XmlNode& node, GaugeCustomDraw& draw) {
    draw.place = node.place;
    const std::string name = Text(node, "Name", "");
    const size_t colon = name.find(':');
    draw.callback = name.substr(0, colon);
    draw.keyword = colon == std::string::npos ? std::string() : name.substr(colon + 1);
    if (Among(draw.callback, kSimulatorComponents,
              sizeof kSimulatorComponents / sizeof *kSimulatorComponents)) {
      draw.component = true;
      diagnostics_.Warning(node.place, "<CustomDraw Name=\"" + name +
                                           "\"> is drawn by the simulator's own component " +
                                           draw.callback +
                                           ", which the host does not have; "
                                           "nothing is drawn");
      return;
    }
    if (draw.callback.empty() || draw.keyword.empty()) {
      diagnostics_.Error(node.place,
                         "<CustomDraw> Name must be CALLBACK:ELEMENT, got \"" + name + "\"");
    }
    draw.width = static_cast<int32_t>(Number(node, "X", 0.0, 0.0, kLargestSide));
    draw.height = static_cast<int32_t>(Number(node, "Y", 0.0, 0.0, kLargestSide));
    if (draw.width < 1 || draw.height < 1)
      diagnostics_.Error(node.place, "<CustomDraw> needs X and Y of 1 or more");
    for (const auto& child : node.children) {
      if (!child->children.empty()) {
        diagnostics_.Warning(child->place, "parameter <" + child->name +
                                               "> holds elements; only its text is its value");
      }
      draw.parameters.push_back(CustomDrawParameter{child->name, Script(*child), child->place});
    }
  }

  void ReadSelect(const XmlNode& node, GaugeSelect& select) {
    bool haveValue = false;
    for (const auto& child : node.children) {
      if (child->name == "Value" && !haveValue) {
        select.value = Script(*child);
        haveValue = true;
      } else if (child->name == "Case") {
        GaugeCase option;
        option.value = Number(*child, "Value", 0.0, -1e15, 1e15);
        option.content = std::make_unique<GaugeElement>();
        option.content->place = child->place;
        for (const auto& inner : child->children) {
          if (!ReadPart(*inner, *option.content)) Unknown(*inner);
        }
        select.cases.push_back(std::move(option));
      } else {
        Unknown(*child);
      }
    }
    if (!haveValue) diagnostics_.Warning(node.place, "<Select> without a <Value> draws case 0");
  }

  void ReadAreaContent(const XmlNode& node, GaugeArea& area) {
    for (const auto& child : node.children) {
      const XmlNode& inner = *child;
      if (inner.name == "Area") {
        GaugeArea nested;
        nested.place = inner.place;
        const double left = Number(inner, "Left", 0.0, -kLargestCoordinate, kLargestCoordinate);
        const double top = Number(inner, "Top", 0.0, -kLargestCoordinate, kLargestCoordinate);
        double width = Number(inner, "Width", -1.0, 0.0, kLargestCoordinate);
        double height = Number(inner, "Height", -1.0, 0.0, kLargestCoordinate);
        if (width < 0.0)
          width =
              Number(inner, "Right", area.width, -kLargestCoordinate, kLargestCoordinate) - left;
        if (height < 0.0)
          height =
              Number(inner, "Bottom", area.height, -kLargestCoordinate, kLargestCoordinate) - top;
        nested.left = area.left + left;
        nested.top = area.top + top;
        nested.width = std::max(0.0, width);
        nested.height = std::max(0.0, height);
        ReadAreaContent(inner, nested);
        area.areas.push_back(std::move(nested));
      } else if (inner.name == "Click") {
        ReadClick(inner, area.clicks);
      } else if (inner.name == "Cursor") {
        area.cursor = Text(inner, "Type", "");
      } else if (inner.name == "Tooltip" || inner.name == "Help") {
        area.tooltip = Script(inner);
      } else if (inner.name == "Visible") {
        area.visible = Script(inner);
      } else if (!Ignored(inner)) {
        Unknown(inner);
      }
    }
  }

  // A <Click>: its script, and before it, for Event="NAME", a click of the
  // same kinds that sends the key event.
  void ReadClick(const XmlNode& node, std::vector<GaugeClick>& clicks) {
    GaugeClick click;
    click.place = node.place;
    click.script = Script(node);
    click.repeat = YesNo(node, "Repeat", false);
    if (const std::string* kinds = node.Attribute("Kind")) {
      click.kinds = 0;
      const std::string text = Expanded(*kinds, node.AttributePlace("Kind"));
      size_t at = 0;
      while (at <= text.size()) {
        size_t end = text.find('+', at);
        if (end == std::string::npos) end = text.size();
        const std::string kind = Trimmed(text.substr(at, end - at));
        uint32_t bit = 0;
        for (uint32_t candidate = 1; candidate != 0 && candidate <= kClickLeftDrag;
             candidate <<= 1) {
          const char* name = ClickKindName(candidate);
          if (name != nullptr && kind == name) bit = candidate;
        }
        if (bit == 0 && !IsUnsentClickKind(kind))
          diagnostics_.Warning(node.AttributePlace("Kind"),
                               "click kind \"" + kind + "\" is not supported");
        click.kinds |= bit;
        at = end + 1;
      }
    }
    if (const std::string* event = node.Attribute("Event")) {
      const std::string name = Trimmed(Expanded(*event, node.AttributePlace("Event")));
      if (IsKeyEventName(name)) {
        GaugeClick send = click;
        send.script = ScriptText{"(>K:" + name + ")", node.AttributePlace("Event")};
        clicks.push_back(std::move(send));
      } else {
        diagnostics_.Warning(node.AttributePlace("Event"),
                             "no key event is named \"" + name + "\"; it is not sent");
      }
      if (Trimmed(click.script.text).empty()) return;
    }
    clicks.push_back(std::move(click));
  }

  GaugeModel& model_;
  GaugeDiagnostics& diagnostics_;
  GaugeSize panelSize_;
  BitmapFolder bitmaps_;  // the gauge's folder, listed once for its images
  // The first <Image> directly inside <Gauge>, and its file when found.
  std::optional<SourcePosition> backgroundPlace_;
  std::string backgroundPath_;
  std::optional<SourcePosition> sizePlace_;  // of the <Size> read so far
  std::set<std::string> warnedMacros_;
  size_t expandedInAll_ = 0;
  int32_t argumentDepth_ = 0;  // arguments of calls being expanded, one inside another
  bool warnedTotal_ = false;
};

}  // namespace

namespace {

const GaugeArea* InnermostAt(const GaugeArea& area, double x, double y,
                             const std::function<bool(const GaugeArea&)>& shown) {
  if (!(x >= area.left && y >= area.top && x < area.left + area.width &&
        y < area.top + area.height))
    return nullptr;
  if (shown && !shown(area)) return nullptr;
  for (auto nested = area.areas.rbegin(); nested != area.areas.rend(); ++nested) {
    if (const GaugeArea* found = InnermostAt(*nested, x, y, shown)) return found;
  }
  return &area;
}

}  // namespace

const GaugeArea* AreaAt(const GaugeModel& model, double x, double y,
                        const std::function<bool(const GaugeArea&)>& shown) {
  return model.mouse ? InnermostAt(*model.mouse, x, y, shown) : nullptr;
}

namespace {

void AddBitmapFiles(const GaugeModel& model, const GaugeElement& element,
                    std::vector<std::string>& files) {
  auto add = [&](const GaugeImage& image) {
    const std::string file = image.path.empty() ? model.folder + image.name : image.path;
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  };
  if (element.mask) add(element.mask->image);
  for (const GaugePart& part : element.parts) {
    if (part.kind == GaugePart::Kind::kImage) add(part.image);
    if (part.kind == GaugePart::Kind::kElement) AddBitmapFiles(model, *part.element, files);
    if (part.kind == GaugePart::Kind::kSelect) {
      for (const GaugeCase& option : part.select.cases)
        AddBitmapFiles(model, *option.content, files);
    }
  }
}

}  // namespace

std::vector<std::string> GaugeBitmapFiles(const GaugeModel& model) {
  std::vector<std::string> files;
  AddBitmapFiles(model, model.root, files);
  return files;
}

const char* ClickKindName(uint32_t kind) {
  switch (kind) {
    case kClickLeftSingle:
      return "LeftSingle";
    case kClickRightSingle:
      return "RightSingle";
    case kClickLeftRelease:
      return "LeftRelease";
    case kClickMove:
      return "Move";
    case kClickWheelUp:
      return "WheelUp";
    case kClickWheelDown:
      return "WheelDown";
    case kClickLeave:
      return "Leave";
    case kClickLeftDrag:
      return "LeftDrag";
    default:
      return nullptr;
  }
}

std::optional<uint32_t> ParseGaugeColor(std::string_view text) {
  // The web's named colours (those of GDI+'s Color), which gauges name.
  static const struct {
    const char* name;
    uint32_t color;
  } kNames[] = {{"aliceblue", 0xF0F8FF},
                {"antiquewhite", 0xFAEBD7},
                {"aqua", 0x00FFFF},
                {"aquamarine", 0x7FFFD4},
                {"azure", 0xF0FFFF},
                {"beige", 0xF5F5DC},
                {"bisque", 0xFFE4C4},
                {"black", 0x000000},
                {"blanchedalmond", 0xFFEBCD},
                {"blue", 0x0000FF},
                {"blueviolet", 0x8A2BE2},
                {"brown", 0xA52A2A},
                {"burlywood", 0xDEB887},
                {"cadetblue", 0x5F9EA0},
                {"chartreuse", 0x7FFF00},
                {"chocolate", 0xD2691E},
                {"coral", 0xFF7F50},
                {"cornflowerblue", 0x6495ED},
                {"cornsilk", 0xFFF8DC},
                {"crimson", 0xDC143C},
                {"cyan", 0x00FFFF},
                {"darkblue", 0x00008B},
                {"darkcyan", 0x008B8B},
                {"darkgoldenrod", 0xB8860B},
                {"darkgray", 0xA9A9A9},
                {"darkgreen", 0x006400},
                {"darkgrey", 0xA9A9A9},
                {"darkkhaki", 0xBDB76B},
                {"darkmagenta", 0x8B008B},
                {"darkolivegreen", 0x556B2F},
                {"darkorange", 0xFF8C00},
                {"darkorchid", 0x9932CC},
                {"darkred", 0x8B0000},
                {"darksalmon", 0xE9967A},
                {"darkseagreen", 0x8FBC8F},
                {"darkslateblue", 0x483D8B},
                {"darkslategray", 0x2F4F4F},
                {"darkslategrey", 0x2F4F4F},
                {"darkturquoise", 0x00CED1},
                {"darkviolet", 0x9400D3},
                {"deeppink", 0xFF1493},
                {"deepskyblue", 0x00BFFF},
                {"dimgray", 0x696969},
                {"dimgrey", 0x696969},
                {"dodgerblue", 0x1E90FF},
                {"firebrick", 0xB22222},
                {"floralwhite", 0xFFFAF0},
                {"forestgreen", 0x228B22},
                {"fuchsia", 0xFF00FF},
                {"gainsboro", 0xDCDCDC},
                {"ghostwhite", 0xF8F8FF},
                {"gold", 0xFFD700},
                {"goldenrod", 0xDAA520},
                {"gray", 0x808080},
                {"green", 0x008000},
                {"greenyellow", 0xADFF2F},
                {"grey", 0x808080},
                {"honeydew", 0xF0FFF0},
                {"hotpink", 0xFF69B4},
                {"indianred", 0xCD5C5C},
                {"indigo", 0x4B0082},
                {"ivory", 0xFFFFF0},
                {"khaki", 0xF0E68C},
                {"lavender", 0xE6E6FA},
                {"lavenderblush", 0xFFF0F5},
                {"lawngreen", 0x7CFC00},
                {"lemonchiffon", 0xFFFACD},
                {"lightblue", 0xADD8E6},
                {"lightcoral", 0xF08080},
                {"lightcyan", 0xE0FFFF},
                {"lightgoldenrodyellow", 0xFAFAD2},
                {"lightgray", 0xD3D3D3},
                {"lightgreen", 0x90EE90},
                {"lightgrey", 0xD3D3D3},
                {"lightpink", 0xFFB6C1},
                {"lightsalmon", 0xFFA07A},
                {"lightseagreen", 0x20B2AA},
                {"lightskyblue", 0x87CEFA},
                {"lightslategray", 0x778899},
                {"lightslategrey", 0x778899},
                {"lightsteelblue", 0xB0C4DE},
                {"lightyellow", 0xFFFFE0},
                {"lime", 0x00FF00},
                {"limegreen", 0x32CD32},
                {"linen", 0xFAF0E6},
                {"magenta", 0xFF00FF},
                {"maroon", 0x800000},
                {"mediumaquamarine", 0x66CDAA},
                {"mediumblue", 0x0000CD},
                {"mediumorchid", 0xBA55D3},
                {"mediumpurple", 0x9370DB},
                {"mediumseagreen", 0x3CB371},
                {"mediumslateblue", 0x7B68EE},
                {"mediumspringgreen", 0x00FA9A},
                {"mediumturquoise", 0x48D1CC},
                {"mediumvioletred", 0xC71585},
                {"midnightblue", 0x191970},
                {"mintcream", 0xF5FFFA},
                {"mistyrose", 0xFFE4E1},
                {"moccasin", 0xFFE4B5},
                {"navajowhite", 0xFFDEAD},
                {"navy", 0x000080},
                {"oldlace", 0xFDF5E6},
                {"olive", 0x808000},
                {"olivedrab", 0x6B8E23},
                {"orange", 0xFFA500},
                {"orangered", 0xFF4500},
                {"orchid", 0xDA70D6},
                {"palegoldenrod", 0xEEE8AA},
                {"palegreen", 0x98FB98},
                {"paleturquoise", 0xAFEEEE},
                {"palevioletred", 0xDB7093},
                {"papayawhip", 0xFFEFD5},
                {"peachpuff", 0xFFDAB9},
                {"peru", 0xCD853F},
                {"pink", 0xFFC0CB},
                {"plum", 0xDDA0DD},
                {"powderblue", 0xB0E0E6},
                {"purple", 0x800080},
                {"red", 0xFF0000},
                {"rosybrown", 0xBC8F8F},
                {"royalblue", 0x4169E1},
                {"saddlebrown", 0x8B4513},
                {"salmon", 0xFA8072},
                {"sandybrown", 0xF4A460},
                {"seagreen", 0x2E8B57},
                {"seashell", 0xFFF5EE},
                {"sienna", 0xA0522D},
                {"silver", 0xC0C0C0},
                {"skyblue", 0x87CEEB},
                {"slateblue", 0x6A5ACD},
                {"slategray", 0x708090},
                {"slategrey", 0x708090},
                {"snow", 0xFFFAFA},
                {"springgreen", 0x00FF7F},
                {"steelblue", 0x4682B4},
                {"tan", 0xD2B48C},
                {"teal", 0x008080},
                {"thistle", 0xD8BFD8},
                {"tomato", 0xFF6347},
                {"turquoise", 0x40E0D0},
                {"violet", 0xEE82EE},
                {"wheat", 0xF5DEB3},
                {"white", 0xFFFFFF},
                {"whitesmoke", 0xF5F5F5},
                {"yellow", 0xFFFF00},
                {"yellowgreen", 0x9ACD32}};
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  std::string_view digits;
  if (text.size() == 7 && text[0] == '#') digits = text.substr(1);
  if (text.size() == 8 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    digits = text.substr(2);
  if (!digits.empty()) {
    uint32_t color = 0;
    for (char c : digits) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      color = color * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                     ? c - '0'
                                                     : AsciiLower(c) - 'a' + 10);
    }
    return color;
  }
  for (const auto& named : kNames) {
    if (SameIgnoringCase(named.name, text)) return named.color;
  }
  return std::nullopt;
}

namespace {

bool BuildModel(const XmlNode& root, const std::string& folder,
                std::shared_ptr<const GaugeFiles> files, GaugeModel& model,
                GaugeDiagnostics& diagnostics, GaugeSize panelSize) {
  model = GaugeModel();
  model.folder = folder;
  model.files = std::move(files);
  if (IsFsxDocument(root)) {
    const std::unique_ptr<XmlNode> gauge = GaugeFromFsx(root, diagnostics);
    return gauge != nullptr && GaugeBuilder(model, diagnostics, panelSize).Build(*gauge);
  }
  return GaugeBuilder(model, diagnostics, panelSize).Build(root);
}

}  // namespace

bool BuildGaugeModel(const XmlNode& root, const std::string& folder, GaugeModel& model,
                     GaugeDiagnostics& diagnostics, GaugeSize panelSize) {
  return BuildModel(root, folder, nullptr, model, diagnostics, panelSize);
}

bool LoadGaugeModel(const std::string& path, GaugeModel& model, GaugeDiagnostics& diagnostics,
                    GaugeSize panelSize) {
  std::string text;
  if (!ReadGaugeFile(path, text, diagnostics)) return false;
  std::unique_ptr<XmlNode> root = ReadGaugeXml(text, diagnostics);
  if (root == nullptr) return false;
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return BuildGaugeModel(*root, folder, model, diagnostics, panelSize);
}

bool LoadGaugeModel(std::shared_ptr<const GaugeFiles> files, const std::string& xml,
                    GaugeModel& model, GaugeDiagnostics& diagnostics, GaugeSize panelSize) {
  std::string text;
  std::string reason;
  if (files == nullptr || !files->Read(xml, text, reason)) {
    diagnostics.Error(SourcePosition{{}, 0, 0}, "cannot read the gauge: " + reason);
    return false;
  }
  if (text.size() > kLargestGaugeFile) {
    diagnostics.Error(SourcePosition{{}, 1, 1}, "the file is larger than the limit of " +
                                                    std::to_string(kLargestGaugeFile) + " bytes");
    return false;
  }
  std::unique_ptr<XmlNode> root = ReadGaugeXml(text, diagnostics);
  if (root == nullptr) return false;
  const std::string name = WithForwardSlashes(xml);
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  return BuildModel(*root, folder, std::move(files), model, diagnostics, panelSize);
}

}  // namespace sim
