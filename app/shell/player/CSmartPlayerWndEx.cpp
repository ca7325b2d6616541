/*
 * Plays a checkpoint's camera in a child window. After a start timer it plays the main stream
 * under a watchdog, switches to the sub stream with a later state check, and on failure sends a
 * message to the notify window. HandleMessage counts nested messages so the object deletes itself
 * only when the outermost one returns, unless the parent has taken it over. The library player
 * opened in the constructor is closed only in the destructor.
 */
#include "app/shell/player/CSmartPlayerWndEx.h"

#include <cstdio>
#include <utility>

#include "CommonTools/net/CameraUrl.h"
#include "CommonTools/log/SecretMask.h"
#include "app/shell/player/CameraLog.h"
#include "app/shell/messages/ShellServices.h"

namespace {

const int kLevelError = 3;
const int kLevelInfo = 6;
const int kLevelAsyncError = 2;

// Stream kinds given to build_rtsp_url: the main one first, the sub one after the watchdog.
const int kMainStream = 1;
const int kSubStream = 2;

// Settings given before playing: a 200-ms buffer, 5 s of silence ending a stream, no
// rotation, RTSP over TCP, a fast start; then the scale mode and no sound.
const int kBufferMs = 200;
const int kTimeoutSeconds = 5;
const int kRotation = 0;
const int kRtspTcp = 1;
const int kFastStartup = 1;
const int kScaleMode = 0;
const int kMute = 0;

// The placement inside the dialog's area: below its caption, above its foot.
const int kInsetLeft = 2;
// With an area of 800 x 600 at 0, 0, the player sits at 2, 66 and is 795 x 471.
const int kInsetTop = 66;
const int kInsetWidth = 5;
const int kInsetHeight = 129;
// Any mode but MODE_INSIDE_AREA ignores the area and uses this fixed rectangle.
const int kFreeLeft = 100;
const int kFreeTop = 135;
const int kFreeWidth = 650;
const int kFreeHeight = 500;

std::string WithUrl(const char* format, const std::string& url) {
  // The address carries the camera's account and password.
  const std::string masked = CommonTools::mask_url(url);
  // A first call with no buffer only measures; a format error or an empty result gives an empty
  // string.
  const int length = std::snprintf(nullptr, 0, format, masked.c_str());
  if (length <= 0) return std::string();
  // One more for the terminating null that snprintf writes, trimmed off afterwards.
  std::string line(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&line[0], line.size(), format, masked.c_str());
  line.resize(static_cast<size_t>(length));
  return line;
}

}  // namespace

CSmartPlayerWndEx::CSmartPlayerWndEx(InspectPosDeviceInfo checkpoint, RECT area, HWND hwndNotify, int mode)
    : m_checkpoint(std::move(checkpoint)), m_rcArea(area), m_hwndNotify(hwndNotify), m_nMode(mode), m_api{} {
  GetSmartPlayerSDKAPI(&m_api);
  // When Init fails no player is opened, m_hPlayer stays null, and every later call that needs it
  // is skipped.
  if (m_api.Init(0, nullptr) != 0) return;
  if (m_api.Open(&m_hPlayer, nullptr, 0, nullptr) != 0) m_hPlayer = nullptr;
}

CSmartPlayerWndEx::~CSmartPlayerWndEx() {
  if (m_hPlayer == nullptr) return;
  StopPlayer();
  m_api.Close(m_hPlayer);
}

CSmartPlayerWndEx* CSmartPlayerWndEx::Open(InspectPosDeviceInfo checkpoint, RECT area, HWND hwndParent, int mode) {
  auto player = std::make_unique<CSmartPlayerWndEx>(std::move(checkpoint), area, hwndParent, mode);
  // If Create fails the unique_ptr deletes the object, which closes any player it opened.
  if (player->Create(hwndParent, L"播放器", WS_CHILD | WS_VISIBLE, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT) == nullptr) {
    return nullptr;
  }
  // Nothing can destroy the window before this: no message has been pumped since.
  player->m_bSelfDeleting = true;
  return player.release();
}

LPCTSTR CSmartPlayerWndEx::GetWindowClassName() const { return L"CSmartPlayerWnd"; }

SkinUI::CUIString CSmartPlayerWndEx::GetSkinXmlName() const { return L"CSmartPlayerWnd.xml"; }

