/*
 * Shows a message box captioned with the executable's bare name, which ProgramName takes from the
 * module path by dropping the folder and the last extension.
 */
#include "CommonTools/classlib/AfxMessageBox.h"

namespace CommonTools {

CStringW ProgramName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path cut off at MAX_PATH characters yields an empty name rather than a partial one.
  std::wstring name(path, length < MAX_PATH ? length : 0);
  const size_t separator = platform::LastPathSeparator(name);
  if (separator != std::wstring::npos) name.erase(0, separator + 1);
  const size_t dot = name.rfind(L'.');
  // A dot in first place is kept, so a name such as ".app" stays whole.
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return CStringW(name.c_str());
}

}  // namespace CommonTools

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp) {
  const CStringW caption = CommonTools::ProgramName();
  return MessageBoxW(nullptr, lpszText, caption, nType);
}
