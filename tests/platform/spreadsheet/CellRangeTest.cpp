// The A1 texts the reports name their cells with: every column a sheet has, one, two or
// three letters, read and written alike, and the texts no cell has refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/CellRange.h"

namespace {

using platform::spreadsheet::CellRange;
using platform::spreadsheet::kSheetColumns;
using platform::spreadsheet::kSheetRows;

TEST(CellRange, ReadsEachCellText) {
  struct Case {
    const wchar_t* text;
    int row;
    int column;
  };
  const Case cases[] = {
      {L"A1", 1, 1},          {L"a1", 1, 1},          {L"$G$2", 2, 7},       {L"Z9", 9, 26},
      {L"AA1", 1, 27},        {L"AZ3", 3, 52},        {L"ZZ1", 1, 702},      {L"AAA1", 1, 703},
      {L"XFD1048576", kSheetRows, kSheetColumns},
  };
  for (const Case& c : cases) {
    int row = 0, column = 0;
    ASSERT_TRUE(CellRange::ParseCell(c.text, &row, &column)) << std::wstring(c.text).size();
    EXPECT_EQ(row, c.row) << c.row << "," << c.column;
    EXPECT_EQ(column, c.column) << c.row << "," << c.column;
  }
}

TEST(CellRange, RefusesTextsThatNameNoCell) {
  // Row 0, a row or column past the sheet, four letters, no letters, no digits, a tail.
  for (const wchar_t* text : {L"A0", L"A1048577", L"XFE1", L"AAAA1", L"1", L"A", L"A1x", L"$$A1", L""}) {
    int row = -1, column = -1;
    EXPECT_FALSE(CellRange::ParseCell(text, &row, &column)) << std::wstring(text).size() << " characters";
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
  }
}

TEST(CellRange, NamesEachColumnAsItIsRead) {
  struct Case {
    int column;
    const wchar_t* name;
  };
  const Case cases[] = {{1, L"A"},   {26, L"Z"},   {27, L"AA"},   {52, L"AZ"},  {53, L"BA"},
                        {702, L"ZZ"}, {703, L"AAA"}, {16384, L"XFD"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CellRange::ColumnName(c.column), c.name) << c.column;
    int row = 0, column = 0;
    ASSERT_TRUE(CellRange::ParseCell(std::wstring(c.name) + L"1", &row, &column)) << c.column;
    EXPECT_EQ(column, c.column);
  }
}

TEST(CellRange, ARangeIsTheRectangleBetweenItsCorners) {
  CellRange range;
  ASSERT_TRUE(CellRange::Parse(L"Z3", L"A1", &range));
  EXPECT_EQ(range, (CellRange{1, 1, 3, 26}));
  EXPECT_EQ(range.Text(), L"A1:Z3");
  ASSERT_TRUE(CellRange::Parse(L"AA10:B2", L"", &range));
  EXPECT_EQ(range, (CellRange{2, 2, 10, 27}));
  EXPECT_EQ(range.Text(), L"B2:AA10");
  EXPECT_FALSE(CellRange::Parse(L"A1:B2", L"C3", &range)) << "a range and a second corner";
  EXPECT_FALSE(CellRange::Parse(L"A0", L"", &range));
}

}  // namespace
