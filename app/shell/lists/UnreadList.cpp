/*
 * Turns the read failure recorded for a start-up list into what a page's count and placeholder
 * show, using the words FailureWords gives for it. Without a failure, only the placeholder's empty
 * text is put back, and the caller fills the count.
 */
#include "app/shell/lists/UnreadList.h"

#include <string>

#include "app/shell/messages/FailureWords.h"
#include "ui/core/control/CControlUI.h"

bool UnreadList::Tell(StartupList list, SkinUI::CControlUI* count, SkinUI::CControlUI* placeholder,
                      const wchar_t* emptyText) {
  const CommonTools::RequestFailure failure = StartupListFailures::Installed().Of(list);
  if (!failure.Failed()) {
    if (placeholder != nullptr) placeholder->SetText(emptyText);
    return false;
  }
  const std::wstring words = FailureWords::OfRead(failure);
  if (count != nullptr) {
    count->SetText(L"--");
    count->SetToolTip(words.c_str());
    // The count shows the two-character "--" in place of a figure, so it is held at a narrow fixed
    // width.
    count->SetFixedWidth(30);
  }
  if (placeholder != nullptr) {
    placeholder->SetText(words.c_str());
    placeholder->SetToolTip(words.c_str());
    placeholder->SetVisible(true);
  }
  return true;
}
