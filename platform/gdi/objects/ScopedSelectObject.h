#pragma once
// An object selected into a DC for a scope: whatever the DC held before is selected back
// when the scope ends, on every return path.
#include "platform/gdi/Gdi.h"

namespace platform::gdi {

class ScopedSelectObject {
 public:
  // Selects `object` into `dc`. A null object or one the DC refuses selects nothing, and
  // then there is nothing to restore.
  ScopedSelectObject(HDC dc, HGDIOBJ object);
  ~ScopedSelectObject();
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
  ScopedSelectObject(ScopedSelectObject&& other) noexcept;
  ScopedSelectObject& operator=(ScopedSelectObject&&) = delete;

  // What the DC held before; null when nothing was selected.
  HGDIOBJ Previous() const { return previous_; }
  // Selects the earlier object back now rather than at the end of the scope.
  void Restore();

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace platform::gdi
