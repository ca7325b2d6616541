/*
 * Holds the process's clipboard as a map from format to global memory block under one mutex, and
 * backs the Win32 calls at the end. A thread must Open before Empty, Set or Get take effect. Close
 * releases the clipboard and, if anything changed, offers the current Unicode text to the desktop
 * clipboard when the backend provides one. Asking for or about Unicode text first pulls in text
 * another program holds, which replaces every block held here.
 */
#include "platform/user/input/ClipboardStore.h"

#include <cwchar>

#include "platform/backend/DesktopClipboard.h"
#include "platform/base/core/Error.h"
#include "platform/base/core/GlobalMemory.h"
#include "platform/base/process/Module.h"
#include "platform/user/input/Clipboard.h"
#include "platform/user/window/WindowHelpers.h"

namespace platform::user {
namespace {

// Null when there is no backend or it is not a DesktopClipboard, and every sharing step is then
// skipped.
backend::DesktopClipboard* SharedClipboard() { return dynamic_cast<backend::DesktopClipboard*>(ActiveBackend()); }

HANDLE BlockOf(const std::wstring& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  auto* bytes = static_cast<WCHAR*>(GlobalLock(block));
  if (!bytes) return block;
  std::wmemcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

std::wstring TextOf(HANDLE block) {
  const auto* bytes = static_cast<const WCHAR*>(GlobalLock(block));
  if (!bytes) return std::wstring();
  // The length is bounded by the block's size, so text without a terminator stops at the block's
  // end.
  std::wstring text(bytes, wcsnlen(bytes, GlobalSize(block) / sizeof(WCHAR)));
  GlobalUnlock(block);
  return text;
}

}  // namespace

ClipboardStore& ClipboardStore::Instance() {
  static auto* store = new ClipboardStore;
  return *store;
}

// Called with the mutex held. An openerThread_ of 0 means nobody has the clipboard open.
bool ClipboardStore::OpenedHere() const { return openerThread_ != 0 && openerThread_ == GetCurrentThreadId(); }

bool ClipboardStore::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The opening thread may open again; any other thread is refused until Close.
  if (openerThread_ != 0 && !OpenedHere()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  openerThread_ = GetCurrentThreadId();
  return true;
}

bool ClipboardStore::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!OpenedHere()) return false;
  openerThread_ = 0;
  // Nothing is offered when neither Empty nor Set ran while the clipboard was open.
  if (!changed_) return true;
  changed_ = false;
  auto text = blocks_.find(CF_UNICODETEXT);
  if (backend::DesktopClipboard* shared = SharedClipboard()) {
    // An empty string is offered when no Unicode text was set.
    shared->OfferText(text == blocks_.end() ? std::wstring() : TextOf(text->second));
  }
  return true;
}

bool ClipboardStore::Empty() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!OpenedHere()) return false;
  FreeAll();
  changed_ = true;
  return true;
}

HANDLE ClipboardStore::Set(UINT format, HANDLE block) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!OpenedHere() || !block) return nullptr;
  auto it = blocks_.find(format);
  // Setting the same block again keeps it. A different block for the format frees the old one,
  // because the clipboard owns what it holds.
  if (it != blocks_.end() && it->second != block) GlobalFree(it->second);
  blocks_[format] = block;
  changed_ = true;
  return block;
}

HANDLE ClipboardStore::Get(UINT format) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!OpenedHere()) return nullptr;
  // Foreign text, when ReadForeignText finds some, replaces every format held here, not only text.
  if (format == CF_UNICODETEXT) TakeForeignText();
  auto it = blocks_.find(format);
  return it == blocks_.end() ? nullptr : it->second;
}

bool ClipboardStore::Available(UINT format) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Unlike Get, this works without the clipboard being open.
  if (format == CF_UNICODETEXT) TakeForeignText();
  return blocks_.count(format) != 0;
}

void ClipboardStore::FreeAll() {
  // Called by Empty and TakeForeignText with the mutex held.
  for (auto& entry : blocks_) GlobalFree(entry.second);
  blocks_.clear();
}

bool ClipboardStore::TakeForeignText() {
  backend::DesktopClipboard* shared = SharedClipboard();
  std::wstring text;
  if (!shared || !shared->ReadForeignText(&text)) return false;
  FreeAll();
  // Empty foreign text leaves no Unicode block, so the format then reads as unavailable.
  if (!text.empty()) blocks_[CF_UNICODETEXT] = BlockOf(text);
  return true;
}

}  // namespace platform::user

using platform::user::ClipboardStore;

// hWndNewOwner is not used, because ownership is tracked by thread.
BOOL OpenClipboard(HWND hWndNewOwner) { return ClipboardStore::Instance().Open() ? TRUE : FALSE; }

BOOL CloseClipboard() { return ClipboardStore::Instance().Close() ? TRUE : FALSE; }

BOOL EmptyClipboard() { return ClipboardStore::Instance().Empty() ? TRUE : FALSE; }

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) { return ClipboardStore::Instance().Set(uFormat, hMem); }

HANDLE GetClipboardData(UINT uFormat) { return ClipboardStore::Instance().Get(uFormat); }

BOOL IsClipboardFormatAvailable(UINT format) { return ClipboardStore::Instance().Available(format) ? TRUE : FALSE; }
