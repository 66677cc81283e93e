#include "xml_tree.h"

#include <expat.h>

#include <fstream>
#include <iterator>

namespace {

struct Builder {
  std::unique_ptr<XmlElement> root;
  std::vector<XmlElement*> open;
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* builder = static_cast<Builder*>(data);
  auto element = std::make_unique<XmlElement>();
  element->name = name;
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    element->attributes[attributes[i]] = attributes[i + 1];
  }
  XmlElement* raw = element.get();
  if (builder->open.empty()) {
    builder->root = std::move(element);
  } else {
    builder->open.back()->children.push_back(std::move(element));
  }
  builder->open.push_back(raw);
}

void EndElement(void* data, const XML_Char*) {
  static_cast<Builder*>(data)->open.pop_back();
}

void CharacterData(void* data, const XML_Char* text, int length) {
  auto* builder = static_cast<Builder*>(data);
  if (!builder->open.empty()) builder->open.back()->text.append(text, length);
}

void Collect(const XmlElement& element, const std::string& name,
             std::vector<const XmlElement*>& found) {
  for (const auto& child : element.children) {
    if (child->name == name) found.push_back(child.get());
    Collect(*child, name, found);
  }
}

}  // namespace

std::vector<const XmlElement*> XmlElement::Descendants(const std::string& elementName) const {
  std::vector<const XmlElement*> found;
  Collect(*this, elementName, found);
  return found;
}

std::string XmlElement::Attribute(const std::string& attribute) const {
  auto it = attributes.find(attribute);
  return it == attributes.end() ? std::string() : it->second;
}

XmlDocument ReadXmlFile(const std::string& path) {
  XmlDocument document;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    document.error = "cannot open " + path;
    return document;
  }
  const std::string content((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());

  Builder builder;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &builder);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, CharacterData);
  if (XML_Parse(parser, content.data(), static_cast<int>(content.size()), XML_TRUE) ==
      XML_STATUS_OK) {
    document.root = std::move(builder.root);
  } else {
    document.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return document;
}
