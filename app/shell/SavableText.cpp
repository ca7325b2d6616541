/*
 * Checks that field texts convert to GBK without losing a character; the first field that fails
 * shows a note and stops the check.
 */
#include "app/shell/SavableText.h"

#include "app/shell/messages/ShowMessage.h"
#include "platform/base/text/CodePage.h"
#include "ui/core/control/CControlUI.h"

bool IsSavableText(const std::wstring& text) {
  bool complete = true;
  // Under Policy::Fail, any character without a GBK form clears `complete`.
  platform::codepage::WideToGbk(text, platform::codepage::Policy::Fail, &complete);
  return complete;
}

bool CheckSavableTexts(HWND hwndParent, std::initializer_list<const SkinUI::CControlUI*> fields) {
  for (const SkinUI::CControlUI* field : fields) {
    // Null fields are skipped.
    if (field == nullptr || IsSavableText(field->GetText().GetData())) continue;
    ShowMessage(L"包含无法保存的字符!", hwndParent, MessageKind::Note);
    return false;
  }
  return true;
}
