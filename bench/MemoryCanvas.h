#pragma once
// A window's picture for the benchmarks that paint: a top-down 32-bit bitmap of the given
// size selected into a memory DC, freed with the canvas.
#include "platform/win32.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/render/CSkinRenderer.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) : all_{0, 0, width, height} {
    dc_ = ::CreateCompatibleDC(nullptr);
    LPBYTE bits = nullptr;
    bitmap_ = SkinUI::CSkinRenderer::Create32BitDIB(dc_, width, height, &bits);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~MemoryCanvas() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC Dc() const { return dc_; }
  // White, then the control tree over the whole picture.
  void Paint(SkinUI::CControlUI* root) {
    SkinUI::CSkinRenderer::DrawColor(dc_, all_, 0xFFFFFFFF);
    root->Paint(dc_, all_);
  }

 private:
  const RECT all_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};
