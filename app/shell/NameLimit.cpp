/*
 * Puts the server's name length limit on an edit field.
 */
#include "app/shell/NameLimit.h"

#include "ui/controls/text/CEditUI.h"
#include "ui/core/control/ControlAs.h"

void NameLimit::Apply(SkinUI::CControlUI* field) {
  auto* edit = SkinUI::ControlAs<SkinUI::CEditUI>(field);
  // A field that is not an edit is left unchanged.
  if (edit == nullptr) return;
  edit->SetMaxChar(kChars);
}
