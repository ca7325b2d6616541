/*
 * Remembers the object that SelectObject replaced and selects it back once. Restore clears it
 * first, so a second Restore, the destructor or a moved-from owner does nothing.
 */
#include "platform/gdi/objects/ScopedSelectObject.h"

#include <utility>

namespace platform::gdi {

ScopedSelectObject::ScopedSelectObject(HDC dc, HGDIOBJ object)
    : dc_(dc), previous_(object != nullptr ? ::SelectObject(dc, object) : nullptr) {}

ScopedSelectObject::~ScopedSelectObject() { Restore(); }

ScopedSelectObject::ScopedSelectObject(ScopedSelectObject&& other) noexcept
    : dc_(other.dc_), previous_(std::exchange(other.previous_, nullptr)) {}

void ScopedSelectObject::Restore() {
  if (previous_ == nullptr) return;
  ::SelectObject(dc_, std::exchange(previous_, nullptr));
}

}  // namespace platform::gdi
