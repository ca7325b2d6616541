#pragma once
// The spreadsheet an export wrote into the folder the user chose, read back once it is
// there and the busy window has gone.
#include "testing/files/ScratchFolder.h"
#include "testing/user/UserInput.h"
#include "testing/xlsx/XlsxWorkbook.h"

namespace journeys {

bool ReadWrittenSheet(userinput::UserInput& user, const test_support::ScratchFolder& folder,
                      test_support::XlsxWorkbook& book);

}  // namespace journeys
