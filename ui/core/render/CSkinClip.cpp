/*
 * Restores the saved clip on destruction, but only for a guard the renderer filled.
 */
#include "ui/core/render/CSkinClip.h"

namespace SkinUI {

CSkinClip::CSkinClip() : rcItem{0, 0, 0, 0}, hDC(nullptr) {}

CSkinClip::~CSkinClip() {
  if (hDC != nullptr && hOldRgn) ::SelectClipRgn(hDC, hOldRgn.Get());
}

}  // namespace SkinUI
