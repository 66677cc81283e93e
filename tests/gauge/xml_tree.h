// A whole XML file read into a tree of elements, for checks on its content.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // character data directly inside, entities resolved
  std::vector<std::unique_ptr<XmlElement>> children;

  // Every element below this one with the given name, in document order.
  std::vector<const XmlElement*> Descendants(const std::string& elementName) const;
  // The attribute's value, or an empty text.
  std::string Attribute(const std::string& attribute) const;
};

struct XmlDocument {
  std::unique_ptr<XmlElement> root;  // null when the file was not well-formed
  std::string error;                 // the parser's message with the line
};

XmlDocument ReadXmlFile(const std::string& path);
