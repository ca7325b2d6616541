/*
 * Keeps a tile grid of many items light by giving cards only to a window of rows around the scroll
 * position. WantedWindow works out that window from the scroll position, the row height and the
 * view height. Apply then grows or shrinks the pool of cards, asks the Source to show only the
 * cards whose item changed, and sizes empty controls above and below so the grid keeps the full
 * height of every row. The children are always in this order: m_nLeading leading controls, the
 * cards, then at most one trailing control. The height of a cell is learned from the first card
 * made.
 */
#include "app/management/CCardTilesUI.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <utility>

#include "ui/core/control/CScrollBarUI.h"

namespace {

// What a screen is taken to be before the grid has a height of its own.
const int kDefaultViewHeight = 1080;

}  // namespace

// Every entry of m_shown is reset to -1, so each card is shown again even where its index is
// unchanged. Forcing Apply refreshes cards while the window stays put.
void CCardTilesUI::ShowItems(int count) {
  m_nItems = std::max(0, count);
  std::fill(m_shown.begin(), m_shown.end(), -1);
  // The first card tells the height of a row, which the window is reckoned in.
  if (m_nItems > 0 && m_cards.empty() && m_pSource != nullptr) AddCard();
  Apply(WantedWindow(), true);
  RequestLayout();
}

LPVOID CCardTilesUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return this;
  return SkinUI::CTileLayoutUI::GetInterface(pstrName);
}

// m_nCellHeight and m_pSource are kept, so the cell height learned from the first card still holds
// after a clear.
void CCardTilesUI::RemoveAll() {
  SkinUI::CTileLayoutUI::RemoveAll();
  m_nItems = 0;
  m_window = Window();
  m_cards.clear();
  m_shown.clear();
  m_nLeading = 0;
  m_pTrailing = nullptr;
}

void CCardTilesUI::SetPos(RECT rc) {
  SkinUI::CTileLayoutUI::SetPos(rc);
  // The scroll range may have moved the position; the second pass places the new window.
  if (Apply(WantedWindow(), false)) SkinUI::CTileLayoutUI::SetPos(m_rcItem);
}

// The base scroll runs first, so WantedWindow reads the new scroll position. Only a moved window
// needs the layout pass and the repaint.
void CCardTilesUI::SetScrollPos(SIZE szPos) {
  SkinUI::CTileLayoutUI::SetScrollPos(szPos);
  if (!Apply(WantedWindow(), false)) return;
  SkinUI::CTileLayoutUI::SetPos(m_rcItem);
  Invalidate();
}

int CCardTilesUI::RowHeight() const { return m_nCellHeight + m_iChildPadding; }

// Before the first layout there is no placed height, so the fixed height or kDefaultViewHeight
// stands in for the view.
int CCardTilesUI::ViewHeight() const {
  const int placed = (m_rcItem.bottom - m_rcItem.top) - m_rcInset.top - m_rcInset.bottom;
  if (placed > 0) return placed;
  return GetFixedHeight() > 0 ? GetFixedHeight() : kDefaultViewHeight;
}

int CCardTilesUI::TotalRows() const {
  const int columns = std::max(1, GetColumns());
  // Ceiling division: 10 items in 3 columns make 4 rows. Columns are clamped to at least 1 so a
  // zero column count cannot divide by zero.
  return (m_nItems + columns - 1) / columns;
}

CCardTilesUI::Window CCardTilesUI::WantedWindow() const {
  const int total = TotalRows();
  if (total == 0) return Window();
  if (m_nCellHeight <= 0) return Window{0, 1};  // the first card tells the cell's height
  const int rowHeight = std::max(1, RowHeight());
  // Example: a row height of 110 and a view of 1000 give screenRows 11 and windowRows 22.
  const int screenRows = ViewHeight() / rowHeight + 2;
  const int windowRows = 2 * screenRows;
  const int scrolled = m_pVerticalScrollBar != nullptr ? m_pVerticalScrollBar->GetScrollPos() : 0;
  const int topRow = std::min(scrolled / rowHeight, total - 1);
  int first = m_window.firstRow;
  // The window stays put while the screen lies inside it, so small scrolls re-show nothing. With
  // first 40, topRow 50 and screenRows 11: 50 >= 40 and 61 <= 62, so it is covered. At topRow 55
  // it is not, and first becomes 55 - 5 = 50.
  const bool covered = m_window.rows > 0 && topRow >= first && topRow + screenRows <= first + windowRows;
  if (!covered) first = std::max(0, topRow - screenRows / 2);
  // The window never runs past the last row; when the grid is shorter than the window, first is 0.
  first = std::min(first, std::max(0, total - windowRows));
  return Window{first, std::min(windowRows, total - first)};
}

