/*
 * Anchors the picker at the sender's bottom-left, offset by the owner window's top-left and raised
 * by 5. It runs the picker modally and writes the time back only when the picker closed with 1.
 */
#include "app/shell/timepicker/ShowTimePicker.h"

#include "app/shell/timepicker/CTimeWnd.h"
#include "ui/core/control/CControlUI.h"

void ShowTimePicker(SkinUI::CWindowWnd* window, SkinUI::UINotifyRecord& msg) {
  if (window == nullptr || msg.pSender == nullptr) return;
  const RECT sender = msg.pSender->GetPos();
  RECT screen = {};
  ::GetWindowRect(window->GetHWND(), &screen);
  const int x = screen.left + sender.left;
  const int y = screen.top + sender.bottom - 5;
  const RECT anchor = {x, y, 0, 0};
  CTimeWnd picker(anchor, msg.pSender->GetText().GetData());
  picker.Create(window->GetHWND(), L"TimeWnd", 0x96C80000, 0x110, 0, 0, 0, 0);
  if (picker.ShowModal() != 1) return;
  msg.pSender->SetText(picker.GetTime().c_str());
}
