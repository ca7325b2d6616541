/*
 * Finds the seven patrol-type option boxes by name and converts between their ticks and a
 * patrol-type mask. Find must run first. Show and Mask do nothing, or return 0, unless every box
 * was found, while SetEnabled acts on whichever boxes were found.
 */
#include "app/management/PatrolTypeBoxes.h"

#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

// The index of each name is the index that HasPatrolType and PatrolTypeMask use, so reordering
// these names changes which box stands for which type.
const wchar_t* const kBoxNames[kPatrolTypeCount] = {L"Safeck",      L"deviceck", L"fireck",    L"canteenck",
                                                    L"dormitoryck", L"healthck", L"teachingck"};

}  // namespace

void PatrolTypeBoxes::Find(SkinUI::CWindowManagerUI& manager) {
  for (int i = 0; i < kPatrolTypeCount; ++i) {
    m_boxes[i] = manager.FindControlAs<SkinUI::COptionUI>(kBoxNames[i]);
  }
}

bool PatrolTypeBoxes::Complete() const {
  for (SkinUI::COptionUI* box : m_boxes) {
    if (box == nullptr) return false;
  }
  return true;
}

void PatrolTypeBoxes::Show(int iGroup) {
  if (!Complete()) return;
  for (int i = 0; i < kPatrolTypeCount; ++i) m_boxes[i]->SetSelected(HasPatrolType(iGroup, i));
}

int PatrolTypeBoxes::Mask() const {
  if (!Complete()) return 0;
  std::array<bool, kPatrolTypeCount> ticked = {};
  for (int i = 0; i < kPatrolTypeCount; ++i) ticked[i] = m_boxes[i]->IsSelected();
  return PatrolTypeMask(ticked);
}

void PatrolTypeBoxes::SetEnabled(bool enabled) {
  for (SkinUI::COptionUI* box : m_boxes) {
    if (box != nullptr) box->SetEnabled(enabled);
  }
}
