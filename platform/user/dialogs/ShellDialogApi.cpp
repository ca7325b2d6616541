/*
 * Implements SHBrowseForFolderW, SHGetPathFromIDListW, GetOpenFileNameW, GetSaveFileNameW and
 * CommDlgExtendedError. Folder and open requests go first to ShellDialogScript when it is active,
 * then to NativeChooser, then to FolderChooserWindow or OpenFileWindow when NativeChooser::Run
 * returns false. Save requests go to NativeChooser only. The folder last chosen in is shared by
 * all threads under a mutex and becomes the next chooser's start. File-dialog failures set a
 * thread-local error that CommDlgExtendedError reads, and a successful file dialog clears it.
 */
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/user/dialogs/CommDlg.h"
#include "platform/user/dialogs/DialogModalLoop.h"
#include "platform/user/dialogs/FolderChooserWindow.h"
#include "platform/user/dialogs/NativeChooser.h"
#include "platform/user/dialogs/OpenFileWindow.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "platform/user/dialogs/ShellItemList.h"
#include "platform/user/dialogs/ShlObj.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/WindowHelpers.h"

namespace {

using platform::user::ChooserAnswer;
using platform::user::ChooserFilter;
using platform::user::ChooserRequest;
using platform::user::FolderAnswer;
using platform::user::NativeChooser;
using platform::user::FolderChooserCall;
using platform::user::FolderChooserWindow;
using platform::user::OpenFileAnswer;
using platform::user::OpenFileCall;
using platform::user::OpenFileWindow;
using platform::user::ShellDialogScript;
using platform::user::ShellItem;
using platform::user::ShellItemList;

// Copies with truncation, always terminated; `capacity` counts the terminator.
void CopyText(const std::wstring& text, LPWSTR buffer, size_t capacity) {
  // capacity must be at least 1, because 0 would wrap the subtraction. For example, 10 characters
  // into a capacity of 4 copies 3 and writes the zero at index 3.
  const size_t count = std::min(text.size(), capacity - 1);
  std::wmemcpy(buffer, text.c_str(), count);
  buffer[count] = L'\0';
}

// The bytes of HOME are taken as UTF-8, and an unset HOME gives the root.
std::wstring HomeFolder() {
  const char* home = std::getenv("HOME");
  return platform::codepage::Utf8ToWide(home != nullptr ? home : "/");
}

// Guards g_lastFolder, which choosers on any thread read through StartFolder and write through
// RememberFolderOf.
std::mutex g_lastFolderMutex;
// Empty until the first successful choice.
std::wstring g_lastFolder;

// With the error_code overload, a missing path or a refused lookup reads as "not a folder" instead
// of throwing.
bool IsFolder(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(platform::codepage::WideToUtf8(path)), error);
}

// Where a chooser starts: the folder the caller names, else the one last chosen in, else
// the user's home folder. A folder chosen in before and gone since (a stick pulled out, a
// folder deleted) is no place to start: the chooser would open on nothing.
std::wstring StartFolder(LPCWSTR named) {
  // A non-empty named folder is used as given, without checking that it exists.
  if (named != nullptr && *named != L'\0') return named;
  std::wstring last;
  {
    // Only the copy is made under the lock, so the file-system check below runs unlocked.
    std::lock_guard<std::mutex> lock(g_lastFolderMutex);
    last = g_lastFolder;
  }
  return !last.empty() && IsFolder(last) ? last : HomeFolder();
}

// Stores the folder a choice was made in: the path itself for a folder, or a file's parent. For
// example, "/home/u/a.txt" stores "/home/u", and "/a.txt" cuts at 0 and stores "/" rather than an
// empty string. A bare name with no separator is stored unchanged.
void RememberFolderOf(const std::wstring& path, bool isFolder) {
  const size_t cut = path.find_last_of(L"/\\");
  std::wstring folder = isFolder || cut == std::wstring::npos ? path : path.substr(0, cut == 0 ? 1 : cut);
  // An empty path leaves the remembered folder as it was.
  if (folder.empty()) return;
  std::lock_guard<std::mutex> lock(g_lastFolderMutex);
  g_lastFolder = std::move(folder);
}

// The window the desktop's chooser stands above. A caller that names no owner gets
// the window it is working in (its thread's active one, the shade while a page exports):
// a window manager keeps a transient above its owner, while an ownerless one opens
// wherever it sees fit, under the active shade for openbox. Nothing is disabled for it,
// as nothing would be on Windows.
unsigned long NativeOwner(HWND owner) {
  // If there is no backend or no asking window, the result is 0 and the chooser has no owner.
  platform::backend::Backend* backend = platform::user::ActiveBackend();
  HWND top = platform::user::DialogModalLoop::AskingTop(owner);
  return backend && top ? backend->NativeWindow(top) : 0;
}

