/*
 * Hands out zeroed memory: calloc below kMappedFrom, otherwise a private anonymous mapping marked
 * not to be inherited across fork. The size alone decides which path Free takes, so each block
 * must be freed with the size it was allocated with.
 */
#include "platform/base/core/PixelBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <utility>

namespace platform {

void* PixelBlock::Allocate(size_t bytes) {
  if (bytes == 0) return nullptr;
  if (bytes < kMappedFrom) return std::calloc(1, bytes);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // Anonymous mappings start zero-filled, matching the calloc path.
  if (block == MAP_FAILED) return nullptr;
  // Refused only where the kernel lacks it: the block then stays a plain one.
  madvise(block, bytes, MADV_DONTFORK);
  return block;
}

void PixelBlock::Free(void* block, size_t bytes) {
  if (!block) return;
  if (bytes < kMappedFrom) {
    std::free(block);
    return;
  }
  munmap(block, bytes);
}

// size_ stays 0 when allocation failed, so the destructor frees nothing.
PixelBlock::PixelBlock(size_t bytes) : data_(static_cast<uint8_t*>(Allocate(bytes))), size_(data_ ? bytes : 0) {}

PixelBlock::~PixelBlock() { Free(data_, size_); }

PixelBlock::PixelBlock(PixelBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBlock& PixelBlock::operator=(PixelBlock&& other) noexcept {
  if (this == &other) return *this;
  // The self check keeps a block from freeing the memory it is about to take.
  Free(data_, size_);
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

}  // namespace platform
