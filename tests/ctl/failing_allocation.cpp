#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace failing_allocation {

namespace {

thread_local bool armed = false;
thread_local bool failPersistently = false;
thread_local std::size_t counted = 0;
thread_local std::size_t failAtCount = 0;

bool ShouldFail() {
  if (!armed) return false;
  ++counted;
  if (failAtCount == 0) return false;
  return counted == failAtCount || (failPersistently && counted > failAtCount);
}

void* Allocate(std::size_t size) {
  if (ShouldFail()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void Arm(std::size_t failAt, bool persistent) {
  counted = 0;
  failAtCount = failAt;
  failPersistently = persistent;
  armed = true;
}

std::size_t Disarm() {
  armed = false;
  return counted;
}

}  // namespace failing_allocation

// The replaceable forms that the others (nothrow, sized delete) fall back on; aligned forms are
// left to the library, which pairs them with its own.
void* operator new(std::size_t size) {
  return failing_allocation::Allocate(size);
}
void* operator new[](std::size_t size) {
  return failing_allocation::Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
