#pragma once
// A vector's allocator for large pictures: their memory is a PixelBlock's, so a forked
// child does not inherit it and writing it after a fork does not fault (see PixelBlock).
#include <cstddef>
#include <new>

#include "platform/base/core/PixelBlock.h"

namespace platform {

template <typename T>
class PixelAllocator {
 public:
  using value_type = T;

  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}  // NOLINT: converting, as allocators are

  T* allocate(size_t count) {
    void* block = PixelBlock::Allocate(count * sizeof(T));
    if (!block && count > 0) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t count) { PixelBlock::Free(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const PixelAllocator<U>&) const {
    return false;
  }
};

}  // namespace platform
