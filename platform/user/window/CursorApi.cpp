// System cursors and icons as fixed handles.
#include "platform/user/window/Cursor.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;
namespace backend = platform::backend;

namespace {

// Pairs a system cursor resource number with the shape the backend draws for it.
struct SystemCursor {
  WORD id;
  backend::CursorShape shape;
};

const SystemCursor kCursors[] = {
    {32512, backend::CursorShape::Arrow},    {32513, backend::CursorShape::IBeam},
    {32514, backend::CursorShape::Wait},     {32515, backend::CursorShape::Cross},
    {32516, backend::CursorShape::UpArrow},  {32642, backend::CursorShape::SizeNWSE},
    {32643, backend::CursorShape::SizeNESW}, {32644, backend::CursorShape::SizeWE},
    {32645, backend::CursorShape::SizeNS},   {32646, backend::CursorShape::SizeAll},
    {32648, backend::CursorShape::No},       {32649, backend::CursorShape::Hand},
    {32650, backend::CursorShape::AppStarting}, {32651, backend::CursorShape::Help},
};

// A cursor handle is kCursorBase plus its resource number and an icon handle kIconBase plus its
// number, so a handle decodes by subtraction without any table of live handles.
const uintptr_t kCursorBase = 0x30000;
const uintptr_t kIconBase = 0x31000;

}  // namespace

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  // Only integer names with no module are system cursors; IDC_HAND (32649) gives the handle
  // kCursorBase + 32649.
  if (hInstance || !IS_INTRESOURCE(lpCursorName)) return nullptr;
  const WORD id = WORD(uintptr_t(lpCursorName));
  for (const SystemCursor& c : kCursors) {
    if (c.id == id) return HCURSOR(kCursorBase + id);
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR previous;
  backend::CursorShape shape = backend::CursorShape::Hidden;
  // The subtraction wraps for handles below kCursorBase, so the loop also requires the handle to
  // be at least the base before matching an id.
  const WORD id = WORD(uintptr_t(hCursor) - kCursorBase);
  for (const SystemCursor& c : kCursors) {
    if (hCursor && uintptr_t(hCursor) >= kCursorBase && c.id == id) shape = c.shape;
  }
  // A non-null handle that matches no system cursor is drawn as an arrow; only null hides the
  // pointer.
  if (hCursor && shape == backend::CursorShape::Hidden) shape = backend::CursorShape::Arrow;
  {
    Guard guard = UserLock::Acquire();
    previous = DesktopState::Instance().currentCursor;
    DesktopState::Instance().currentCursor = hCursor;
  }
  // The backend is told after the lock is released.
  if (backend::Backend* b = ActiveBackend()) b->SetCursorShape(shape);
  return previous;
}

HCURSOR GetCursor() {
  Guard guard = UserLock::Acquire();
  return DesktopState::Instance().currentCursor;
}

int ShowCursor(BOOL bShow) {
  // The count is process-wide, starts at zero and is only returned; it does not change what the
  // backend shows.
  static int counter = 0;
  Guard guard = UserLock::Acquire();
  counter += bShow ? 1 : -1;
  return counter;
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  // With a module the icon comes from its resources, shared and at the system icon size, so
  // repeated loads of one name return one handle.
  if (hInstance) return HICON(LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  if (!IS_INTRESOURCE(lpIconName)) return nullptr;
  const WORD id = WORD(uintptr_t(lpIconName));
  // Only the system icon numbers 32512 through 32518 give a handle.
  if (id < 32512 || id > 32518) return nullptr;
  return HICON(kIconBase + id);
}
