/*
 * Drives the pager under a list. Display builds one page through the caller's builder and updates
 * the page count, the page box, the buttons and the total. JumpTarget checks the typed page before
 * the caller displays it. An empty list swaps the list and its bar for a placeholder set near the
 * middle of the work area.
 */
#include "app/shell/lists/ListPager.h"

#include <regex>
#include <utility>

#include "app/shell/messages/ShowMessage.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIString.h"

namespace {

// Beyond any page count: a longer number is out of range and never overflows.
const std::size_t kLongestPageNumber = 9;

}  // namespace

ListPager::ListPager(SkinUI::CWindowManagerUI& manager, Names names, const RECT& workArea)
    : m_manager(manager), m_names(std::move(names)), m_workArea(workArea) {}

int ListPager::PageCount(int rows) {
  if (rows <= 0) return 0;
  // This is ceiling division: 41 rows give 2 + 1 = 3 pages, and 40 rows give exactly 2.
  return rows / kRowsPerPage + (rows % kRowsPerPage != 0 ? 1 : 0);
}

int ListPager::PageAfterDelete(int rows, int current) {
  const int pages = PageCount(rows);
  // An emptied list stays on page 1, which Display then treats as out of range and answers with
  // the placeholder.
  if (pages == 0) return 1;
  // For example, 3 pages left with current page 4 gives page 3.
  return pages < current ? pages : current;
}

SkinUI::CControlUI* ListPager::Find(const std::wstring& name) const { return m_manager.FindControl(name.c_str()); }

bool ListPager::HasPrevNext() const {
  return Find(Name(L"btn_prev_page_")) != nullptr && Find(Name(L"btn_next_page_")) != nullptr;
}

void ListPager::EnableButtons(int page, int pages) {
  if (SkinUI::CControlUI* prev = Find(Name(L"btn_prev_page_"))) prev->SetEnabled(page != 1);
  // On a single page both buttons end up disabled.
  if (SkinUI::CControlUI* next = Find(Name(L"btn_next_page_"))) next->SetEnabled(page != pages);
}

void ListPager::ShowCount(int rows, bool sized) {
  SkinUI::CControlUI* label = Find(m_names.countLabel);
  if (label == nullptr) return;
  const std::wstring text = std::to_wstring(rows);
  label->SetText(text.c_str());
  if (!sized) return;
  label->SetToolTip(text.c_str());
  // The label grows 15 pixels per digit, so 1234 rows get a 60-pixel label.
  label->SetFixedWidth(15 * static_cast<int>(text.size()));
}

void ListPager::ShowListOrPlaceholder(SkinUI::CListUI* list) { ShowRows(list, list->GetCount() > 0); }

void ListPager::ShowPlaceholder(SkinUI::CListUI* list, const wchar_t* text) {
  if (list == nullptr) return;
  ShowRows(list, false);
  if (SkinUI::CControlUI* placeholder = Find(m_names.noContent)) placeholder->SetText(text);
}

void ListPager::ShowRows(SkinUI::CListUI* list, bool hasRows) {
  SkinUI::CControlUI* placeholder = Find(m_names.noContent);
  SkinUI::CControlUI* bar = Find(Name(L"PageShow_"));
  if (placeholder == nullptr || bar == nullptr) return;
  bar->SetVisible(hasRows);
  list->SetVisible(hasRows);
  placeholder->SetVisible(!hasRows);
  if (hasRows) return;
  const int width = m_workArea.right - m_workArea.left;
  // The placeholder is padded towards the middle of the work area, less a 180-pixel band; a
  // 1920x1040 area gives padding 850,340.
  const int height = m_workArea.bottom - 180;
  placeholder->SetPadding(RECT{width / 2 - 110, height / 2 - 90, 0, 0});
}

void ListPager::Display(SkinUI::CListUI* list, int rows, int page, int& current, const RowBuilder& build) {
  const int pages = PageCount(rows);
  // Page 0 or a page past the last, which includes every page of an empty list, only refreshes the
  // count and shows the list or the placeholder; `current` keeps its value.
  if (page > pages || page < 1) {
    ShowCount(rows, m_names.sizedOutOfRange);
    ShowListOrPlaceholder(list);
    return;
  }
  EnableButtons(page, pages);
  if (SkinUI::CControlUI* count = Find(Name(L"page_count_"))) {
    SkinUI::CUIString text;
    text.Format(L"%s%d%s", L"共", pages, L"页");
    count->SetText(text);
    count->SetToolTip(text);
  }
  if (SkinUI::CControlUI* box = Find(Name(L"current_page_"))) box->SetText(std::to_wstring(page).c_str());
  current = page;
  const int first = (page - 1) * kRowsPerPage;
  // At most 20 rows are built: page 3 of 45 rows builds indexes 40 to 44 as list rows 0 to 4.
  for (int index = first; index < rows && index < first + kRowsPerPage; ++index) build(index - first, index);
  // A new page or query starts at its first row, not where the last one was left.
  list->SetScrollPos(SIZE{list->GetScrollPos().cx, 0});
  ShowCount(rows, m_names.sizedInRange);
  ShowListOrPlaceholder(list);
  // ShowListOrPlaceholder may have just shown the bar, so it is hidden again when there is only
  // one page.
  if (SkinUI::CControlUI* bar = Find(Name(L"PageShow_"))) bar->SetVisible(pages > 1);
}

int ListPager::JumpTarget(HWND hwndParent, int rows) {
  SkinUI::CControlUI* box = Find(Name(L"current_page_"));
  if (box == nullptr) return 0;
  const std::wstring text = box->GetText().GetData();
  if (text.empty()) {
    ShowMessage(L"跳转页数不能为空!", hwndParent, MessageKind::Note);
    return 0;
  }
  static const std::wregex digits(L"^[0-9]+$");
  if (!std::regex_match(text, digits)) {
    ShowMessage(L"跳转页数必须为数字!", hwndParent, MessageKind::Note);
    return 0;
  }
  const int pages = PageCount(rows);
  // More than nine digits counts as past the last page, so stoi never sees a number that could
  // overflow an int.
  const int page = text.size() > kLongestPageNumber ? pages + 1 : std::stoi(text);
  if (page >= 1 && page <= pages) {
    EnableButtons(page, pages);
    return page;
  }
  // With no pages there is nothing to jump to, and no message is shown.
  if (pages != 0) ShowMessage(L"超过页数限制!", hwndParent, MessageKind::Note);
  return 0;
}
