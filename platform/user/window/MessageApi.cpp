// Retrieving, posting, sending and dispatching messages.
#include <map>
#include <string>

#include "platform/base/core/Error.h"
#include "platform/base/process/Module.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/KeyboardLayout.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/Timer.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;

namespace {

// A null msg is pointed at a local, so the message is taken and discarded; FALSE when the queue
// yields nothing.
BOOL Retrieve(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT flags, bool block) {
  MSG local{};
  if (!msg) msg = &local;
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  if (!queue->Retrieve(guard, msg, MessageFilter(hwnd, min, max), flags, block)) return FALSE;
  return TRUE;
}

LRESULT DispatchToWindow(const MSG* lpMsg);

// A WM_TIMER's lParam is called as a procedure only when it matches a timer this thread set for
// the same window and id; other values are ignored.
bool KnownTimerProc(HWND hwnd, UINT_PTR id, LPARAM proc) {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  for (const TimerEntry& t : queue->timers) {
    if (t.hwnd == hwnd && t.id == id && LPARAM(t.proc) == proc) return true;
  }
  return false;
}

}  // namespace

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  MSG local{};
  LPMSG msg = lpMsg ? lpMsg : &local;
  Retrieve(msg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE, true);
  // FALSE only when the message taken is WM_QUIT.
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  // wRemoveMsg is passed through as the retrieval flags, and the call never blocks.
  return Retrieve(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg, false);
}

BOOL WaitMessage() {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  queue->gui = true;
  queue->ForgetUndispatched();
  const MessageFilter all;
  // Sent messages are handled while waiting without ending the wait; the call returns once the
  // queue has work.
  while (!queue->HasWork(all, Now())) {
    if (queue->ProcessOneSent(guard) || queue->FreeUnwanted(guard)) continue;
    queue->StartWaiting(all);
    queue->cv.wait(guard);
    queue->Woke();
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  const MSG& last = queue->lastKeyMessage;
  const bool same = last.hwnd == lpMsg->hwnd && last.message == lpMsg->message && last.wParam == lpMsg->wParam &&
                    last.lParam == lpMsg->lParam && last.time == lpMsg->time;
  // A key-down matching the last one retrieved, field by field, uses the text that came with its
  // input. Any other, such as a key message the program posted, gets its text from the US layout
  // and the thread's key state.
  const std::wstring text = same ? queue->lastKeyText : KeyboardLayout::Text(UINT(lpMsg->wParam), queue->keys);
  if (text.empty()) return FALSE;
  const UINT message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The characters come next, before anything posted earlier.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    // Posted in reverse with PostFirst so they end up in order: for "ab", b goes to the front,
    // then a ahead of it. Each keeps the key message's window, lParam, time and point.
    MSG ch = *lpMsg;
    ch.message = message;
    ch.wParam = WPARAM(*it);
    queue->PostFirst(ch);
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  // Thread messages skip the dispatch bookkeeping; only a timer procedure can run for them.
  if (!lpMsg->hwnd) return DispatchToWindow(lpMsg);
  {
    Guard guard = UserLock::Acquire();
    // BeginDispatch and EndDispatch bracket the window procedure, which runs with the lock
    // released.
    ThreadQueue::Current()->BeginDispatch(*lpMsg);
  }
  const LRESULT result = DispatchToWindow(lpMsg);
  Guard guard = UserLock::Acquire();
  ThreadQueue::Current()->EndDispatch(guard, *lpMsg);
  return result;
}

namespace {

LRESULT DispatchToWindow(const MSG* lpMsg) {
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Timer procedures receive the current tick as the time, not the message's.
    if (!KnownTimerProc(lpMsg->hwnd, lpMsg->wParam, lpMsg->lParam)) return 0;
    TIMERPROC proc = TIMERPROC(lpMsg->lParam);
    proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, DWORD(Now()));
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  WNDPROC proc;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(lpMsg->hwnd);
    // Only the thread that owns the window may dispatch to it; the procedure is read under the
    // lock and called without it.
    if (!w || w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    proc = w->proc;
  }
  return proc ? proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}

}  // namespace

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // A null window makes it a thread message for the calling thread.
  if (!hWnd) return PostThreadMessageW(GetCurrentThreadId(), Msg, wParam, lParam);
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  // The desktop and windows being destroyed take no posted messages.
  if (!w || IsDesktop(w) || w->state == WindowObject::State::Destroying) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  w->queue->Post(MakeMessage(hWnd, Msg, wParam, lParam));
  return TRUE;
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Guard guard = UserLock::Acquire();
  // The calling thread uses its own queue; other threads must already have one in the registry,
  // else ERROR_INVALID_PARAMETER.
  ThreadQueue* queue = idThread == GetCurrentThreadId() ? ThreadQueue::Current()
                                                        : QueueRegistry::Instance().FindThread(idThread);
  if (!queue) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  queue->Post(MakeMessage(nullptr, Msg, wParam, lParam));
  return TRUE;
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageInternal(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT, UINT,
                            DWORD_PTR* lpdwResult) {
  // Returns 0 only for an invalid window; otherwise it sends and waits like SendMessageW and
  // reports success.
  if (!IsWindow(hWnd)) return 0;
  const LRESULT result = SendMessageInternal(hWnd, Msg, wParam, lParam);
  if (lpdwResult) *lpdwResult = DWORD_PTR(result);
  return 1;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || IsDesktop(w)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // On the owning thread the send is synchronous, after the lock is let go; other threads get a
  // queued SentMessage, and the caller does not wait.
  if (w->threadId == GetCurrentThreadId()) {
    guard.unlock();
    SendMessageInternal(hWnd, Msg, wParam, lParam);
    return TRUE;
  }
  auto item = std::make_shared<SentMessage>();
  item->hwnd = hWnd;
  item->message = Msg;
  item->wParam = wParam;
  item->lParam = lParam;
  w->queue->AddSent(item);
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  // Quit is a flag on the queue rather than a posted entry; the wake lets a waiting retrieval see
  // it.
  queue->quitPosted = true;
  queue->quitCode = nExitCode;
  queue->Wake();
}