void CSmartPlayerWndEx::OnSkinBuilt() {
  if (m_nMode == MODE_INSIDE_AREA) {
    ::SetWindowPos(m_hWnd, nullptr, m_rcArea.left + kInsetLeft, m_rcArea.top + kInsetTop,
                   m_rcArea.right - m_rcArea.left - kInsetWidth, m_rcArea.bottom - m_rcArea.top - kInsetHeight,
                   SWP_FRAMECHANGED);
  } else {
    ::SetWindowPos(m_hWnd, nullptr, kFreeLeft, kFreeTop, kFreeWidth, kFreeHeight, SWP_FRAMECHANGED);
  }
  ::SetTimer(m_hWnd, TIMER_START, START_DELAY_MS, nullptr);
}

LRESULT CSmartPlayerWndEx::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Messages sent from inside a message nest here; deleting only at depth zero keeps the outer
  // frames from using a freed object.
  ++m_nMessageDepth;
  HandleOwnMessage(uMsg, wParam);
  const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  --m_nMessageDepth;
  // The window went during this message: it has left the layer by now.
  if (m_nMessageDepth == 0 && m_bWindowGone && m_bSelfDeleting && !m_bParentReleases) delete this;
  return lRes;
}

void CSmartPlayerWndEx::HandleOwnMessage(UINT uMsg, WPARAM wParam) {
  // Every player event, whatever its id, goes to OnPlaying and ends the main-stream watchdog.
  if (uMsg == WM_PLAYER_EVENT) {
    OnPlaying();
    return;
  }
  if (uMsg != WM_TIMER) return;
  switch (wParam) {
    case TIMER_START: OnStartTimer(); break;
    case TIMER_MAIN_WATCHDOG: OnMainWatchdog(); break;
    case TIMER_SUB_CHECK: OnSubCheck(); break;
    default: break;
  }
}

void CSmartPlayerWndEx::OnDetached(HWND hWnd) {
  WindowImplBase::OnDetached(hWnd);
  StopPlayer();
  m_bWindowGone = true;
  // It stays when Open still owns it, when the parent took it over, or when a message is running,
  // in which case HandleMessage deletes it.
  if (!m_bSelfDeleting || m_bParentReleases || m_nMessageDepth > 0) return;
  // Destroyed from outside, neither by itself nor with its parent: this is the last
  // message it sees.
  delete this;
}

void CSmartPlayerWndEx::ReleaseWithParent() { m_bParentReleases = true; }

void CALLBACK CSmartPlayerWndEx::OnPlayerEvent(SmartPlayerHandle, HWND hwnd, UINT eventId, LONG_PTR param) {
  // On the player's event thread: SendMessage waits for the window's thread, and an event for a
  // window already gone is dropped.
  if (!::IsWindow(hwnd)) return;
  ::SendMessageW(hwnd, WM_PLAYER_EVENT, static_cast<WPARAM>(eventId), static_cast<LPARAM>(param));
}

void CSmartPlayerWndEx::OnStartTimer() {
  ::KillTimer(m_hWnd, TIMER_START);
  ::SetTimer(m_hWnd, TIMER_MAIN_WATCHDOG, MAIN_WATCHDOG_MS, nullptr);
  Play();
}

void CSmartPlayerWndEx::Play() {
  // The address comes from the server's records: anything but a host would point the
  // player elsewhere, so the camera fails at once, as one that never plays does. The
  // address stays out of the log line: it may hold line breaks of its own.
  if (!CommonTools::is_camera_address(m_checkpoint.strCamIp)) {
    // The URL is never built, so m_strUrl and the log keep no such address.
    CameraLog::Text(kLevelError, "[CSmartPlayerUI::Play()]摄像头地址不是主机名或IP地址，未播放\n");
    Fail();
    return;
  }
  m_strUrl = BuildUrl(kMainStream);
  CameraLog::Text(kLevelInfo, WithUrl("[play摄像头Url:%s\n", m_strUrl));
  // Without a player only the URL is logged; the watchdog still tries the sub stream later.
  if (m_hPlayer == nullptr) return;
  m_api.SetBuffer(m_hPlayer, kBufferMs);
  m_api.SetTimeout(m_hPlayer, kTimeoutSeconds);
  m_api.SetRotation(m_hPlayer, kRotation);
  m_api.SetRtspTcp(m_hPlayer, kRtspTcp);
  m_api.SetFastStartup(m_hPlayer, kFastStartup);
  // On SetURL or StartPlay failure m_bStarted stays false and the watchdog decides.
  if (m_api.SetURL(m_hPlayer, m_strUrl.c_str()) != 0) {
    CameraLog::Text(kLevelError, "[CSmartPlayerUI::Play()]中SetURL出错\n");
    return;
  }
  m_api.SetEventCallBack(m_hPlayer, m_hWnd, &CSmartPlayerWndEx::OnPlayerEvent);
  int supported = 0;
  // The window is used as render target only when the library reports support as 1.
  if (m_api.CanRenderToWindow(m_hPlayer, m_hWnd, &supported) == 0 && supported == 1) {
    m_api.SetRenderWindow(m_hPlayer, m_hWnd);
  } else {
    CameraLog::Text(kLevelError, "进入到GDI绘制窗口\n");
  }
  m_api.SetRenderScaleMode(m_hPlayer, kScaleMode);
  m_api.SetMute(m_hPlayer, kMute);
  if (m_api.StartPlay(m_hPlayer) != 0) {
    CameraLog::Async(kLevelAsyncError, "[CSmartPlayerUI::Play()]中StartPlay出错");
    return;
  }
  m_bStarted = true;
}