std::vector<ChooserFilter> ChooserFilters(const std::vector<std::wstring>& parts) {
  std::vector<ChooserFilter> filters;
  // Pairs the flat description/pattern list and drops an unpaired trailing description. For
  // example, five parts give two filters.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back(ChooserFilter{parts[i], parts[i + 1]});
  return filters;
}

// Tries the script, then the native chooser, then the in-process window. A default-constructed
// FolderAnswer is a cancel.
FolderAnswer AskForFolder(const BROWSEINFOW& info) {
  FolderChooserCall call;
  call.owner = info.hwndOwner;
  call.title = info.lpszTitle != nullptr ? info.lpszTitle : L"";
  call.flags = info.ulFlags;
  ShellDialogScript& script = ShellDialogScript::Instance();
  if (script.Active()) return script.AnswerFolder(call);
  ShellItem root;
  // pidlRoot counts only when it is a list made by ShellItemList and names a file-system folder.
  // Otherwise the chooser starts at the usual start folder, and the window's root is "/".
  const bool rooted = ShellItemList::Read(info.pidlRoot, &root) && root.fileSystem;
  const std::wstring start = rooted ? root.text : StartFolder(nullptr);
  ChooserRequest request;
  request.kind = ChooserRequest::Kind::Folder;
  request.owner = NativeOwner(info.hwndOwner);
  request.title = call.title;
  request.folder = start;
  ChooserAnswer chosen;
  // A false return means no native chooser answered, so control falls through to the window. A
  // true return with a cancel or no paths ends the request here.
  if (NativeChooser::Run(request, info.hwndOwner, &chosen)) {
    if (chosen.cancelled || chosen.paths.empty()) return FolderAnswer{};
    RememberFolderOf(chosen.paths.front(), true);
    return FolderAnswer{false, ShellItem{true, chosen.paths.front()}};
  }
  // The window's root is pidlRoot's folder when there is one, else "/". It opens on start.
  FolderChooserWindow window(call.title, rooted ? root.text : L"/", start);
  if (!window.Run(info.hwndOwner)) return FolderAnswer{};
  RememberFolderOf(window.Chosen(), true);
  return FolderAnswer{false, ShellItem{true, window.Chosen()}};
}

// Kept per thread so one thread's dialog failure does not change the error another thread reads.
thread_local DWORD t_dialogError = 0;

// Records the error for CommDlgExtendedError and returns FALSE, so callers can return the result
// directly. Error 0 marks a plain cancel.
BOOL DialogFailed(DWORD error) {
  t_dialogError = error;
  return FALSE;
}

// The filter's strings up to the empty one that ends it.
std::vector<std::wstring> FilterParts(LPCWSTR filter) {
  std::vector<std::wstring> parts;
  // The parts are zero-terminated strings laid end to end, so stepping by the last part's length
  // plus one reaches the next. An empty string or a null filter stops the loop. For example,
  // "Images\0*.png\0\0" gives two parts.
  for (LPCWSTR part = filter; part != nullptr && *part != L'\0'; part += parts.back().size() + 1) {
    parts.push_back(part);
  }
  return parts;
}

OpenFileAnswer AskForFiles(const OPENFILENAMEW& ofn) {
  OpenFileCall call;
  call.owner = ofn.hwndOwner;
  call.title = ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : L"";
  call.filter = FilterParts(ofn.lpstrFilter);
  call.flags = ofn.Flags;
  ShellDialogScript& script = ShellDialogScript::Instance();
  // The call is passed to the script before any chooser is looked for.
  if (script.Active()) return script.AnswerOpenFile(call);
  // nFilterIndex is 1-based, and 0 is treated as the first pair. For example, index 2 picks parts
  // 2 and 3. With only two parts, hasPair is false and the window lists every file with no
  // description.
  const size_t pair = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  const bool hasPair = 2 * pair + 1 < call.filter.size();
  const std::wstring description = hasPair ? call.filter[2 * pair] : L"";
  const std::wstring patterns = hasPair ? call.filter[2 * pair + 1] : L"";
  ChooserRequest request;
  request.kind = ChooserRequest::Kind::Open;
  request.owner = NativeOwner(ofn.hwndOwner);
  request.title = call.title;
  request.filters = ChooserFilters(call.filter);
  request.filter = pair;
  request.folder = StartFolder(ofn.lpstrInitialDir);
  // The same flag drives both the native chooser and the fallback window.
  request.multiSelect = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  ChooserAnswer chosen;
  if (NativeChooser::Run(request, ofn.hwndOwner, &chosen)) {
    if (chosen.cancelled || chosen.paths.empty()) return OpenFileAnswer{};
    RememberFolderOf(chosen.paths.front(), false);
    return OpenFileAnswer{false, chosen.paths};
  }
  OpenFileWindow window(call.title, description, patterns, request.multiSelect, request.folder);
  if (!window.Run(ofn.hwndOwner)) return OpenFileAnswer{};
  // Only the first path's folder is remembered, since all chosen paths share one folder.
  if (!window.Chosen().empty()) RememberFolderOf(window.Chosen().front(), false);
  return OpenFileAnswer{false, window.Chosen()};
}