bool CCardTilesUI::Apply(const Window& window, bool force) {
  if (m_pSource == nullptr) return false;
  if (!force && window.firstRow == m_window.firstRow && window.rows == m_window.rows) return false;
  const int columns = std::max(1, GetColumns());
  const int firstItem = window.firstRow * columns;
  // Only the last window can end in a partial row. With 10 items, 3 columns, firstRow 2 and 2
  // rows, firstItem is 6 and count is min(4, 6) = 4.
  const int count = std::max(0, std::min(m_nItems - firstItem, window.rows * columns));
  while (static_cast<int>(m_cards.size()) < count) AddCard();
  while (static_cast<int>(m_cards.size()) > count) {
    SkinUI::CControlUI* card = m_cards.back();
    m_cards.pop_back();
    m_shown.pop_back();
    Remove(card);
  }
  for (int k = 0; k < count; ++k) {
    // Card k always shows item firstItem + k. Cards already on that item skip the Source call.
    if (m_shown[k] == firstItem + k) continue;
    m_pSource->ShowItem(m_cards[k], firstItem + k);
    m_shown[k] = firstItem + k;
  }
  const int rowHeight = RowHeight();
  // The layout adds one padding between this row and the first card row. Example: firstRow 3 with
  // a cell of 100 and padding 10 gives 320 + 10 = 330, which is 3 rows of 110.
  PlaceLeadingRow(window.firstRow > 0 ? window.firstRow * rowHeight - m_iChildPadding : 0);
  const int rowsAfter = TotalRows() - window.firstRow - window.rows;
  PlaceTrailingRow(rowsAfter > 0 ? rowsAfter * rowHeight - m_iChildPadding : 0);
  m_window = window;
  return true;
}

void CCardTilesUI::AddCard() {
  SkinUI::CControlUI* card = m_pSource->MakeCard();
  if (m_nCellHeight <= 0) {
    const RECT padding = card->GetPadding();
    m_nCellHeight = card->GetFixedHeight() + padding.top + padding.bottom;
  }
  // The card goes after the leading controls and the existing cards, and so before the trailing
  // control.
  AddAt(card, m_nLeading + static_cast<int>(m_cards.size()));
  m_cards.push_back(card);
  m_shown.push_back(-1);
}

void CCardTilesUI::PlaceLeadingRow(int height) {
  // One control per column fills a whole row, so the first card starts at column 0.
  const int wanted = height > 0 ? std::max(1, GetColumns()) : 0;
  while (m_nLeading > wanted) {
    RemoveAt(0);
    --m_nLeading;
  }
  while (m_nLeading < wanted) {
    AddOwnedAt(MakeStandIn(height), 0);
    ++m_nLeading;
  }
  for (int i = 0; i < m_nLeading; ++i) GetItemAt(i)->SetFixedHeight(height);
}

void CCardTilesUI::PlaceTrailingRow(int height) {
  if (height <= 0) {
    if (m_pTrailing != nullptr) Remove(m_pTrailing);
    m_pTrailing = nullptr;
    return;
  }
  if (m_pTrailing == nullptr) {
    m_pTrailing = AddOwned(MakeStandIn(height));
    if (m_pTrailing == nullptr) return;
  }
  m_pTrailing->SetFixedHeight(height);
}

std::unique_ptr<SkinUI::CControlUI> CCardTilesUI::MakeStandIn(int height) {
  auto standIn = std::make_unique<SkinUI::CControlUI>();
  standIn->SetMouseEnabled(false);
  // The maximum is raised so a height of many rows is not held under a lower maximum.
  standIn->SetMaxHeight(INT_MAX);
  standIn->SetFixedHeight(height);
  return standIn;
}
