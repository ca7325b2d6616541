/*
 * Holds the process-wide skin location in static members, which the getters return as stored.
 */
#include "ui/core/render/CSkinFolder.h"

namespace SkinUI {

CUIString CSkinFolder::m_strPath;
CUIString CSkinFolder::m_strZip;
bool CSkinFolder::m_bCachedZip = false;
HANDLE CSkinFolder::m_hZip = nullptr;

void CSkinFolder::SetPath(LPCTSTR pStrPath) {
  m_strPath = pStrPath;
  if (m_strPath.IsEmpty()) return;
  const TCHAR cEnd = m_strPath.GetAt(m_strPath.GetLength() - 1);
  // Either slash counts as the final separator, so "skins/" stays as it is and "skins" becomes
  // "skins\".
  if (cEnd != L'\\' && cEnd != L'/') m_strPath += L'\\';
}

const CUIString& CSkinFolder::GetPath() { return m_strPath; }

const CUIString& CSkinFolder::GetZip() { return m_strZip; }

bool CSkinFolder::IsCachedZip() { return m_bCachedZip; }

HANDLE CSkinFolder::GetZipHandle() { return m_hZip; }

}  // namespace SkinUI
