// The one definition of the stb image decoder and PNG writer.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/gdiplus/ImageCodec.h"

namespace {

// The decoder allocates a PNG's data buffer on the first data chunk that holds a byte, yet
// copies every chunk: an empty first chunk is copied, all none of it, to a null buffer,
// which memcpy leaves undefined even for no bytes. Every copy of the decoder comes here.
void* CopyBytes(void* target, const void* source, std::size_t count) {
  if (count == 0) return target;
  return std::memcpy(target, source, count);
}

// The largest block the decoder may ask for: eight bytes (sixteen-bit RGBA) for each
// pixel the budget allows. A PNG chunk's length is read before its bytes, so a file of a
// hundred bytes can claim a gigabyte of data and have the decoder grow its buffer to two
// before it finds the bytes missing; refused, the decoder fails as on any broken file.
constexpr std::size_t kLargestBlock = static_cast<std::size_t>(Gdiplus::ImageCodec::kPixelBudget) * 8;

void* AllocateBlock(std::size_t size) { return size > kLargestBlock ? nullptr : std::malloc(size); }

void* ReallocateBlock(void* block, std::size_t size) {
  return size > kLargestBlock ? nullptr : std::realloc(block, size);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define memcpy CopyBytes
#define STBI_MALLOC AllocateBlock
#define STBI_REALLOC ReallocateBlock
#define STBI_FREE std::free
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#undef memcpy
#pragma GCC diagnostic pop
