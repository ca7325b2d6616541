/*
 * Keeps the open workbooks as shared pointers in the order they were opened: Add appends a new
 * empty one, Close drops the one at an address (an unknown address changes nothing), and CloseAll
 * drops them all.
 */
#include "platform/spreadsheet/OpenWorkbooks.h"

#include <algorithm>

namespace platform::spreadsheet {

std::shared_ptr<WorkbookModel> OpenWorkbooks::Add() {
  workbooks_.push_back(std::make_shared<WorkbookModel>());
  return workbooks_.back();
}

void OpenWorkbooks::Close(const WorkbookModel* workbook) {
  const auto closing = std::remove_if(workbooks_.begin(), workbooks_.end(),
                                      [&](const std::shared_ptr<WorkbookModel>& open) { return open.get() == workbook; });
  workbooks_.erase(closing, workbooks_.end());
}

void OpenWorkbooks::CloseAll() {
  workbooks_.clear();
}

}  // namespace platform::spreadsheet
