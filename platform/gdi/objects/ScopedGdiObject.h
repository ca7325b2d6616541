#pragma once
// A pen, brush, font, bitmap or region owned by a scope or an object: deleted once, by
// whichever ScopedGdiObject holds it last. `T` is the handle's own type (HBITMAP, HFONT,
// HRGN, ...), so the owner hands out the type the drawing calls take.
#include <utility>

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

template <typename T>
class ScopedGdiObject {
 public:
  ScopedGdiObject() = default;
  // Takes ownership; a null handle is an empty owner.
  explicit ScopedGdiObject(T object) : object_(object) {}
  ~ScopedGdiObject() { Reset(); }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
  ScopedGdiObject(ScopedGdiObject&& other) noexcept : object_(other.Release()) {}
  ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  T Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Deletes the object held, if any, and takes `object` in its place.
  void Reset(T object = nullptr) {
    const T old = std::exchange(object_, object);
    if (old != nullptr && old != object) ::DeleteObject(old);
  }
  // Gives the object up undeleted to the caller.
  T Release() { return std::exchange(object_, nullptr); }

 private:
  T object_ = nullptr;
};

}  // namespace platform::gdi
