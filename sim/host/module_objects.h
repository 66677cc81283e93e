// The host's handles on the module's callback objects. Every operation goes
// through the slot number of the object's table, with the boundary's types,
// exactly as the simulator calls it. Handles do not own references: the host
// adds and releases them explicitly, in whatever order it chooses.
#pragma once

#include <cstdint>

#include "slot_call.h"

namespace sim {

class ModuleObject {
 public:
  explicit ModuleObject(void* object = nullptr) : object_(object) {}
  void* Raw() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  uint32_t AddReference() { return CallSlot<uint32_t>(object_, 0); }
  uint32_t Release() { return CallSlot<uint32_t>(object_, 1); }

 protected:
  void* object_;
};

class DrawableHandle : public ModuleObject {
 public:
  using ModuleObject::ModuleObject;
  uint32_t AnswerOne() { return CallSlot<uint32_t>(object_, 2); }
  void Update() { CallSlot<void>(object_, 3); }
  void AcceptNotice(uint32_t notice) { CallSlot<void>(object_, 4, notice); }
  // parameters: the host's DrawParameters object; dc: the element's context.
  bool Draw(void* parameters, int32_t width, int32_t height, void* dc) {
    return CallSlot<bool>(object_, 5, parameters, width, height, dc, uint32_t{0});
  }
  bool RefuseRequest() { return CallSlot<bool>(object_, 6, 0u, 0u, 0u, 0u); }
  bool RefuseQuery() { return CallSlot<bool>(object_, 7, 0u); }
};

class GaugeCallbackHandle : public ModuleObject {
 public:
  using ModuleObject::ModuleObject;
  void* QueryByName(const char* name) { return CallSlot<void*>(object_, 2, name); }
  void Update() { CallSlot<void>(object_, 3); }
  bool GetTextProperty(int32_t id, const char** text) {
    return CallSlot<bool>(object_, 4, id, text);
  }
  bool GetNumberProperty(int32_t id, double* value) {
    return CallSlot<bool>(object_, 5, id, value);
  }
  bool SetTextProperty(int32_t id, const char* text) {
    return CallSlot<bool>(object_, 6, id, text);
  }
  bool SetNumberProperty(int32_t id, double value) {
    return CallSlot<bool>(object_, 7, id, value);
  }
  // parameters: the host's CreationParameters object, or null.
  DrawableHandle CreateDrawable(int32_t elementId, void* parameters) {
    return DrawableHandle(CallSlot<void*>(object_, 8, elementId, parameters));
  }
};

class AircraftCallbackHandle : public ModuleObject {
 public:
  using ModuleObject::ModuleObject;
  void* QueryByName(const char* name) { return CallSlot<void*>(object_, 2, name); }
  GaugeCallbackHandle CreateGaugeCallback() {
    return GaugeCallbackHandle(CallSlot<void*>(object_, 3));
  }
  void Update() { CallSlot<void>(object_, 4); }
};

class PanelCallbackHandle : public ModuleObject {
 public:
  using ModuleObject::ModuleObject;
  void* QueryByName(const char* name) { return CallSlot<void*>(object_, 2, name); }
  uint32_t AnswerOne() { return CallSlot<uint32_t>(object_, 3); }
  AircraftCallbackHandle CreateAircraftCallback(uint32_t value = 0) {
    return AircraftCallbackHandle(CallSlot<void*>(object_, 4, value));
  }
  bool KeywordToProperty(const char* keyword, int32_t* id) {
    return CallSlot<bool>(object_, 5, keyword, id);
  }
  bool PropertyToKeyword(int32_t id, char** keyword) {
    return CallSlot<bool>(object_, 6, id, keyword);
  }
  bool PropertyUnits(int32_t id, int32_t* unitCode) {
    return CallSlot<bool>(object_, 7, id, unitCode);
  }
};

}  // namespace sim
