#pragma once
// Memory for a large picture that lives long (a window's image, an off-screen bitmap, the
// display's kept copy), zeroed, in a mapping of its own that a forked child does not
// inherit. The web engine forks its helper processes while the windows paint, and a fork
// makes every page of the parent copy-on-write: each page of a picture written after it
// faulted, and was copied while the child still held it. A child that only executes
// another program never reads the pictures. Small blocks come from the heap.
#include <cstddef>
#include <cstdint>

namespace platform {

class PixelBlock {
 public:
  // From this size on a block is a mapping of its own.
  static constexpr size_t kMappedFrom = 256 * 1024;

  PixelBlock() = default;
  // Empty when there is no memory for it.
  explicit PixelBlock(size_t bytes);
  ~PixelBlock();
  PixelBlock(PixelBlock&& other) noexcept;
  PixelBlock& operator=(PixelBlock&& other) noexcept;
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

  // The same memory without an owner: null when there is none; Free takes the size asked.
  static void* Allocate(size_t bytes);
  static void Free(void* block, size_t bytes);

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
