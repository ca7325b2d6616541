/*
 * Shared parts of the message boxes. Notify turns clicks on "yes", "cancle" and "close" into close
 * codes 1, 2 and 3, and "ReadFailPicDetail" opens the picture details file. The builders add owned
 * buttons and spacers to the "YesNo" row in the looks defined here. Subclasses call them from
 * OnSkinBuilt and then KeyboardOnYes, which needs the row already filled.
 */
#include "app/shell/messages/MessageWindowBase.h"

#include <memory>
#include <utility>

#include "ui/controls/buttons/CButtonUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

const DWORD kWhite = 0xFFFFFFFF;

// The executable's folder with its trailing separator, from the length GetModuleFileNameW copied;
// a path with no separator gives empty, leaving the file name relative.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {0};
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring module(path, length);
  const size_t separator = platform::LastPathSeparator(module);
  return separator == std::wstring::npos ? std::wstring() : module.substr(0, separator + 1);
}

}  // namespace

// kOneTextButton serves CMessageUI's rows; the two 105-wide looks serve the two-line box, red with
// its lines and plain for its fallback 确定 button.
const MessageWindowBase::ButtonLook MessageWindowBase::kOneTextButton = {
    88, 40, 1, L"file='MessageUI/确定取消原始_26.png'", L"file='MessageUI/确定取消经过.png'"};
const MessageWindowBase::ButtonLook MessageWindowBase::kTwoLineButton = {
    105, 39, 3, L"file='MessageUI/确定取消常态-red.png'", L"file='MessageUI/确定取消经过按下状态-red.png'"};
const MessageWindowBase::ButtonLook MessageWindowBase::kTwoLinePlainButton = {
    105, 39, 3, L"file='MessageUI/确定取消常态.png'", L"file='MessageUI/确定取消经过按下状态.png'"};

MessageWindowBase::MessageWindowBase(MessageKind kind) : m_kind(kind) {}

void MessageWindowBase::Notify(SkinUI::UINotifyRecord& msg) {
  // Only clicks that carry a sender are handled.
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"yes") {
    Close(1);
  } else if (name == L"cancle") {
    Close(2);
  } else if (name == L"close") {
    Close(3);
  } else if (name == L"ReadFailPicDetail") {
    OpenPictureInfo();
  }
}

SkinUI::CContainerUI* MessageWindowBase::ButtonRow() const {
  return m_pm.FindControlAs<SkinUI::CContainerUI>(L"YesNo");
}

SkinUI::CButtonUI* MessageWindowBase::AddButton(SkinUI::CContainerUI& row, LPCTSTR name, LPCTSTR text,
                                                const ButtonLook& look) {
  auto button = std::make_unique<SkinUI::CButtonUI>();
  button->SetName(name);
  button->SetText(text);
  button->SetTextColor(kWhite);
  button->SetFixedWidth(look.width);
  button->SetFixedHeight(look.height);
  button->SetFont(look.font);
  button->SetAttribute(L"normalimage", look.normalImage);
  button->SetAttribute(L"hotimage", look.hotImage);
  // The row takes ownership; the returned pointer is the row's child.
  return row.AddOwned(std::move(button));
}

SkinUI::CControlUI* MessageWindowBase::AddSpacer(SkinUI::CContainerUI& row, LPCTSTR name, int width) {
  auto spacer = std::make_unique<SkinUI::CControlUI>();
  if (name != nullptr) spacer->SetName(name);
  // A width of 0 leaves the spacer's width unset.
  if (width != 0) spacer->SetFixedWidth(width);
  return row.AddOwned(std::move(spacer));
}

void MessageWindowBase::AddYesCancel(SkinUI::CContainerUI& row, int interceptWidth, const ButtonLook& look) {
  AddSpacer(row, nullptr, 0);
  AddButton(row, L"yes", L"确定", look);
  // Only the spacer between the two buttons gets the given width; the spacers before and after
  // them stay unsized.
  AddSpacer(row, L"Intercede", interceptWidth);
  AddButton(row, L"cancle", L"取消", look);
  AddSpacer(row, L"RightTaken", 0);
}

void MessageWindowBase::UseRedBackground() {
  SkinUI::CControlUI* background = m_pm.FindControl(L"mainContain");
  if (background == nullptr) return;
  background->SetBkImage(L"MessageUI/提示--弹窗背景-red.png");
}

// Named for the first layout: the buttons have no place before it.
void MessageWindowBase::KeyboardOnYes() {
  SkinUI::CContainerUI* row = ButtonRow();
  if (row == nullptr) return;
  // Focuses the first child named "yes"; a row without one leaves the focus alone.
  for (int i = 0; i < row->GetCount(); ++i) {
    SkinUI::CControlUI* button = row->GetItemAt(i);
    if (button->GetName() != L"yes") continue;
    m_pm.SetFocusNeeded(button);
    return;
  }
}

void MessageWindowBase::OpenPictureInfo() {
  const std::wstring file = ProgramFolder() + L"PictInfo.txt";
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof(info);
  // SEE_MASK_FLAG_NO_UI suppresses the shell's error dialogs, and the null verb opens the file
  // with its default action.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.hwnd = m_hWnd;
  info.lpVerb = nullptr;
  info.lpFile = file.c_str();
  info.lpParameters = nullptr;
  info.nShow = SW_SHOWNORMAL;
  // A missing file opens nothing and is not reported.
  ::ShellExecuteExW(&info);
}
