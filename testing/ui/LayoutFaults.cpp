/*
 * Walks a window's control tree depth-first from a root and collects one readable message per
 * layout fault. Only visible controls with a non-empty rect are checked, and a hidden control's
 * subtree is skipped. Each control's text is checked for placeholder numbers, sample dates and
 * clipping, and combos also check their rows. Containers check their children's bounds and
 * overlaps and their focus frame, and lists also check for rows cut by the edge. Names in the
 * meant set are exempt from the bound and overlap checks, and DrawnTextSize supplies the text
 * sizes the clipping checks compare against.
 */
#include "testing/ui/LayoutFaults.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <regex>

#include "platform/base/text/CodePage.h"
#include "ui/controls/lists/CListBodyUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/lists/IListOwnerUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace controltest {

namespace {

// No date the program shows can be older than the program: such a date is a sample
// value left in a layout.
constexpr int kProgramsFirstYear = 2026;

std::string Narrow(const std::wstring& text) { return platform::codepage::WideToUtf8(text); }

std::string Named(SkinUI::CControlUI& control) {
  const std::wstring name = control.GetName().GetData();
  return Narrow(control.GetClassName()) + " \"" + Narrow(name) + "\"";
}

// Right and bottom are exclusive, so a rect whose opposite edges are equal is empty.
bool Empty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

std::string Box(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

SkinUI::CContainerUI* AsContainer(SkinUI::CControlUI& control) {
  // Null when the control is not a container.
  return static_cast<SkinUI::CContainerUI*>(control.GetInterface(L"Container"));
}

// Matches by name, so every control sharing a meant name is exempt.
bool Meant(const MeantOverlaps& meant, SkinUI::CControlUI& control) {
  return meant.count(control.GetName().GetData()) != 0;
}

bool Scrolls(SkinUI::CContainerUI& container) {
  // Having either bar, shown or not, counts as able to scroll.
  return container.GetVerticalScrollBar() != nullptr || container.GetHorizontalScrollBar() != nullptr;
}

std::vector<SkinUI::CControlUI*> VisibleChildren(SkinUI::CContainerUI& container) {
  std::vector<SkinUI::CControlUI*> children;
  for (int i = 0; i < container.GetCount(); ++i) {
    SkinUI::CControlUI* child = container.GetItemAt(i);
    // Hidden or zero-sized children are left out of every check and of the walk.
    if (child != nullptr && child->IsVisible() && !Empty(child->GetPos())) children.push_back(child);
  }
  return children;
}

void CheckText(SkinUI::CWindowManagerUI& manager, SkinUI::CControlUI& control, std::vector<std::string>& faults) {
  const std::wstring text = control.GetText().GetData();
  if (text.empty()) return;
  // Matches text that is only a minus sign and digits, with optional surrounding spaces, such as
  // "-1".
  static const std::wregex negative(LR"(^\s*-\d+\s*$)");
  // Captures the four-digit year of a date written with -, /, . or the 年 and 月 markers between
  // year, month and day.
  static const std::wregex date(LR"((\d{4})\s*[-/年.]\s*\d{1,2}\s*[-/月.]\s*\d{1,2})");
  if (std::regex_search(text, negative)) {
    faults.push_back(Named(control) + " shows the placeholder \"" + Narrow(text) + "\"");
  }
  std::wsmatch found;
  // Only the year decides; month and day are not checked.
  if (std::regex_search(text, found, date) && std::wcstol(found[1].str().c_str(), nullptr, 10) < kProgramsFirstYear) {
    faults.push_back(Named(control) + " shows the sample date \"" + Narrow(text) + "\"");
  }
  auto* label = dynamic_cast<SkinUI::CLabelUI*>(&control);
  if (label == nullptr) return;
  const UINT style = label->GetTextStyle();
  if ((style & DT_END_ELLIPSIS) != 0) return;  // ends in "…" when cut, by design
  const RECT pos = control.GetPos();
  const RECT padding = label->GetTextPadding();
  // The room left after padding: a label 100 wide with 5 px padding on each side has 90.
  const int width = (pos.right - pos.left) - padding.left - padding.right;
  const int height = (pos.bottom - pos.top) - padding.top - padding.bottom;
  // Word-break alone is not enough: a label that also has DT_SINGLELINE is measured on one line.
  const bool wraps = (style & DT_WORDBREAK) != 0 && (style & DT_SINGLELINE) == 0;
  const SIZE drawn = DrawnTextSize(manager, text, label->GetFont(), label->IsShowHtml(), wraps ? width : 0);
  // Single-line text is judged on its width, and wrapped text on the height it takes within the
  // room's width.
  if (!wraps && drawn.cx > width) {
    faults.push_back(Named(control) + " cuts \"" + Narrow(text) + "\": " + std::to_string(drawn.cx) +
                     " px in font " + std::to_string(label->GetFont()) + ", room for " + std::to_string(width));
  }
  if (wraps && drawn.cy > height) {
    faults.push_back(Named(control) + " cuts \"" + Narrow(text) + "\": " + std::to_string(drawn.cy) +
                     " px high wrapped in " + std::to_string(width) + ", room for " + std::to_string(height));
  }
}

// A combo shows its rows' texts in its own box and in its drop-down, as wide as the combo
// unless the skin widens it.
void CheckComboRows(SkinUI::CWindowManagerUI& manager, SkinUI::CComboUI& combo, std::vector<std::string>& faults) {
  const SkinUI::ListItemInfo* info = combo.GetListInfo();
  // Rows that end in an ellipsis when cut need no room check, and a combo with no list info is
  // skipped.
  if (info == nullptr || (info->uTextStyle & DT_END_ELLIPSIS) != 0) return;
  const RECT pos = combo.GetPos();
  const RECT boxPadding = combo.GetTextPadding();
  // A drop-down size of 0 or less means the drop-down is as wide as the combo.
  const int dropWidth = combo.GetDropBoxSize().cx > 0 ? combo.GetDropBoxSize().cx : pos.right - pos.left;
  // Each row must fit in both places, so the smaller room counts; e.g. a 120-wide combo with 4 px
  // box padding on each side allows at most 112.
  const int room = std::min((pos.right - pos.left) - boxPadding.left - boxPadding.right,
                            dropWidth - info->rcTextPadding.left - info->rcTextPadding.right - 10);
  for (int i = 0; i < combo.GetCount(); ++i) {
    const std::wstring text = combo.GetItemAt(i)->GetText().GetData();
    const int width = DrawnTextSize(manager, text, info->nFont, info->bShowHtml).cx;
    if (width <= room) continue;
    faults.push_back(Named(combo) + " cuts its row \"" + Narrow(text) + "\" without an ellipsis: " + std::to_string(width) +
                     " px, room for " + std::to_string(room));
  }
}

void CheckChildren(SkinUI::CContainerUI& container, const MeantOverlaps& meant, std::vector<std::string>& faults) {
  const RECT outer = container.GetPos();
  std::vector<SkinUI::CControlUI*> children = VisibleChildren(container);
  SkinUI::CScrollBarUI* bar = container.GetVerticalScrollBar();
  if (bar != nullptr && bar->IsVisible() && !Empty(bar->GetPos())) {
    // A range of 0 or less means the bar is shown with nothing to scroll.
    if (bar->GetScrollRange() <= 0) faults.push_back(Named(container) + " shows a scroll bar with nothing to scroll");
    // The bar joins the children so that a child painted under it counts as an overlap.
    children.push_back(bar);
  }
  for (size_t i = 0; i < children.size(); ++i) {
    SkinUI::CControlUI& child = *children[i];
    const RECT rc = child.GetPos();
    RECT inside{};
    ::IntersectRect(&inside, &rc, &outer);
    // A child is cut when part of it lies outside the container; this passes only when the
    // container can scroll or the child is named as meant.
    const bool cut = !::EqualRect(&inside, &rc);
    if (cut && !Scrolls(container) && !Meant(meant, child)) {
      faults.push_back(Named(child) + " at " + Box(rc) + " reaches past " + Named(container) + " at " + Box(outer));
    }
    for (size_t j = i + 1; j < children.size(); ++j) {
      SkinUI::CControlUI& other = *children[j];
      RECT both{};
      const RECT rcOther = other.GetPos();
      // IntersectRect fails when the rects share no area, so neighbours touching at an edge, such
      // as (0,0)-(50,20) and (50,0)-(100,20), do not overlap.
      if (!::IntersectRect(&both, &rc, &rcOther)) continue;
      // One meant name in the pair exempts the whole pair.
      if (Meant(meant, child) || Meant(meant, other)) continue;
      faults.push_back(Named(child) + " at " + Box(rc) + " and " + Named(other) + " at " + Box(rcOther) + " overlap");
    }
  }
}

// A box that marks its focus with a frame (its border, or one pixel without one) keeps
// its children off that frame: one painted over it breaks the mark. The children are
// clipped to the box less its inset.
void CheckFocusFrame(SkinUI::CContainerUI& container, std::vector<std::string>& faults) {
  // A focus border colour of 0 is taken as no focus frame.
  if (container.GetFocusBorderColor() == 0) return;
  const int frame = std::max(container.GetBorderSize(), 1);
  // shown is the area the children are clipped to (the box less its inset); inner is the box less
  // the frame.
  RECT shown = container.GetPos();
  const RECT inset = container.GetInset();
  shown.left += inset.left;
  shown.top += inset.top;
  shown.right -= inset.right;
  shown.bottom -= inset.bottom;
  RECT inner = container.GetPos();
  ::InflateRect(&inner, -frame, -frame);
  for (SkinUI::CControlUI* child : VisibleChildren(container)) {
    RECT painted{};
    const RECT rc = child->GetPos();
    if (!::IntersectRect(&painted, &rc, &shown)) continue;
    RECT within{};
    ::IntersectRect(&within, &painted, &inner);
    // Only the visible part counts: with border 2 on a box at (0,0)-(100,50), a child starting at
    // x 0 fails unless an inset of 2 or more clips it to x 2.
    if (::EqualRect(&within, &painted)) continue;
    faults.push_back(Named(*child) + " at " + Box(rc) + " covers the focus mark of " + Named(container) + " at " +
                     Box(container.GetPos()));
  }
}

// A list shows whole rows: one its bottom edge cuts shows a strip of a row nobody can read.
void CheckWholeRows(SkinUI::CListBodyUI& body, std::vector<std::string>& faults) {
  RECT view = body.GetPos();
  const RECT inset = body.GetInset();
  view.top += inset.top;
  view.bottom -= inset.bottom;
  SkinUI::CScrollBarUI* across = body.GetHorizontalScrollBar();
  // A visible horizontal bar takes its fixed height off the bottom of the view.
  if (across != nullptr && across->IsVisible()) view.bottom -= across->GetFixedHeight();
  for (SkinUI::CControlUI* row : VisibleChildren(body)) {
    const RECT rc = row->GetPos();
    if (rc.bottom <= view.top || rc.top >= view.bottom) continue;  // scrolled out of sight
    // A row wholly inside passes; what is left straddles the top or bottom edge, e.g. a row from
    // 190 to 220 under a view ending at 200.
    if (rc.top >= view.top && rc.bottom <= view.bottom) continue;
    faults.push_back(Named(*row) + " at " + Box(rc) + " is a row cut by the edge of its list at " + Box(view));
  }
}

void Visit(SkinUI::CWindowManagerUI& manager, SkinUI::CControlUI& control, const MeantOverlaps& meant,
           std::vector<std::string>& faults) {
  // A hidden or empty control ends the walk for its whole subtree.
  if (!control.IsVisible() || Empty(control.GetPos())) return;
  CheckText(manager, control, faults);
  if (auto* combo = dynamic_cast<SkinUI::CComboUI*>(&control)) {
    CheckComboRows(manager, *combo, faults);
    return;  // its rows live in the drop-down, not in its box
  }
  SkinUI::CContainerUI* container = AsContainer(control);
  if (container == nullptr) return;
  CheckChildren(*container, meant, faults);
  CheckFocusFrame(*container, faults);
  if (auto* list = dynamic_cast<SkinUI::CListUI*>(container)) {
    // The list's rows live in its body, so the whole-row check looks at the body.
    if (auto* body = dynamic_cast<SkinUI::CListBodyUI*>(list->GetList())) CheckWholeRows(*body, faults);
  }
  // Recursion takes only visible, non-empty children, the same set CheckChildren judged.
  for (SkinUI::CControlUI* child : VisibleChildren(*container)) Visit(manager, *child, meant, faults);
}

}  // namespace

// Measures text with the skin renderer and DT_CALCRECT, which leaves the text's extent in rc
// instead of drawing. A positive width wraps the text within it; otherwise the text stays on one
// line in a 10000 px box, so long lines are measured in full.
SIZE DrawnTextSize(SkinUI::CWindowManagerUI& manager, const std::wstring& text, int font, bool html, int width) {
  RECT rc = {0, 0, width > 0 ? width : 10000, 10000};
  const UINT style = DT_CALCRECT | DT_LEFT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  if (html) {
    int links = 0;
    SkinUI::CSkinRenderer::DrawMarkupText(manager.GetPaintDC(), &manager, rc, text.c_str(), 0, nullptr, nullptr,
                                          links, style);
  } else {
    SkinUI::CSkinRenderer::DrawPlainText(manager.GetPaintDC(), &manager, rc, text.c_str(), 0, font, style);
  }
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Returns the faults in walk order, or an empty list when none are found.
std::vector<std::string> LayoutFaults(SkinUI::CWindowManagerUI& manager, SkinUI::CControlUI& root,
                                      const MeantOverlaps& meant) {
  std::vector<std::string> faults;
  Visit(manager, root, meant, faults);
  return faults;
}

}  // namespace controltest