BOOL InSendMessage() {
  Guard guard = UserLock::Acquire();
  // A thread without a queue is not in a send.
  ThreadQueue* queue = ThreadQueue::CurrentIfAny();
  return queue && queue->sendDepth > 0 ? TRUE : FALSE;
}

DWORD GetQueueStatus(UINT flags) {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  DWORD status = 0;
  if (!queue->posted.empty() || queue->quitPosted) status |= QS_POSTMESSAGE;
  if (!queue->sent.empty()) status |= QS_SENDMESSAGE;
  if (!queue->input.empty()) status |= QS_INPUT;
  // Timers count as ready once the earliest is due.
  if (queue->NextDue() <= Now()) status |= QS_TIMER;
  MSG ignored;
  (void)ignored;
  // Both halves carry the same bits, masked by flags: with input pending and flags QS_INPUT, the
  // result has QS_INPUT in both the high and low words.
  return (status & flags) << 16 | (status & flags);
}

LONG GetMessageTime() {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::CurrentIfAny();
  // Time and position come from the last message the thread retrieved; 0 without a queue.
  return queue ? LONG(queue->lastMessage.time) : 0;
}

DWORD GetMessagePos() {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::CurrentIfAny();
  if (!queue) return 0;
  // x goes in the low word and y in the high, each cut to 16 bits, so x = -5 reads back as 0xFFFB.
  return DWORD(MAKELONG(queue->lastMessage.pt.x, queue->lastMessage.pt.y));
}

UINT RegisterWindowMessageW(LPCWSTR lpString) {
  // Created once and never freed; lookups and insertions run under the user lock.
  static std::map<std::wstring, UINT>* registered = new std::map<std::wstring, UINT>;
  // Null or empty names get 0.
  if (!lpString || !*lpString) return 0;
  Guard guard = UserLock::Acquire();
  auto it = registered->find(lpString);
  if (it != registered->end()) return it->second;
  // Ids count up from 0xC100 in registration order, so the first name gets 0xC100 and the second
  // 0xC101; the same string always gets its first id back.
  const UINT id = UINT(0xC100 + registered->size());
  (*registered)[lpString] = id;
  return id;
}
