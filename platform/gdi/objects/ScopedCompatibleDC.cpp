/*
 * Owns a single memory DC. A move hands the DC over and leaves the source empty, and Reset clears
 * the member before DeleteDC, so a DC is deleted at most once.
 */
#include "platform/gdi/objects/ScopedCompatibleDC.h"

#include <utility>

namespace platform::gdi {

ScopedCompatibleDC::ScopedCompatibleDC(HDC dc) : dc_(::CreateCompatibleDC(dc)) {}

ScopedCompatibleDC::~ScopedCompatibleDC() { Reset(); }

ScopedCompatibleDC::ScopedCompatibleDC(ScopedCompatibleDC&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)) {}

ScopedCompatibleDC& ScopedCompatibleDC::operator=(ScopedCompatibleDC&& other) noexcept {
  if (this == &other) return *this;
  // The DC held now is deleted before the other's DC is taken.
  Reset();
  dc_ = std::exchange(other.dc_, nullptr);
  return *this;
}

void ScopedCompatibleDC::Reset() {
  if (dc_ == nullptr) return;
  ::DeleteDC(std::exchange(dc_, nullptr));
}

}  // namespace platform::gdi
