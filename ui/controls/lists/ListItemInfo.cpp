/*
 * Applies a list's "item..." attributes to the ListItemInfo look that its rows share, and tells
 * the caller what each change needs. Every setter compares first and returns Change::None when the
 * value is already there; colors, images, text style and the alternating background ask for
 * Repaint, and font, text padding and HTML ask for Relayout. ApplyAttribute looks the name up in
 * kAttributes with case, and returns nullopt for a null argument or an unknown name, so the caller
 * can hand the attribute on.
 */
#include "ui/controls/lists/ListItemInfo.h"

#include <cwchar>

#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

using Change = ListItemInfo::Change;

// Of several words named, right wins over center, and center over left.
UINT Aligned(UINT uStyle, LPCTSTR pstrValue) {
  // wcsstr finds the words anywhere in the value, with case; DT_LEFT is zero, so clearing the
  // other two bits means left. For "left right" the first test clears both and the last sets
  // DT_RIGHT; a value naming none keeps the style.
  if (wcsstr(pstrValue, L"left") != nullptr) uStyle &= ~(DT_CENTER | DT_RIGHT);
  if (wcsstr(pstrValue, L"center") != nullptr) uStyle = (uStyle & ~DT_RIGHT) | DT_CENTER;
  if (wcsstr(pstrValue, L"right") != nullptr) uStyle = (uStyle & ~DT_CENTER) | DT_RIGHT;
  return uStyle;
}

UINT Ellipsized(UINT uStyle, LPCTSTR pstrValue) {
  // Only the ellipsis bit changes; alignment and the other bits of the current style stay.
  return CUIValueParser::IsTrue(pstrValue) ? (uStyle | DT_END_ELLIPSIS) : (uStyle & ~DT_END_ELLIPSIS);
}

DWORD Color(LPCTSTR pstrValue) { return CUIValueParser::ReadColor(pstrValue); }

template <class T>
Change Assign(T& field, T value, Change change) {
  // Setting font 3 over font 3 returns None, so the caller need not lay out again.
  if (field == value) return Change::None;
  field = value;
  return change;
}

struct Attribute {
  LPCTSTR name;
  Change (*apply)(ListItemInfo& info, LPCTSTR pstrValue);
};

// The color entries reach nine fields through SetColor's member pointer and the image entries four
// through SetImage's. Alignment and ellipsis start from the current uTextStyle, so one does not
// undo the other.
const Attribute kAttributes[] = {
    {L"itemtextcolor", [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwTextColor, Color(v)); }},
    {L"itembkcolor", [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwBkColor, Color(v)); }},
    {L"itemselectedtextcolor",
     [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwSelectedTextColor, Color(v)); }},
    {L"itemselectedbkcolor",
     [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwSelectedBkColor, Color(v)); }},
    {L"itemhottextcolor", [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwHotTextColor, Color(v)); }},
    {L"itemhotbkcolor", [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwHotBkColor, Color(v)); }},
    {L"itemdisabledtextcolor",
     [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwDisabledTextColor, Color(v)); }},
    {L"itemdisabledbkcolor",
     [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwDisabledBkColor, Color(v)); }},
    {L"itemlinecolor", [](ListItemInfo& i, LPCTSTR v) { return i.SetColor(&ListItemInfo::dwLineColor, Color(v)); }},
    {L"itembkimage", [](ListItemInfo& i, LPCTSTR v) { return i.SetImage(&ListItemInfo::diBk, v); }},
    {L"itemselectedimage", [](ListItemInfo& i, LPCTSTR v) { return i.SetImage(&ListItemInfo::diSelected, v); }},
    {L"itemhotimage", [](ListItemInfo& i, LPCTSTR v) { return i.SetImage(&ListItemInfo::diHot, v); }},
    {L"itemdisabledimage", [](ListItemInfo& i, LPCTSTR v) { return i.SetImage(&ListItemInfo::diDisabled, v); }},
    {L"itemfont", [](ListItemInfo& i, LPCTSTR v) { return i.SetFont(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"itemalign", [](ListItemInfo& i, LPCTSTR v) { return i.SetTextStyle(Aligned(i.uTextStyle, v)); }},
    {L"itemendellipsis", [](ListItemInfo& i, LPCTSTR v) { return i.SetTextStyle(Ellipsized(i.uTextStyle, v)); }},
    {L"itemtextpadding", [](ListItemInfo& i, LPCTSTR v) { return i.SetTextPadding(CUIValueParser::ReadRect(v)); }},
    {L"itemaltbk", [](ListItemInfo& i, LPCTSTR v) { return i.SetAlternateBk(CUIValueParser::IsTrue(v)); }},
    {L"itemshowhtml", [](ListItemInfo& i, LPCTSTR v) { return i.SetShowHtml(CUIValueParser::IsTrue(v)); }},
};

}  // namespace

Change ListItemInfo::SetFont(int iFont) { return Assign(nFont, iFont, Change::Relayout); }

Change ListItemInfo::SetTextStyle(UINT uStyle) { return Assign(uTextStyle, uStyle, Change::Repaint); }

Change ListItemInfo::SetTextPadding(const RECT& rc) {
  if (::EqualRect(&rcTextPadding, &rc)) return Change::None;
  rcTextPadding = rc;
  return Change::Relayout;
}

Change ListItemInfo::SetShowHtml(bool bShow) { return Assign(bShowHtml, bShow, Change::Relayout); }

Change ListItemInfo::SetAlternateBk(bool bAlternate) { return Assign(bAlternateBk, bAlternate, Change::Repaint); }

Change ListItemInfo::SetColor(DWORD ListItemInfo::*color, DWORD dwColor) {
  return Assign(this->*color, dwColor, Change::Repaint);
}

Change ListItemInfo::SetImage(CImageAttribute ListItemInfo::*image, LPCTSTR pStrImage) {
  CImageAttribute& target = this->*image;
  // A null value compares as an empty string here.
  if (target.GetAttributeString() == (pStrImage != nullptr ? pStrImage : L"")) return Change::None;
  target.SetAttributeString(pStrImage);
  return Change::Repaint;
}

std::optional<Change> ListItemInfo::ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (pstrName == nullptr || pstrValue == nullptr) return std::nullopt;
  for (const Attribute& attribute : kAttributes) {
    // The first matching name wins; its Change is returned even when it is None, so a known name
    // with an unchanged value still counts as handled.
    if (::wcscmp(attribute.name, pstrName) == 0) return attribute.apply(*this, pstrValue);
  }
  return std::nullopt;
}

}  // namespace SkinUI
