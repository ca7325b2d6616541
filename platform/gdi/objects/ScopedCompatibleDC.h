#pragma once
// A memory DC owned by a scope or an object: deleted once, by whichever
// ScopedCompatibleDC holds it last.
#include "platform/gdi/Gdi.h"

namespace platform::gdi {

class ScopedCompatibleDC {
 public:
  // No DC.
  ScopedCompatibleDC() = default;
  // A memory DC compatible with `dc` (the screen for null); empty when it cannot be made.
  explicit ScopedCompatibleDC(HDC dc);
  ~ScopedCompatibleDC();
  ScopedCompatibleDC(const ScopedCompatibleDC&) = delete;
  ScopedCompatibleDC& operator=(const ScopedCompatibleDC&) = delete;
  ScopedCompatibleDC(ScopedCompatibleDC&& other) noexcept;
  ScopedCompatibleDC& operator=(ScopedCompatibleDC&& other) noexcept;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Deletes the DC now; the owner is empty afterwards.
  void Reset();

 private:
  HDC dc_ = nullptr;
};

}  // namespace platform::gdi