// A name typed without an extension gets the caller's default one, as on Windows.
std::wstring WithDefaultExtension(const std::wstring& path, LPCWSTR extension) {
  if (extension == nullptr || *extension == L'\0') return path;
  const size_t cut = path.find_last_of(L"/\\");
  const size_t name = cut == std::wstring::npos ? 0 : cut + 1;
  // A dot before the last separator belongs to a folder and is ignored. For example,
  // "/tmp/a.b/report" with "txt" becomes "/tmp/a.b/report.txt", while "/tmp/report.csv" is
  // returned unchanged.
  const size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && dot >= name) return path;
  return path + L"." + extension;
}

// There is no in-process window for saving, and the script is not consulted. When no native
// chooser answers, the request is reported as cancelled.
OpenFileAnswer AskForSaveName(const OPENFILENAMEW& ofn) {
  const std::vector<std::wstring> parts = FilterParts(ofn.lpstrFilter);
  ChooserRequest request;
  request.kind = ChooserRequest::Kind::Save;
  request.owner = NativeOwner(ofn.hwndOwner);
  request.title = ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : L"";
  request.filters = ChooserFilters(parts);
  request.filter = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  request.folder = StartFolder(ofn.lpstrInitialDir);
  // A proposed name may come with its folder.
  const std::wstring proposed(ofn.lpstrFile, wcsnlen(ofn.lpstrFile, ofn.nMaxFile));
  const size_t cut = proposed.find_last_of(L"/\\");
  // A folder in the proposed name is used only when the caller named no initial directory.
  // "/report.txt" cuts at 0 and gives "/".
  if (cut != std::wstring::npos && (ofn.lpstrInitialDir == nullptr || *ofn.lpstrInitialDir == L'\0')) {
    request.folder = proposed.substr(0, cut == 0 ? 1 : cut);
  }
  // The part after the last separator is offered as the name to save under.
  request.name = cut == std::wstring::npos ? proposed : proposed.substr(cut + 1);
  request.overwritePrompt = (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
  ChooserAnswer chosen;
  if (!NativeChooser::Run(request, ofn.hwndOwner, &chosen)) return OpenFileAnswer{true, {}};
  if (chosen.cancelled || chosen.paths.empty()) return OpenFileAnswer{};
  RememberFolderOf(chosen.paths.front(), false);
  // The default extension is added to the chosen path after the chooser has returned.
  return OpenFileAnswer{false, {WithDefaultExtension(chosen.paths.front(), ofn.lpstrDefExt)}};
}

// One file: its path. Several: the folder, then each name. Each part ends in a zero,
// and with several allowed the whole ends in a second one.
std::wstring ResultText(const std::vector<std::wstring>& paths, bool multiSelect, WORD* fileOffset,
                        WORD* extensionOffset) {
  // For example, "/home/u/a.txt" gives fileOffset 8 and extensionOffset 10, the index after the
  // dot. A name with no dot points extensionOffset at the terminator. Both offsets are clamped to
  // fit a WORD.
  if (paths.size() == 1) {
    const std::wstring& path = paths.front();
    const size_t cut = path.find_last_of(L"/\\");
    const size_t name = cut == std::wstring::npos ? 0 : cut + 1;
    const size_t dot = path.rfind(L'.');
    *fileOffset = WORD(std::min<size_t>(name, 0xFFFF));
    *extensionOffset = WORD(std::min<size_t>(dot == std::wstring::npos || dot < name ? path.size() : dot + 1, 0xFFFF));
    return path + (multiSelect ? std::wstring(2, L'\0') : std::wstring(1, L'\0'));
  }
  // The folder comes from the first path only. For example, "/d/a.txt" and "/d/b.txt" give
  // "/d\0a.txt\0b.txt\0\0" with fileOffset 3. With no separator, the folder is empty and
  // fileOffset is 1.
  const std::wstring& first = paths.front();
  const size_t cut = first.find_last_of(L"/\\");
  std::wstring text = cut == std::wstring::npos ? std::wstring() : first.substr(0, cut == 0 ? 1 : cut);
  *fileOffset = WORD(std::min<size_t>(text.size() + 1, 0xFFFF));
  *extensionOffset = 0;
  text += L'\0';
  for (const std::wstring& path : paths) {
    const size_t slash = path.find_last_of(L"/\\");
    text += (slash == std::wstring::npos ? path : path.substr(slash + 1)) + L'\0';
  }
  return text + L'\0';
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
  // Returns null for a null argument, a cancel, or a list that could not be made. The display name
  // is written only once a list exists.
  if (lpbi == nullptr) return nullptr;
  const FolderAnswer answer = AskForFolder(*lpbi);
  if (answer.cancelled) return nullptr;
  PIDLIST_ABSOLUTE list = ShellItemList::Make(answer.item);
  if (list != nullptr && lpbi->pszDisplayName != nullptr) {
    CopyText(ShellItemList::DisplayName(answer.item), lpbi->pszDisplayName, MAX_PATH);
  }
  return list;
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
  if (pszPath == nullptr) return FALSE;
  // Emptied first, so every later FALSE leaves an empty text.
  pszPath[0] = L'\0';
  ShellItem item;
  if (!ShellItemList::Read(pidl, &item) || !item.fileSystem) return FALSE;
  // A path of MAX_PATH characters or more is refused rather than truncated by CopyText.
  if (item.text.empty() || item.text.size() >= MAX_PATH) return FALSE;
  CopyText(item.text, pszPath, MAX_PATH);
  return TRUE;
}

namespace {

// Both file dialogs answer through the caller's structure alike.
BOOL AnswerFileDialog(LPOPENFILENAMEW lpofn, bool save) {
  // Any size that covers the fields read and written here will do.
  const size_t needed = save ? offsetof(OPENFILENAMEW, lCustData) : offsetof(OPENFILENAMEW, lpstrDefExt);
  // needed reaches just past the last field each path uses. Save reaches further because only it
  // reads lpstrDefExt.
  if (lpofn == nullptr || lpofn->lStructSize < needed) return DialogFailed(CDERR_STRUCTSIZE);
  if (lpofn->lpstrFile == nullptr || lpofn->nMaxFile == 0) return DialogFailed(CDERR_INITIALIZATION);
  // A save has no fallback window, so it fails before asking when no native chooser is installed,
  // unless the script is active.
  if (save && !NativeChooser::Installed() && !ShellDialogScript::Instance().Active()) {
    return DialogFailed(CDERR_INITIALIZATION);
  }
  const OpenFileAnswer answer = save ? AskForSaveName(*lpofn) : AskForFiles(*lpofn);
  // A cancel is reported with error 0, which keeps it apart from a failure.
  if (answer.cancelled || answer.paths.empty()) return DialogFailed(0);
  WORD fileOffset = 0;
  WORD extensionOffset = 0;
  const std::wstring text =
      ResultText(answer.paths, (lpofn->Flags & OFN_ALLOWMULTISELECT) != 0, &fileOffset, &extensionOffset);
  // nMaxFile counts characters including every terminating zero. When the result does not fit, its
  // length is written into the first character and the call fails.
  if (text.size() > lpofn->nMaxFile) {
    lpofn->lpstrFile[0] = static_cast<WCHAR>(text.size());
    return DialogFailed(FNERR_BUFFERTOOSMALL);
  }
  std::wmemcpy(lpofn->lpstrFile, text.data(), text.size());
  lpofn->nFileOffset = fileOffset;
  lpofn->nFileExtension = extensionOffset;
  // The file title is written only for a single path, starting where fileOffset says its name
  // begins.
  if (lpofn->lpstrFileTitle != nullptr && lpofn->nMaxFileTitle > 0 && answer.paths.size() == 1) {
    CopyText(answer.paths.front().substr(fileOffset), lpofn->lpstrFileTitle, lpofn->nMaxFileTitle);
  }
  // Clears any error left by an earlier call on this thread.
  t_dialogError = 0;
  return TRUE;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) { return AnswerFileDialog(lpofn, false); }

BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn) { return AnswerFileDialog(lpofn, true); }

DWORD CommDlgExtendedError() { return t_dialogError; }
