// The host's traffic service as the module sees it. FindCallback answers
// the registered object; its QueryByName answers the ITrafficInfo interface.
// Neither adds a reference. Only the slots with names are called.
#pragma once

#include <cstdint>

#include "calling_convention.h"

class TrafficServiceObject {
 public:
  virtual void VELMARA_THISCALL NeverCalled0() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled1() = 0;  // never called
  // 2: the interface of that name, or null.
  virtual void* VELMARA_THISCALL QueryByName(const char* name) = 0;
};

class ITrafficInfo {
 public:
  virtual void VELMARA_THISCALL NeverCalled0() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled1() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled2() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled3() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled4() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled5() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled6() = 0;  // never called
  virtual void VELMARA_THISCALL NeverCalled7() = 0;  // never called
  // 8: identifier of a simulation variable by name.
  virtual uint32_t VELMARA_THISCALL VariableId(const char* name) = 0;
  // 9: identifier of a unit by name.
  virtual uint32_t VELMARA_THISCALL UnitId(const char* name) = 0;
  // 10: writes up to maxCount ids of objects within the radius of the user's
  // aircraft; answers how many it wrote.
  virtual uint32_t VELMARA_THISCALL ObjectsInRadius(double radiusMetres, uint32_t maxCount,
                                                    uint32_t* ids) = 0;
  virtual void VELMARA_THISCALL NeverCalled11() = 0;  // never called
  // 12: one numeric variable of one object, in a unit; `zero` is always 0.
  virtual bool VELMARA_THISCALL NumberVariable(uint32_t object, uint32_t variable, uint32_t unit,
                                               double* value, int32_t zero) = 0;
  // 13: one text variable of one object into a buffer of `size` bytes.
  virtual bool VELMARA_THISCALL TextVariable(uint32_t object, uint32_t variable, char* buffer,
                                             uint32_t size, int32_t zero) = 0;
  virtual void VELMARA_THISCALL NeverCalled14() = 0;  // never called
  // 15: 0 in the full mode, non-zero in the limited mode.
  virtual int32_t VELMARA_THISCALL Mode() = 0;
  // 16: the object's name, zero-terminated, or null.
  virtual const char* VELMARA_THISCALL ObjectName(uint32_t object) = 0;
};
