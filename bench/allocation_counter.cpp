#include "allocation_counter.h"

#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace allocation_counter {
namespace {

thread_local bool counting = false;
thread_local Counts counts;

void* NewBytes(size_t size) {
  if (counting) ++counts.operatorNew;
  void* pointer = __libc_malloc(size == 0 ? 1 : size);
  if (pointer == nullptr) std::abort();
  return pointer;
}

void* NewAligned(size_t size, std::align_val_t alignment) {
  if (counting) ++counts.operatorNew;
  void* pointer = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
  if (pointer == nullptr) std::abort();
  return pointer;
}

}  // namespace

void Start() {
  counts = Counts{};
  counting = true;
}

Counts Stop() {
  counting = false;
  return counts;
}

}  // namespace allocation_counter

using allocation_counter::counting;
using allocation_counter::counts;

extern "C" {
void* malloc(size_t size) {
  if (counting) ++counts.malloc;
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  if (counting) ++counts.malloc;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  if (counting) ++counts.malloc;
  return __libc_realloc(pointer, size);
}
}

void* operator new(size_t size) {
  return allocation_counter::NewBytes(size);
}
void* operator new[](size_t size) {
  return allocation_counter::NewBytes(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++counts.operatorNew;
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++counts.operatorNew;
  return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t alignment) {
  return allocation_counter::NewAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return allocation_counter::NewAligned(size, alignment);
}
void operator delete(void* pointer) noexcept {
  free(pointer);
}
void operator delete[](void* pointer) noexcept {
  free(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
  free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
  free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
  free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
  free(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept {
  free(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept {
  free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  free(pointer);
}
