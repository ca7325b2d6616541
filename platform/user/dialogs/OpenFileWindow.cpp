/*
 * Makes the shared browser an open-file dialog over the whole file system, with an empty title
 * replaced by a default one. Matches tests a name against semicolon-separated wildcard patterns,
 * folding ASCII case. Confirm answers the selected files; when only a folder is selected, it
 * enters that folder and keeps the dialog open.
 */
#include "platform/user/dialogs/OpenFileWindow.h"

namespace platform::user {
namespace {

wchar_t Folded(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// Recursive match: '*' tries every split, the empty one first, and '?' takes one character; e.g.
// "*.JPG" matches "a.jpg" once the star has taken "a".
bool Glob(const wchar_t* pattern, const wchar_t* name) {
  if (*pattern == L'\0') return *name == L'\0';
  if (*pattern == L'*') {
    for (const wchar_t* rest = name;; ++rest) {
      if (Glob(pattern + 1, rest)) return true;
      if (*rest == L'\0') return false;
    }
  }
  if (*name == L'\0') return false;
  if (*pattern != L'?' && Folded(*pattern) != Folded(*name)) return false;
  return Glob(pattern + 1, name + 1);
}

// Only spaces are trimmed; a text of spaces alone gives an empty string.
std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

OpenFileWindow::OpenFileWindow(std::wstring title, std::wstring description, std::wstring patterns, bool multiSelect,
                               std::wstring start)
    : FileBrowserWindow(title.empty() ? L"打开" : title, std::move(description), L"/", std::move(start)),
      patterns_(std::move(patterns)),
      multiSelect_(multiSelect) {}

// A blank pattern list accepts every name. Empty pieces, as in "a;;b" or a trailing ';', are
// skipped; e.g. "x.PNG" fails "*.jpg" and then passes the trimmed " *.png".
bool OpenFileWindow::Matches(const std::wstring& patterns, const std::wstring& name) {
  if (Trimmed(patterns).empty()) return true;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(L';', start);
    if (end == std::wstring::npos) end = patterns.size();
    const std::wstring pattern = Trimmed(patterns.substr(start, end - start));
    // "*.*" means every file, those without a dot too.
    if (pattern == L"*.*" || (!pattern.empty() && Glob(pattern.c_str(), name.c_str()))) return true;
    start = end + 1;
  }
  return false;
}

bool OpenFileWindow::Confirm() {
  std::vector<std::wstring> files;
  const std::vector<int> selection = Selection();
  // Selected folders are ignored whenever files are selected too.
  for (int index : selection) {
    if (!Entries()[index].folder) files.push_back(PathOf(Entries()[index]));
  }
  if (!files.empty()) {
    chosen_ = files;
    return true;
  }
  // A single selected folder, the parent included, is entered instead of closing; any other
  // selection without files does nothing.
  if (selection.size() == 1) Enter(PathOf(Entries()[selection.front()]));
  return false;
}

}  // namespace platform::user
