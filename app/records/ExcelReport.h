#pragma once
// What one spreadsheet report writes, in the shape every report shares: merged title
// rows, a bordered header row, bordered data rows with a running number in the first
// column, fitted columns, one file.
#include <functional>
#include <string>
#include <vector>

#include "app/records/ExcelFont.h"
#include "platform/win32.h"

struct ExcelReport {
  struct Title {
    CStringW text;
    ExcelFont font;
  };

  const char* operation = "";  // names the report in the log
  CStringW sheetName;
  int firstDataRow = 3;  // below the titles and the header
  std::vector<Title> titles;
  ExcelFont headerFont;
  // One per column, the running number's first; the titles and borders span them.
  std::vector<CStringW> headers;
  // Each row's texts (GBK) from the second column on, handed over row by row from the
  // caller's own list; the first column is the running number. The texts are made into
  // wide text one cell at a time, so a large report never holds all of them at once.
  using RowSink = std::function<void(const std::vector<std::string>& texts)>;
  size_t rowCount = 0;
  std::function<void(const RowSink& sink)> forEachRow = [](const RowSink&) {};
  CStringW fileName;
  // Writes the plan-run report's progress lines to the text log.
  bool logsProgress = false;
};