void CSmartPlayerWndEx::OnPlaying() {
  ::KillTimer(m_hWnd, TIMER_MAIN_WATCHDOG);
  CameraLog::Text(kLevelInfo, WithUrl("播放成功, url为:%s\n", m_strUrl));
}

void CSmartPlayerWndEx::OnMainWatchdog() {
  CameraLog::Text(kLevelError, WithUrl("播放失败, url为:%s\n", m_strUrl));
  ::KillTimer(m_hWnd, TIMER_MAIN_WATCHDOG);
  // The 4-second check starts before the switch, whatever the switch returns.
  const std::string url = BuildUrl(kSubStream);
  ::SetTimer(m_hWnd, TIMER_SUB_CHECK, SUB_CHECK_MS, nullptr);
  SwitchToUrl(url);
}

void CSmartPlayerWndEx::SwitchToUrl(const std::string& url) {
  std::lock_guard<std::mutex> lock(m_urlMutex);
  m_strUrl = url;
  if (m_hPlayer == nullptr) return;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  // m_bStarted is set only by a successful switch, so StopPlayer stops it later.
  if (m_api.SwitchURL(m_hPlayer, m_strUrl.c_str(), 0, 0, nullptr) == 0) m_bStarted = true;
}

void CSmartPlayerWndEx::OnSubCheck() {
  ::KillTimer(m_hWnd, TIMER_SUB_CHECK);
  int state = 0;
  // Without a player the state stays 0 and the switch counts as failed; any nonzero state ends the
  // checks.
  if (m_hPlayer != nullptr) m_api.GetPlayState(m_hPlayer, &state);
  if (state != 0) return;
  CameraLog::Text(kLevelError, WithUrl("切换摄像头失败,url为:%s\n", m_strUrl));
  Fail();
}

void CSmartPlayerWndEx::Fail() {
  // The message is sent, not posted, so the dialog has set its close timer before Stop runs.
  if (g_pFeedBackWnd != nullptr) ShowToast(L"播放失败!", 3);
  ::SendMessageW(m_hwndNotify, WM_PLAY_FAILED, 0, 0);
  Stop();
}

void CSmartPlayerWndEx::Stop() {
  KillTimers();
  // Without a player only the timers go and the window stays open.
  if (m_hPlayer == nullptr) return;
  m_api.StopPlay(m_hPlayer);
  m_bStarted = false;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  // Closing destroys the window; OnDetached then stops and deletes as its flags allow.
  Close(1);
}

void CSmartPlayerWndEx::StopPlayer() {
  if (m_hPlayer == nullptr || !m_bStarted) return;
  m_api.StopPlay(m_hPlayer);
  m_bStarted = false;
}

void CSmartPlayerWndEx::KillTimers() {
  ::KillTimer(m_hWnd, TIMER_START);
  ::KillTimer(m_hWnd, TIMER_MAIN_WATCHDOG);
  ::KillTimer(m_hWnd, TIMER_SUB_CHECK);
}

std::string CSmartPlayerWndEx::BuildUrl(int kind) const {
  // The brand is narrowed to a char for build_rtsp_url.
  return CommonTools::build_rtsp_url(m_checkpoint.strCamIp, kind, static_cast<char>(m_checkpoint.CamBrand),
                                     m_checkpoint.strCamAccount, m_checkpoint.strCamPassword);
}
