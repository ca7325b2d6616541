/*
 * Disables the button while a save runs and swaps its text, keeping its own words to restore
 * later; a repeated call with the same state only sets the enabled flag.
 */
#include "app/shell/dialogs/SavingButton.h"

#include "ui/core/control/CControlUI.h"

void SavingButton::Show(SkinUI::CControlUI* button, bool saving) {
  if (button == nullptr) return;
  button->SetEnabled(!saving);
  if (saving == m_saving) return;
  m_saving = saving;
  if (saving) {
    m_ownText = button->GetText().GetData();
    button->SetText(kSavingText);
    return;
  }
  button->SetText(m_ownText.c_str());
}
