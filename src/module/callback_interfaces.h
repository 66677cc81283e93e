// The module's four objects as the host sees them: virtual operations in slot
// order, which is the contract with the host. No virtual destructor, no
// overloads, single inheritance; lifetime is AddReference and Release, with
// a count of 1 (the host's reference) at creation.
#pragma once

#include <cstdint>

#include "calling_convention.h"
#include "host/element_parameters.h"
#include "windows_api.h"

// Registered under "VELMARA"; one for the module.
class IPanelCallback {
 public:
  virtual uint32_t VELMARA_THISCALL AddReference() = 0;                // 0: new count
  virtual uint32_t VELMARA_THISCALL Release() = 0;                     // 1: new count
  virtual void* VELMARA_THISCALL QueryByName(const char* name) = 0;    // 2: self or null
  virtual uint32_t VELMARA_THISCALL AnswerOne() = 0;                   // 3: 1
  virtual void* VELMARA_THISCALL CreateAircraftCallback(uint32_t) = 0;  // 4: new or null
  // 5: id of a property keyword, written only on a match.
  virtual bool VELMARA_THISCALL KeywordToProperty(const char* keyword, int32_t* id) = 0;
  // 6: copies the keyword of `id` into the buffer *keyword points at.
  virtual bool VELMARA_THISCALL PropertyToKeyword(int32_t id, char** keyword) = 0;
  // 7: unit code of a property.
  virtual bool VELMARA_THISCALL PropertyUnits(int32_t id, int32_t* unitCode) = 0;
};

// One per aircraft panel; owns the aircraft's scope display.
class IAircraftCallback {
 public:
  virtual uint32_t VELMARA_THISCALL AddReference() = 0;              // 0
  virtual uint32_t VELMARA_THISCALL Release() = 0;                   // 1
  virtual void* VELMARA_THISCALL QueryByName(const char* name) = 0;  // 2: self or null
  virtual void* VELMARA_THISCALL CreateGaugeCallback() = 0;          // 3: new or null
  virtual void VELMARA_THISCALL Update() = 0;                        // 4: does nothing
};

// One per gauge; carries "floatval" and "stringval" and creates elements.
class IGaugeCallback {
 public:
  virtual uint32_t VELMARA_THISCALL AddReference() = 0;              // 0
  virtual uint32_t VELMARA_THISCALL Release() = 0;                   // 1
  virtual void* VELMARA_THISCALL QueryByName(const char* name) = 0;  // 2: self or null
  virtual void VELMARA_THISCALL Update() = 0;                        // 3: counts in floatval
  // 4: address of the text of property 1, valid until the next set.
  virtual bool VELMARA_THISCALL GetTextProperty(int32_t id, const char** text) = 0;
  virtual bool VELMARA_THISCALL GetNumberProperty(int32_t id, double* value) = 0;  // 5
  virtual bool VELMARA_THISCALL SetTextProperty(int32_t id, const char* text) = 0;  // 6
  virtual bool VELMARA_THISCALL SetNumberProperty(int32_t id, double value) = 0;    // 7
  // 8: declares the eight drawing parameters and answers a new element.
  virtual void* VELMARA_THISCALL CreateDrawable(int32_t elementId,
                                                CreationParameters* parameters) = 0;
};

// One per custom-drawn element.
class IDrawable {
 public:
  virtual uint32_t VELMARA_THISCALL AddReference() = 0;     // 0
  virtual uint32_t VELMARA_THISCALL Release() = 0;          // 1
  virtual uint32_t VELMARA_THISCALL AnswerOne() = 0;        // 2: 1
  virtual void VELMARA_THISCALL Update() = 0;               // 3: does nothing
  virtual void VELMARA_THISCALL AcceptNotice(uint32_t) = 0;  // 4: ignored
  // 5: draws one frame into the device context; always true.
  virtual bool VELMARA_THISCALL Draw(DrawParameters* parameters, int32_t width, int32_t height,
                                     HDC dc, uint32_t) = 0;
  virtual bool VELMARA_THISCALL RefuseRequest(uint32_t, uint32_t, uint32_t, uint32_t) = 0;  // 6
  virtual bool VELMARA_THISCALL RefuseQuery(uint32_t) = 0;  // 7: false
};
