// The count behind AddReference and Release of every callback object: 1 at
// creation, the reference handed to the host.
#pragma once

#include <cstdint>

class ReferenceCount {
 public:
  uint32_t Add() { return ++count_; }
  // The new count; the owner deletes itself when it is 0.
  uint32_t Drop() { return --count_; }
  uint32_t Count() const { return count_; }

 private:
  uint32_t count_ = 1;
};
