/*
 * Routes each row-look setter to the matching setter on m_ListInfo, which reports what kind of
 * change it made, and passes any real change to the owner's OnItemStyleChanged. A None result ends
 * the chain here, so owners repaint or re-lay out only when the look changed. Skin attributes take
 * the same path through ApplyItemAttribute.
 */
#include "ui/controls/lists/CListItemStyleOwner.h"

namespace SkinUI {

void CListItemStyleOwner::Restyled(ListItemInfo::Change change) {
  if (change == ListItemInfo::Change::None) return;
  OnItemStyleChanged(change);
}

bool CListItemStyleOwner::ApplyItemAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // An empty optional means the name is not a row attribute, so the owner can read it itself. A
  // known name counts as handled even when it changes nothing.
  const std::optional<ListItemInfo::Change> change = m_ListInfo.ApplyAttribute(pstrName, pstrValue);
  if (!change.has_value()) return false;
  Restyled(*change);
  return true;
}

void CListItemStyleOwner::SetItemFont(int index) { Restyled(m_ListInfo.SetFont(index)); }

void CListItemStyleOwner::SetItemTextStyle(UINT uStyle) { Restyled(m_ListInfo.SetTextStyle(uStyle)); }

void CListItemStyleOwner::SetItemTextPadding(RECT rc) { Restyled(m_ListInfo.SetTextPadding(rc)); }

void CListItemStyleOwner::SetItemShowHtml(bool bShowHtml) { Restyled(m_ListInfo.SetShowHtml(bShowHtml)); }

void CListItemStyleOwner::SetAlternateBk(bool bAlternateBk) { Restyled(m_ListInfo.SetAlternateBk(bAlternateBk)); }

void CListItemStyleOwner::SetItemTextColor(DWORD dwTextColor) {
  // The colour setters share SetColor and differ only in the member pointer that picks the field.
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwTextColor, dwTextColor));
}

void CListItemStyleOwner::SetItemBkColor(DWORD dwBkColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwBkColor, dwBkColor));
}

void CListItemStyleOwner::SetSelectedItemTextColor(DWORD dwTextColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwSelectedTextColor, dwTextColor));
}

void CListItemStyleOwner::SetSelectedItemBkColor(DWORD dwBkColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwSelectedBkColor, dwBkColor));
}

void CListItemStyleOwner::SetHotItemTextColor(DWORD dwTextColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwHotTextColor, dwTextColor));
}

void CListItemStyleOwner::SetHotItemBkColor(DWORD dwBkColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwHotBkColor, dwBkColor));
}

void CListItemStyleOwner::SetDisabledItemTextColor(DWORD dwTextColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwDisabledTextColor, dwTextColor));
}

void CListItemStyleOwner::SetDisabledItemBkColor(DWORD dwBkColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwDisabledBkColor, dwBkColor));
}

void CListItemStyleOwner::SetItemLineColor(DWORD dwLineColor) {
  Restyled(m_ListInfo.SetColor(&ListItemInfo::dwLineColor, dwLineColor));
}

void CListItemStyleOwner::SetItemBkImage(LPCTSTR pStrImage) {
  // The picture setters likewise share SetImage and differ only in the member pointer that picks
  // the field.
  Restyled(m_ListInfo.SetImage(&ListItemInfo::diBk, pStrImage));
}

void CListItemStyleOwner::SetSelectedItemImage(LPCTSTR pStrImage) {
  Restyled(m_ListInfo.SetImage(&ListItemInfo::diSelected, pStrImage));
}

void CListItemStyleOwner::SetHotItemImage(LPCTSTR pStrImage) {
  Restyled(m_ListInfo.SetImage(&ListItemInfo::diHot, pStrImage));
}

void CListItemStyleOwner::SetDisabledItemImage(LPCTSTR pStrImage) {
  Restyled(m_ListInfo.SetImage(&ListItemInfo::diDisabled, pStrImage));
}

}  // namespace SkinUI
