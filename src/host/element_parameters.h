// Host objects handed to the module when an element is created and drawn.
// Implemented by the host; the module calls only the slots named here. Slots
// before them exist in the host's table and are never called.
#pragma once

#include <cstdint>

#include "calling_convention.h"

// Type codes for DeclareParameter.
namespace ParameterType {
constexpr int32_t kBoolean = 1;
constexpr int32_t kNumber = 2;   // 64-bit float
constexpr int32_t kInteger = 3;  // 32-bit signed
}  // namespace ParameterType

// Handed to CreateDrawable: the element's parameters are declared through it.
class CreationParameters {
 public:
  virtual void VELMARA_THISCALL NeverCalled0() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled1() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled2() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled3() = 0;  // never called
  // 4: tells the host one parameter of the element; the result is not used.
  virtual bool VELMARA_THISCALL DeclareParameter(const char* name, int32_t id,
                                                 int32_t typeCode) = 0;
};

// Handed to Draw: the host writes the element's current value of parameter
// `id` into the variable and answers whether it had one.
class DrawParameters {
 public:
  virtual bool VELMARA_THISCALL ReadBool(int32_t id, bool* value) = 0;        // 0
  virtual bool VELMARA_THISCALL ReadInteger(int32_t id, int32_t* value) = 0;  // 1
  virtual bool VELMARA_THISCALL ReadNumber(int32_t id, double* value) = 0;    // 2
};
