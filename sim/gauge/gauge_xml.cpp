#include "gauge/gauge_xml.h"

#include <expat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/file_paths.h"

namespace sim {

namespace {

struct ReadState {
  XML_Parser parser = nullptr;
  GaugeDiagnostics* diagnostics = nullptr;
  std::unique_ptr<XmlNode> root;
  std::vector<XmlNode*> open;
  size_t elements = 0;
  bool failed = false;
};

SourcePlace Here(XML_Parser parser) {
  return SourcePlace{static_cast<int32_t>(XML_GetCurrentLineNumber(parser)),
                     static_cast<int32_t>(XML_GetCurrentColumnNumber(parser)) + 1};
}

void Refuse(ReadState& state, std::string message) {
  if (state.failed) return;
  state.failed = true;
  state.diagnostics->Error(Here(state.parser), std::move(message));
  XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
  ReadState& state = *static_cast<ReadState*>(data);
  if (state.failed) return;
  if (static_cast<int32_t>(state.open.size()) >= kDeepestGaugeNesting) {
    Refuse(state, "elements nested deeper than " + std::to_string(kDeepestGaugeNesting));
    return;
  }
  if (++state.elements > kMostGaugeElements) {
    Refuse(state, "more than " + std::to_string(kMostGaugeElements) + " elements");
    return;
  }
  auto node = std::make_unique<XmlNode>();
  node->name = name;
  node->place = Here(state.parser);
  for (size_t i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
    node->attributes.emplace_back(attributes[i], attributes[i + 1]);
  XmlNode* raw = node.get();
  if (state.open.empty()) {
    state.root = std::move(node);
  } else {
    state.open.back()->children.push_back(std::move(node));
  }
  state.open.push_back(raw);
}

void XMLCALL End(void* data, const XML_Char*) {
  ReadState& state = *static_cast<ReadState*>(data);
  if (!state.failed && !state.open.empty()) state.open.pop_back();
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
  ReadState& state = *static_cast<ReadState*>(data);
  if (state.failed || state.open.empty() || length <= 0) return;
  XmlNode& node = *state.open.back();
  if (node.text.empty()) node.textPlace = Here(state.parser);
  node.text.append(text, static_cast<size_t>(length));
}

// Entities of a document type would expand behind the reader's limits; no
// gauge needs one.
void XMLCALL Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Refuse(*static_cast<ReadState*>(data), "a gauge may not have a document type declaration");
}

}  // namespace

const std::string* XmlNode::Attribute(const char* attributeName) const {
  for (const auto& attribute : attributes) {
    if (attribute.first == attributeName) return &attribute.second;
  }
  return nullptr;
}

std::unique_ptr<XmlNode> ReadGaugeXml(const std::string& text, GaugeDiagnostics& diagnostics) {
  if (text.size() > kLargestGaugeFile) {
    diagnostics.Error(SourcePlace{1, 1}, "the file is larger than the limit of " +
                                             std::to_string(kLargestGaugeFile) + " bytes");
    return nullptr;
  }
  ReadState state;
  state.diagnostics = &diagnostics;
  state.parser = XML_ParserCreate(nullptr);
  if (state.parser == nullptr) {
    diagnostics.Error(SourcePlace{1, 1}, "no XML parser");
    return nullptr;
  }
  XML_SetUserData(state.parser, &state);
  XML_SetElementHandler(state.parser, Start, End);
  XML_SetCharacterDataHandler(state.parser, Characters);
  XML_SetStartDoctypeDeclHandler(state.parser, Doctype);
  const XML_Status status =
      XML_Parse(state.parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
  if (status != XML_STATUS_OK && !state.failed) {
    diagnostics.Error(Here(state.parser), std::string("malformed XML: ") +
                                              XML_ErrorString(XML_GetErrorCode(state.parser)));
    state.failed = true;
  }
  XML_ParserFree(state.parser);
  if (state.failed) return nullptr;
  return std::move(state.root);
}

bool ReadUpTo(std::FILE* file, size_t limit, std::string& text, bool& tooLarge) {
  text.clear();
  tooLarge = false;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (text.size() + got > limit) {
      tooLarge = true;
      return false;
    }
    text.append(buffer, got);
  }
  return std::ferror(file) == 0;
}

bool ReadGaugeFile(const std::string& path, std::string& text, GaugeDiagnostics& diagnostics) {
  std::string reason;
  std::FILE* file = OpenInputFile(path, reason);
  if (file == nullptr) {
    diagnostics.Error(SourcePlace{0, 0}, "cannot open the file: " + reason);
    return false;
  }
  bool tooLarge = false;
  const bool read = ReadUpTo(file, kLargestGaugeFile, text, tooLarge);
  std::fclose(file);
  if (tooLarge) {
    diagnostics.Error(SourcePlace{1, 1}, "the file is larger than the limit of " +
                                             std::to_string(kLargestGaugeFile) + " bytes");
  } else if (!read) {
    diagnostics.Error(SourcePlace{0, 0}, "cannot read the file: " + ErrnoReason(errno));
  }
  return read;
}

}  // namespace sim
