// The one definition of the stb image decoder and PNG writer.
#include <cstddef>
#include <cstring>

namespace {

// The decoder allocates a PNG's data buffer on the first data chunk that holds a byte, yet
// copies every chunk: an empty first chunk is copied, all none of it, to a null buffer,
// which memcpy leaves undefined even for no bytes. Every copy of the decoder comes here.
void* CopyBytes(void* target, const void* source, std::size_t count) {
  if (count == 0) return target;
  return std::memcpy(target, source, count);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define memcpy CopyBytes
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#undef memcpy
#pragma GCC diagnostic pop
