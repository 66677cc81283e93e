// The sample gauge must be well-formed XML and must name exactly what the
// module reads: its callback and drawable keyword, its eight drawing
// parameters and its panel variables, all taken from the module's constants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "display/drawing_parameters.h"
#include "host/panel_variables.h"
#include "module/properties.h"
#include "xml_tree.h"

namespace {

// The module's drawing space, in which the gauge reports the pointer.
constexpr int kDesignWidth = 1252;
constexpr int kDesignHeight = 1104;

class SampleGauge : public ::testing::Test {
 protected:
  void SetUp() override {
    document = ReadXmlFile(VELMARA_SAMPLE_GAUGE);
    ASSERT_TRUE(document.root) << VELMARA_SAMPLE_GAUGE << ": " << document.error;
  }

  const XmlElement& Root() const { return *document.root; }

  const XmlElement* TheCustomDraw() const {
    auto all = Root().Descendants("CustomDraw");
    return all.size() == 1 ? all.front() : nullptr;
  }

  std::string Macro(const std::string& name) const {
    for (const XmlElement* macro : Root().Descendants("Macro")) {
      if (macro->Attribute("Name") == name) return macro->text;
    }
    return "";
  }

  // Calls `visit` with the text and every attribute value of every element.
  void ForEachScript(const std::function<void(const std::string&)>& visit) const {
    std::function<void(const XmlElement&)> walk = [&](const XmlElement& element) {
      visit(element.text);
      for (const auto& attribute : element.attributes) visit(attribute.second);
      for (const auto& child : element.children) walk(*child);
    };
    walk(Root());
  }

  XmlDocument document;
};

bool IsInteger(const std::string& text) {
  char* end = nullptr;
  std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

bool IsNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

bool FitsType(const std::string& value, int32_t typeCode) {
  switch (typeCode) {
    case ParameterType::kBoolean:
      return value == "0" || value == "1";
    case ParameterType::kInteger:
      return IsInteger(value);
    case ParameterType::kNumber:
      return IsNumber(value);
    default:
      return false;
  }
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

TEST_F(SampleGauge, IsAGaugeDocument) {
  EXPECT_EQ(Root().name, "Gauge");
}

TEST_F(SampleGauge, PlacesTheDrawableWithEveryDrawingParameterOnce) {
  const XmlElement* draw = TheCustomDraw();
  ASSERT_NE(draw, nullptr) << "expected exactly one CustomDraw element";
  EXPECT_EQ(draw->Attribute("Name"),
            std::string(kCallbackName) + ":" + kPropertyKeywords[PropertyId::kDrawable].keyword);

  std::multiset<std::string> given;
  for (const auto& child : draw->children) given.insert(child->name);
  for (const DrawingParameterDeclaration& parameter : kDrawingParameters) {
    EXPECT_EQ(given.count(parameter.name), 1u) << parameter.name;
    for (const auto& child : draw->children) {
      if (child->name != parameter.name) continue;
      EXPECT_TRUE(FitsType(Trimmed(child->text), parameter.typeCode))
          << parameter.name << " = '" << child->text << "' for type code " << parameter.typeCode;
    }
  }
  EXPECT_EQ(given.size(), kDrawingParameters.size()) << "unknown parameters on the element";
}

TEST_F(SampleGauge, UsesExactlyThePanelVariablesOfTheModuleAndWritesEachOfThem) {
  const std::set<std::string> expected = {
      PanelVariable::kZoomStep,   PanelVariable::kSourceFsai, PanelVariable::kSourceHalvex,
      PanelVariable::kUserAction, PanelVariable::kActionStep, PanelVariable::kMouseMoveX,
      PanelVariable::kMouseMoveY,
  };
  std::set<std::string> named;
  std::set<std::string> written;
  ForEachScript([&](const std::string& script) {
    for (size_t at = script.find("L:"); at != std::string::npos; at = script.find("L:", at + 2)) {
      if (at == 0 || (script[at - 1] != '(' && script[at - 1] != '>')) continue;
      const size_t end = script.find_first_of(",)", at);
      ASSERT_NE(end, std::string::npos) << script.substr(at);
      const std::string name = Trimmed(script.substr(at + 2, end - at - 2));
      named.insert(name);
      if (script[at - 1] == '>') written.insert(name);
    }
  });
  EXPECT_EQ(named, expected);
  EXPECT_EQ(written, expected);
}

TEST_F(SampleGauge, ScalesThePointerFromTheElementToTheDesignSpace) {
  const XmlElement* draw = TheCustomDraw();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(Macro("DesignWidth"), std::to_string(kDesignWidth));
  EXPECT_EQ(Macro("DesignHeight"), std::to_string(kDesignHeight));
  EXPECT_EQ(Macro("ScopeWidth"), draw->Attribute("X"));
  EXPECT_EQ(Macro("ScopeHeight"), draw->Attribute("Y"));

  // The area that reports the pointer covers exactly the element.
  const std::string writeX = std::string("(>L:") + PanelVariable::kMouseMoveX;
  const std::string writeY = std::string("(>L:") + PanelVariable::kMouseMoveY;
  int pointerAreas = 0;
  for (const XmlElement* area : Root().Descendants("Area")) {
    for (const XmlElement* click : area->Descendants("Click")) {
      if (click->text.find(writeX) == std::string::npos) continue;
      ++pointerAreas;
      EXPECT_EQ(area->Attribute("Width"), draw->Attribute("X"));
      EXPECT_EQ(area->Attribute("Height"), draw->Attribute("Y"));
      EXPECT_NE(click->text.find(writeY), std::string::npos);
    }
  }
  EXPECT_EQ(pointerAreas, 1);
}
