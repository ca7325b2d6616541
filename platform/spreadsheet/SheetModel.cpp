/*
 * Rows are kept sorted by number and each row's cells sorted by column, so lookups are binary
 * searches and writes past the end skip the search. A cell holds an offset and length into the
 * text blocks and an index into styles_, where entry 0 is the default and Intern keeps one copy of
 * each style. A range operation first makes every cell of the range exist through EachCell, then
 * Restyle maps each old style to its changed one. Replaced texts are counted in unusedText_ until
 * CompactTexts rewrites the blocks.
 */
#include "platform/spreadsheet/SheetModel.h"

#include <algorithm>
#include <utility>

namespace platform::spreadsheet {
namespace {

// Below this much unused text a rewrite of the texts saves too little to be worth it.
constexpr size_t kCompactAbove = 1 << 16;
// Characters per text block, and the stride of a cell's offset: offset / kTextBlock picks the
// block and offset % kTextBlock the place in it.
constexpr size_t kTextBlock = 1 << 16;
// The first block of the rows' cells, a few thousand of them; each next block is larger.
constexpr size_t kFirstCellBlock = 1 << 16;

template <typename Items, typename Number>
auto FirstAtOrAfter(Items& items, int key, Number number) {
  return std::lower_bound(items.begin(), items.end(), key,
                          [&](const auto& item, int wanted) { return number(item) < wanted; });
}

// Makes items numbered first..last all present, in order, keeping the ones there; the
// missing ones are made by `make`. Returns the position of the first.
template <typename Items, typename Number, typename Make>
size_t Fill(Items& items, int first, int last, Number number, Make make) {
  using Item = typename Items::value_type;
  // Worked case: items numbered 2 and 5, first 1 and last 5, give begin at 2 and end past 5; two
  // are found against five wanted, so span becomes new 1, moved 2, new 3 and 4, moved 5, and it
  // replaces the two old items where they stood.
  auto begin = FirstAtOrAfter(items, first, number);
  const size_t at = static_cast<size_t>(begin - items.begin());
  const auto end = FirstAtOrAfter(items, last + 1, number);
  const size_t wanted = static_cast<size_t>(last - first) + 1;
  // Numbers are sorted and unique, so as many items in the range as numbers wanted means none is
  // missing and nothing moves.
  if (static_cast<size_t>(end - begin) == wanted) return at;
  std::vector<Item> span;
  span.reserve(wanted);
  for (int n = first; n <= last; ++n) {
    if (begin != end && number(*begin) == n) {
      span.push_back(std::move(*begin++));
    } else {
      span.push_back(make(n));
    }
  }
  const auto gone = items.erase(items.begin() + static_cast<std::ptrdiff_t>(at), end);
  items.insert(gone, std::make_move_iterator(span.begin()), std::make_move_iterator(span.end()));
  return at;
}

}  // namespace

// Entry 0 of the style table is a default CellStyle, so a cell with style 0 has the default look;
// styleIndex_ learns it too, so Intern never adds a second default.
SheetModel::SheetModel(std::wstring name) : name_(std::move(name)), cellBlocks_(kFirstCellBlock) {
  styles_.emplace_back();
  styleIndex_.emplace(styles_.front(), 0);
}

CellView SheetModel::ViewOf(int row, const Cell& cell) const {
  return CellView{row, cell.column, TextOf(cell), &styles_[cell.style]};
}

std::wstring_view SheetModel::TextOf(const Cell& cell) const {
  if (cell.length == 0) return std::wstring_view();
  const std::wstring& block = texts_[cell.offset / kTextBlock];
  return std::wstring_view(block.data() + cell.offset % kTextBlock, cell.length);
}

size_t SheetModel::StoredText() const {
  return texts_.empty() ? 0 : (texts_.size() - 1) * kTextBlock + texts_.back().size();
}

SheetModel::Row& SheetModel::RowAt(int row) {
  // Reports write row after row: the common case is a new last row, as wide as the one
  // before it, so it takes that room at once rather than growing into it cell by cell.
  if (rows_.empty() || rows_.back().row < row) {
    Cells cells(&cellBlocks_);
    if (!rows_.empty()) cells.reserve(rows_.back().cells.size());
    return rows_.emplace_back(Row{row, std::move(cells)});
  }
  const auto found = FirstAtOrAfter(rows_, row, [](const Row& r) { return r.row; });
  if (found != rows_.end() && found->row == row) return *found;
  return *rows_.insert(found, Row{row, Cells(&cellBlocks_)});
}

const SheetModel::Row* SheetModel::FindRow(int row) const {
  const auto found = FirstAtOrAfter(rows_, row, [](const Row& r) { return r.row; });
  return found != rows_.end() && found->row == row ? &*found : nullptr;
}

void SheetModel::StoreText(Cell& cell, std::wstring_view text) {
  // The text the cell held until now can no longer be reached, so its length counts as unused
  // before the new text is stored.
  unusedText_ += cell.length;
  // A text starts a new block when the last one has no room for it whole; a longer text
  // than a block is that block alone.
  if (texts_.empty() || texts_.back().size() + text.size() > kTextBlock) {
    texts_.emplace_back().reserve(std::max(kTextBlock, text.size()));
  }
  // Example: with two blocks and 100 characters in the last, the text gets offset 65536 + 100 =
  // 65636, which TextOf reads back as block 1, place 100.
  cell.offset = (texts_.size() - 1) * kTextBlock + texts_.back().size();
  cell.length = text.size();
  texts_.back().append(text);
  if (text.size() > kTextBlock) texts_.emplace_back().reserve(kTextBlock);
  // Compaction needs more than kCompactAbove unused characters that are also over half of what is
  // stored: 70000 unused of 120000 compacts, 70000 of 150000 does not.
  if (unusedText_ > kCompactAbove && unusedText_ * 2 > StoredText()) CompactTexts();
}

void SheetModel::CompactTexts() {
  // The old blocks are swapped out but kept alive for the loop, since each cell's text is read
  // from them while StoreText writes it into the new ones.
  std::vector<std::wstring> stored;
  stored.swap(texts_);
  unusedText_ = 0;
  for (Row& row : rows_) {
    for (Cell& cell : row.cells) {
      if (cell.length == 0) continue;
      const std::wstring& block = stored[cell.offset / kTextBlock];
      const std::wstring_view text(block.data() + cell.offset % kTextBlock, cell.length);
      // With length 0, StoreText adds nothing to unusedText_, so the count stays 0 and copying
      // cannot start a compaction inside this one.
      cell.length = 0;  // moved, not dropped
      StoreText(cell, text);
    }
  }
}

void SheetModel::SetText(int row, int column, std::wstring_view text) {
  const auto byColumn = [](const Cell& c) { return c.column; };
  if (text.empty()) {
    // An emptied cell keeps its style; one that never had any is dropped.
    const auto found = FirstAtOrAfter(rows_, row, [](const Row& r) { return r.row; });
    if (found == rows_.end() || found->row != row) return;
    Cells& cells = found->cells;
    const auto cell = FirstAtOrAfter(cells, column, byColumn);
    if (cell == cells.end() || cell->column != column) return;
    unusedText_ += cell->length;
    cell->length = 0;
    if (cell->style == 0) cells.erase(cell);
    return;
  }
  Cells& cells = RowAt(row).cells;
  auto cell = cells.end();
  // A column past the row's last is appended without a search; otherwise the search cannot return
  // end, because the last cell's column is at least the wanted one.
  if (cells.empty() || cells.back().column < column) {
    cell = cells.insert(cells.end(), Cell{column, 0, 0, 0});
  } else {
    cell = FirstAtOrAfter(cells, column, byColumn);
    if (cell->column != column) cell = cells.insert(cell, Cell{column, 0, 0, 0});
  }
  StoreText(*cell, text);
}

template <typename Visit>
void SheetModel::EachCell(const CellRange& cells, Visit visit) {
  // Fill leaves rows first..last present one after another from firstRow, so the range's rows are
  // rows_[firstRow] onward for rowCount rows; each row's columns work the same way.
  const size_t firstRow = Fill(
      rows_, cells.firstRow, cells.lastRow, [](const Row& r) { return r.row; },
      [this](int row) { return Row{row, Cells(&cellBlocks_)}; });
  const size_t rowCount = static_cast<size_t>(cells.Rows());
  for (size_t r = firstRow; r < firstRow + rowCount; ++r) {
    Cells& row = rows_[r].cells;
    const size_t first = Fill(
        row, cells.firstColumn, cells.lastColumn, [](const Cell& c) { return c.column; },
        [](int column) { return Cell{column, 0, 0, 0}; });
    const size_t columnCount = static_cast<size_t>(cells.Columns());
    for (size_t c = first; c < first + columnCount; ++c) visit(row[c]);
  }
}

// A new style is appended and indexed, so the index of every style already there stays valid for
// the cells that hold it.
uint32_t SheetModel::Intern(const CellStyle& style) {
  const auto found = styleIndex_.find(style);
  if (found != styleIndex_.end()) return found->second;
  const uint32_t index = static_cast<uint32_t>(styles_.size());
  styles_.push_back(style);
  styleIndex_.emplace(style, index);
  return index;
}

void SheetModel::Restyle(const CellRange& cells, const std::function<void(CellStyle&)>& change) {
  // A cell's old style is one the sheet had before this change began.
  constexpr uint32_t kUnchanged = UINT32_MAX;
  // Maps each style index that existed before the change to its changed one. Sizing it before any
  // interning is enough, because every visited cell holds an old index; cells made by Fill hold 0.
  std::vector<uint32_t> changed(styles_.size(), kUnchanged);
  EachCell(cells, [&](Cell& cell) {
    // Example: cells with styles 0, 0 and 2 run change twice, once for 0 and once for 2, and the
    // second style-0 cell reuses the first result.
    uint32_t& made = changed[cell.style];
    if (made == kUnchanged) {
      CellStyle style = styles_[cell.style];
      change(style);
      made = Intern(style);
    }
    cell.style = made;
  });
}

bool SheetModel::ChangeStyles(const CellRange& range, const std::function<void(CellStyle&)>& change) {
  // The whole range is counted before any cell is made, so a refused call creates no rows or
  // cells.
  if (range.CellCount() > kMaxCellsPerOperation) return false;
  Restyle(range, change);
  return true;
}

void SheetModel::ChangeEdges(const CellRange& cells, Edge edge, const std::function<void(BorderEdge&)>& change) {
  Restyle(cells, [&change, edge](CellStyle& style) { change(style.EdgeAt(edge)); });
}

bool SheetModel::ChangeBorder(const CellRange& range, int index, const std::function<void(BorderEdge&)>& change) {
  if (range.CellCount() > kMaxCellsPerOperation) return false;
  const CellRange& r = range;
  switch (index) {
    case kEdgeLeft:
      ChangeEdges({r.firstRow, r.firstColumn, r.lastRow, r.firstColumn}, Edge::Left, change);
      return true;
    case kEdgeTop:
      ChangeEdges({r.firstRow, r.firstColumn, r.firstRow, r.lastColumn}, Edge::Top, change);
      return true;
    case kEdgeBottom:
      ChangeEdges({r.lastRow, r.firstColumn, r.lastRow, r.lastColumn}, Edge::Bottom, change);
      return true;
    case kEdgeRight:
      ChangeEdges({r.firstRow, r.lastColumn, r.lastRow, r.lastColumn}, Edge::Right, change);
      return true;
    // Example: columns 2..4 get right edges on columns 2 and 3 and left edges on columns 3 and 4,
    // so both sides of each inner line agree; a single column has no inner line and is refused.
    case kInsideVertical:
      if (r.Columns() < 2) return false;
      ChangeEdges({r.firstRow, r.firstColumn, r.lastRow, r.lastColumn - 1}, Edge::Right, change);
      ChangeEdges({r.firstRow, r.firstColumn + 1, r.lastRow, r.lastColumn}, Edge::Left, change);
      return true;
    case kInsideHorizontal:
      if (r.Rows() < 2) return false;
      ChangeEdges({r.firstRow, r.firstColumn, r.lastRow - 1, r.lastColumn}, Edge::Bottom, change);
      ChangeEdges({r.firstRow + 1, r.firstColumn, r.lastRow, r.lastColumn}, Edge::Top, change);
      return true;
    default:
      return false;
  }
}

void SheetModel::Merge(const CellRange& range) {
  // Every merge the new range overlaps is removed first, even when the new range is a single cell
  // that is then not recorded.
  Unmerge(range);
  if (range.CellCount() < 2) return;
  merges_.push_back(range);
}

void SheetModel::Unmerge(const CellRange& range) {
  merges_.erase(std::remove_if(merges_.begin(), merges_.end(), [&](const CellRange& m) { return m.Intersects(range); }),
                merges_.end());
}

void SheetModel::FitColumns(int firstColumn, int lastColumn) {
  // Spans pile up without being joined; repeated or overlapping calls do no harm, because IsFitted
  // only asks whether any span covers a column.
  fitted_.push_back(CellRange{1, firstColumn, 1, lastColumn});
}

bool SheetModel::IsFitted(int column) const {
  return std::any_of(fitted_.begin(), fitted_.end(),
                     [&](const CellRange& span) { return column >= span.firstColumn && column <= span.lastColumn; });
}

const CellRange* SheetModel::MergeAt(int row, int column) const {
  for (const CellRange& merge : merges_) {
    if (merge.Contains(row, column)) return &merge;
  }
  return nullptr;
}

bool SheetModel::Find(int row, int column, CellView* cell) const {
  const Row* found = FindRow(row);
  if (found == nullptr) return false;
  const auto at = FirstAtOrAfter(found->cells, column, [](const Cell& c) { return c.column; });
  if (at == found->cells.end() || at->column != column) return false;
  *cell = ViewOf(row, *at);
  return true;
}

}  // namespace platform::spreadsheet
