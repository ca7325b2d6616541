/*
 * Copies a class's registration into a WNDCLASSEXW and reads or writes its class extra bytes,
 * checking that each access lies inside the extra byte vector before copying.
 */
#include "platform/user/window/ClassRecord.h"

#include <cstring>

namespace platform::user {

void ClassRecord::FillInfo(WNDCLASSEXW* info) const {
  info->style = style;
  info->lpfnWndProc = proc;
  info->cbClsExtra = clsExtra;
  info->cbWndExtra = wndExtra;
  info->hInstance = reportedInstance;
  info->hIcon = icon;
  info->hCursor = cursor;
  info->hbrBackground = background;
  // An empty menu name is reported as null, not as an empty string.
  info->lpszMenuName = menuName.empty() ? nullptr : menuName.c_str();
  info->lpszClassName = name.c_str();
  info->hIconSm = iconSmall;
}

namespace {

// True when offset through offset + size fits in extent, e.g. offset 4, size 4, extent 8 passes
// and offset 6 fails; a negative offset fails before the cast could turn it into a huge value.
bool Inside(int offset, size_t size, size_t extent) { return offset >= 0 && size_t(offset) + size <= extent; }

}  // namespace

bool ClassRecord::ReadExtra(int offset, size_t size, LONG_PTR* value) const {
  if (!Inside(offset, size, extra.size())) return false;
  // A LONG-sized slot is read through a LONG, so its value is sign-extended into the LONG_PTR.
  if (size == sizeof(LONG)) {
    LONG small;
    std::memcpy(&small, &extra[size_t(offset)], sizeof(small));
    *value = small;
    return true;
  }
  std::memcpy(value, &extra[size_t(offset)], sizeof(LONG_PTR));
  return true;
}

bool ClassRecord::WriteExtra(int offset, size_t size, LONG_PTR value) {
  if (!Inside(offset, size, extra.size())) return false;
  if (size == sizeof(LONG)) {
    // For a LONG-sized slot only the low LONG of the value is stored.
    const LONG small = LONG(value);
    std::memcpy(&extra[size_t(offset)], &small, sizeof(small));
    return true;
  }
  std::memcpy(&extra[size_t(offset)], &value, sizeof(LONG_PTR));
  return true;
}

}  // namespace platform::user
