#pragma once
// The setters of the rows' look, as the skins and the program call them on a list or a
// combo box, which both hold the look their rows draw themselves with. What a change
// repaints is the owner's to say: its rows may lie in its own window or in another.
#include "platform/win32.h"
#include "ui/controls/lists/ListItemInfo.h"

namespace SkinUI {

class CListItemStyleOwner {
 public:
  void SetItemFont(int index);
  void SetItemTextStyle(UINT uStyle);
  void SetItemTextPadding(RECT rc);
  void SetItemTextColor(DWORD dwTextColor);
  void SetItemBkColor(DWORD dwBkColor);
  void SetItemBkImage(LPCTSTR pStrImage);
  void SetAlternateBk(bool bAlternateBk);
  void SetSelectedItemTextColor(DWORD dwTextColor);
  void SetSelectedItemBkColor(DWORD dwBkColor);
  void SetSelectedItemImage(LPCTSTR pStrImage);
  void SetHotItemTextColor(DWORD dwTextColor);
  void SetHotItemBkColor(DWORD dwBkColor);
  void SetHotItemImage(LPCTSTR pStrImage);
  void SetDisabledItemTextColor(DWORD dwTextColor);
  void SetDisabledItemBkColor(DWORD dwBkColor);
  void SetDisabledItemImage(LPCTSTR pStrImage);
  void SetItemLineColor(DWORD dwLineColor);
  void SetItemShowHtml(bool bShowHtml = true);

 protected:
  explicit CListItemStyleOwner(const ListItemInfo& look = ListItemInfo()) : m_ListInfo(look) {}
  ~CListItemStyleOwner() = default;

  // One of the skin's row attributes; false when the name is none of them.
  bool ApplyItemAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
  // Called only when the look really changed.
  virtual void OnItemStyleChanged(ListItemInfo::Change change) = 0;

  ListItemInfo m_ListInfo;

 private:
  void Restyled(ListItemInfo::Change change);
};

}  // namespace SkinUI
