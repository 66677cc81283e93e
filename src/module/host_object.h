// The part that every callback object shares: its reference count and its
// answer to a query by name.
//
// HostObject<Derived, Interface> implements the interface's AddReference and
// Release, and QueryByName where the interface has that slot. It declares
// no virtual function of its own, so it adds no slot: each member below
// overrides the interface's slot of the same signature, and where the
// interface has none (a drawable is never queried) it stays an ordinary
// member that the host cannot reach. The count starts at 1, the reference
// handed to the host; the last Release deletes the object as Derived,
// whose destructor is private and not virtual.
#pragma once

#include <cstdint>

#include "calling_convention.h"
#include "module/ascii.h"
#include "module/properties.h"

template <typename Derived, typename Interface>
class HostObject : public Interface {
 public:
  // Written without `override`: that keyword would make QueryByName an
  // error for interfaces without the slot, and marking only some members
  // would draw the compilers' warning about inconsistent marking. A
  // signature that drifted from the interface's still fails to build, as
  // Derived would stay abstract.
  uint32_t VELMARA_THISCALL AddReference() { return ++referenceCount_; }

  // The new count; at 0 the object is gone.
  uint32_t VELMARA_THISCALL Release() {
    const uint32_t count = --referenceCount_;
    if (count == 0) delete static_cast<Derived*>(this);
    return count;
  }

  // The object itself for the callback's name in any ASCII case, else null.
  void* VELMARA_THISCALL QueryByName(const char* name) {
    if (name == nullptr || !EqualsIgnoringAsciiCase(name, kCallbackName)) return nullptr;
    return this;
  }

 protected:
  HostObject() = default;
  ~HostObject() = default;

 private:
  uint32_t referenceCount_ = 1;
};
