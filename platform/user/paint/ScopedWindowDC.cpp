/*
 * Holds one GetDC result with the window it came from. A move hands both handles over and empties
 * the source, and Reset releases the pair only while a DC is held, so each DC is released once.
 */
#include "platform/user/paint/ScopedWindowDC.h"

#include <utility>

namespace platform::user {

ScopedWindowDC::ScopedWindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}

ScopedWindowDC::~ScopedWindowDC() { Reset(); }

ScopedWindowDC::ScopedWindowDC(ScopedWindowDC&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}

ScopedWindowDC& ScopedWindowDC::operator=(ScopedWindowDC&& other) noexcept {
  // Without this check, a self-move would release the DC in Reset and then take back the nulls it
  // had just stored.
  if (this == &other) return *this;
  Reset();
  window_ = std::exchange(other.window_, nullptr);
  dc_ = std::exchange(other.dc_, nullptr);
  return *this;
}

void ScopedWindowDC::Reset() {
  if (dc_ == nullptr) return;
  ::ReleaseDC(std::exchange(window_, nullptr), std::exchange(dc_, nullptr));
}

}  // namespace platform::user
