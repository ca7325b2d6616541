#pragma once
// A cached page whose start-up list could not be read says so: its count shows no figure
// and its placeholder the failure, never "0" and "nothing yet" as if the school had none.
// The page's next listing after a load that read the list shows it again as it is.
#include "data/access/StartupListFailures.h"

namespace SkinUI {
class CControlUI;
}

class UnreadList {
 public:
  // With the list's failure: the count says "--", the placeholder the failure's words and
  // shows; true. Without: the placeholder takes `emptyText` back; false, and the page
  // shows its count and placeholder as it does.
  static bool Tell(StartupList list, SkinUI::CControlUI* count, SkinUI::CControlUI* placeholder,
                   const wchar_t* emptyText);
};
