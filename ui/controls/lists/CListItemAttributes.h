#pragma once
// The attributes that give an owner's rows their look, read alike by a list and a
// combo box: colours and pictures per row state, font, alignment, padding, alternate
// background and HTML text. The owner's setters decide what each change repaints.
#include <cwchar>

#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/control/CAttributeTable.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

template <class Owner>
class CListItemAttributes {
 public:
  // False when the name is none of them, for the owner to read itself.
  static bool Apply(Owner& owner, LPCTSTR pstrName, LPCTSTR pstrValue) {
    return CAttributeTable<Owner>::Apply(kAttributes, owner, pstrName, pstrValue);
  }

 private:
  // Of several words named, right wins over center, and center over left.
  static UINT Aligned(UINT uStyle, LPCTSTR pstrValue) {
    if (wcsstr(pstrValue, L"left") != nullptr) uStyle &= ~(DT_CENTER | DT_RIGHT);
    if (wcsstr(pstrValue, L"center") != nullptr) uStyle = (uStyle & ~DT_RIGHT) | DT_CENTER;
    if (wcsstr(pstrValue, L"right") != nullptr) uStyle = (uStyle & ~DT_CENTER) | DT_RIGHT;
    return uStyle;
  }

  static constexpr typename CAttributeTable<Owner>::Entry kAttributes[] = {
      {L"itemtextcolor", [](Owner& o, LPCTSTR v) { o.SetItemTextColor(CUIValueParser::ReadColor(v)); }},
      {L"itembkcolor", [](Owner& o, LPCTSTR v) { o.SetItemBkColor(CUIValueParser::ReadColor(v)); }},
      {L"itemselectedtextcolor", [](Owner& o, LPCTSTR v) { o.SetSelectedItemTextColor(CUIValueParser::ReadColor(v)); }},
      {L"itemselectedbkcolor", [](Owner& o, LPCTSTR v) { o.SetSelectedItemBkColor(CUIValueParser::ReadColor(v)); }},
      {L"itemhottextcolor", [](Owner& o, LPCTSTR v) { o.SetHotItemTextColor(CUIValueParser::ReadColor(v)); }},
      {L"itemhotbkcolor", [](Owner& o, LPCTSTR v) { o.SetHotItemBkColor(CUIValueParser::ReadColor(v)); }},
      {L"itemdisabledtextcolor", [](Owner& o, LPCTSTR v) { o.SetDisabledItemTextColor(CUIValueParser::ReadColor(v)); }},
      {L"itemdisabledbkcolor", [](Owner& o, LPCTSTR v) { o.SetDisabledItemBkColor(CUIValueParser::ReadColor(v)); }},
      {L"itemlinecolor", [](Owner& o, LPCTSTR v) { o.SetItemLineColor(CUIValueParser::ReadColor(v)); }},
      {L"itembkimage", [](Owner& o, LPCTSTR v) { o.SetItemBkImage(v); }},
      {L"itemselectedimage", [](Owner& o, LPCTSTR v) { o.SetSelectedItemImage(v); }},
      {L"itemhotimage", [](Owner& o, LPCTSTR v) { o.SetHotItemImage(v); }},
      {L"itemdisabledimage", [](Owner& o, LPCTSTR v) { o.SetDisabledItemImage(v); }},
      {L"itemfont", [](Owner& o, LPCTSTR v) { o.SetItemFont(CUIValueParser::ReadDecimal(v, nullptr)); }},
      {L"itemalign", [](Owner& o, LPCTSTR v) { o.SetItemTextStyle(Aligned(o.GetListInfo()->uTextStyle, v)); }},
      {L"itemendellipsis",
       [](Owner& o, LPCTSTR v) {
         const UINT uStyle = o.GetListInfo()->uTextStyle;
         o.SetItemTextStyle(CUIValueParser::IsTrue(v) ? (uStyle | DT_END_ELLIPSIS) : (uStyle & ~DT_END_ELLIPSIS));
       }},
      {L"itemtextpadding", [](Owner& o, LPCTSTR v) { o.SetItemTextPadding(CUIValueParser::ReadRect(v)); }},
      {L"itemaltbk", [](Owner& o, LPCTSTR v) { o.SetAlternateBk(CUIValueParser::IsTrue(v)); }},
      {L"itemshowhtml", [](Owner& o, LPCTSTR v) { o.SetItemShowHtml(CUIValueParser::IsTrue(v)); }},
  };
};

}  // namespace SkinUI
