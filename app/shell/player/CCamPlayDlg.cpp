/*
 * Builds the camera dialog around a checkpoint copied from the startup cache, then places a player
 * child inside the window once the skin is built. The player deletes itself with its own window,
 * so the dialog keeps both its pointer and its handle and trusts the pointer only while the handle
 * is a live window. Closing follows a failure message from the player, after a one-second timer,
 * or a click on "btn_close".
 */
#include "app/shell/player/CCamPlayDlg.h"


#include "app/shell/player/CSmartPlayerWndEx.h"
#include "app/shell/messages/ShellServices.h"
#include "data/access/StartupCaches.h"
#include "ui/core/control/CControlUI.h"

namespace {

InspectPosDeviceInfo CachedCheckpoint(int checkpointId) {
  // A missing id gives a default record, whose empty camera address makes OnSkinBuilt toast and
  // close.
  return g_mapInspectPosDevice.Find(checkpointId).value_or(InspectPosDeviceInfo());
}

}  // namespace

CCamPlayDlg::CCamPlayDlg(int checkpointId)
    : m_checkpoint(CachedCheckpoint(checkpointId)) {}

CCamPlayDlg::~CCamPlayDlg() = default;

LPCTSTR CCamPlayDlg::GetWindowClassName() const { return L"CamPlay"; }

SkinUI::CUIString CCamPlayDlg::GetSkinXmlName() const { return L"CamPlay.xml"; }

void CCamPlayDlg::OnSkinBuilt() {
  // The window still lies at the screen's origin: this is the area in its own terms.
  RECT rcWindow = {0, 0, 0, 0};
  ::GetWindowRect(m_hWnd, &rcWindow);
  // Neither a record without a camera nor a missing record opens a player.
  if (m_checkpoint.strCamIp.empty()) {
    if (g_pFeedBackWnd == nullptr) return;
    ShowToast(L"该巡更点未绑定摄像头!", 3);
    Close(1);
    return;
  }
  // The window's own rectangle, still at the origin, is the area the player insets itself into.
  m_pPlayer = CSmartPlayerWndEx::Open(m_checkpoint, rcWindow, m_hWnd, CSmartPlayerWndEx::MODE_INSIDE_AREA);
  // The handle is kept apart so Player() can test with IsWindow whether the self-deleting object
  // still exists before touching it.
  m_hPlayer = m_pPlayer != nullptr ? m_pPlayer->GetHWND() : nullptr;
}

LRESULT CCamPlayDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == CSmartPlayerWndEx::WM_PLAY_FAILED) {
    // A timer rather than a wait, so the window stays painted meanwhile.
    ::SetTimer(m_hWnd, TIMER_CLOSE_AFTER_FAILURE, CLOSE_AFTER_FAILURE_MS, nullptr);
  } else if (uMsg == WM_TIMER && wParam == TIMER_CLOSE_AFTER_FAILURE) {
    ::KillTimer(m_hWnd, TIMER_CLOSE_AFTER_FAILURE);
    Close(1);
  } else if (uMsg == WM_DESTROY) {
    // The player's window goes with this one, and leaves the layer before it.
    if (CSmartPlayerWndEx* player = Player()) {
      // The player's OnDetached then leaves it alive, and m_pPlayerLeft owns it until this
      // window's OnDetached.
      player->ReleaseWithParent();
      m_pPlayerLeft.reset(player);
    }
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CCamPlayDlg::OnDetached(HWND hWnd) {
  // The base runs first, so the player left here is deleted only after this window has left the
  // layer.
  WindowImplBase::OnDetached(hWnd);
  m_pPlayer = nullptr;
  m_hPlayer = nullptr;
  m_pPlayerLeft.reset();
}

void CCamPlayDlg::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (msg.pSender->GetName() != L"btn_close") return;
  // Stop closes the player's window too; Close then brings down the dialog.
  if (CSmartPlayerWndEx* player = Player()) player->Stop();
  Close(1);
}

CSmartPlayerWndEx* CCamPlayDlg::Player() const { return ::IsWindow(m_hPlayer) ? m_pPlayer : nullptr; }
