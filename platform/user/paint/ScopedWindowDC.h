#pragma once
// A window's DC (or the screen's) taken with GetDC for a scope or an object's life and
// given back with ReleaseDC once, by whichever ScopedWindowDC holds it last.
#include "platform/user/window/Paint.h"

namespace platform::user {

class ScopedWindowDC {
 public:
  // No DC.
  ScopedWindowDC() = default;
  // The DC of `window`, or of the screen for null; empty when there is none.
  explicit ScopedWindowDC(HWND window);
  ~ScopedWindowDC();
  ScopedWindowDC(const ScopedWindowDC&) = delete;
  ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
  ScopedWindowDC(ScopedWindowDC&& other) noexcept;
  ScopedWindowDC& operator=(ScopedWindowDC&& other) noexcept;

  HDC Get() const { return dc_; }
  HWND Window() const { return window_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Gives the DC back now; the owner is empty afterwards.
  void Reset();

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace platform::user
