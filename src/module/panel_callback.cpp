#include "module/panel_callback.h"

#include <cstring>
#include <new>

#include "module/aircraft_callback.h"
#include "module/ascii.h"
#include "module/properties.h"

uint32_t ScopePanelCallback::AnswerOne() {
  return 1;
}

void* ScopePanelCallback::CreateAircraftCallback(uint32_t) {
  // Each aircraft panel gets a callback, and with it a display, of its own.
  return ScopeAircraftCallback::Create();
}

bool ScopePanelCallback::KeywordToProperty(const char* keyword, int32_t* id) {
  if (keyword == nullptr || id == nullptr) return false;
  for (const PropertyKeyword& property : kPropertyKeywords) {
    if (EqualsIgnoringAsciiCase(keyword, property.keyword)) {
      *id = property.id;
      return true;
    }
  }
  return false;
}

bool ScopePanelCallback::PropertyToKeyword(int32_t id, char** keyword) {
  // The host passes the address of a pointer to its buffer; the pointer
  // itself stays as it is. Without a buffer there is nothing to write to.
  if (keyword == nullptr || *keyword == nullptr) return false;
  if (id < 0 || id >= static_cast<int32_t>(kPropertyKeywords.size())) return false;
  const char* text = kPropertyKeywords[static_cast<size_t>(id)].keyword;
  std::memcpy(*keyword, text, std::strlen(text) + 1);
  return true;
}

bool ScopePanelCallback::PropertyUnits(int32_t id, int32_t* unitCode) {
  if (unitCode == nullptr) return false;
  if (id < 0 || id >= static_cast<int32_t>(kPropertyKeywords.size())) {
    *unitCode = -1;
    return false;
  }
  *unitCode = kPropertyKeywords[static_cast<size_t>(id)].unitCode;
  return true;
}
