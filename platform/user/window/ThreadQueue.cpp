/*
 * Each thread gets a queue on first use, registered for lookup and torn down with the thread.
 * Retrieve runs the incoming sent messages, then tries posted messages, input, quit, paint,
 * timers, hover and caret blink in that order, and otherwise blocks on `cv`. A payload moves from
 * `posted` to `delivered` when its message is removed, and on to `unwanted` when its dispatch ends
 * or a wait begins. FreeUnwanted then destroys it with the lock let go. HasWork and NextDue give
 * the idle watch its view of the queue.
 */
#include "platform/user/window/ThreadQueue.h"

#include <algorithm>
#include <chrono>

#include "platform/base/process/Module.h"
#include "platform/user/window/CaretPainter.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/InputTranslator.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/WindowHelpers.h"
#include "platform/user/window/WindowLifecycle.h"
#include "platform/user/window/WindowTable.h"

namespace platform::user {
namespace {

// Owns the calling thread's queue; its destructor runs as the thread ends.
class QueueHolder {
 public:
  // Pending sent messages are answered with 0 so their senders stop waiting. Payloads are gathered
  // before the queue is deleted and destroyed only after the lock is let go.
  ~QueueHolder() {
    if (!queue) return;
    std::vector<std::unique_ptr<PostedPayload>> payloads;
    {
      Guard guard = UserLock::Acquire();
      queue->alive = false;
      DiscardWindowsOfQueue(queue);
      queue->AbandonSent(nullptr);
      QueueRegistry::Instance().Remove(queue);
      payloads = queue->TakeAllPayloads();
      delete queue;
      queue = nullptr;
    }
    // What the thread's messages still carried goes with the thread, once the lock is let go.
    payloads.clear();
  }
  ThreadQueue* queue = nullptr;
};

thread_local QueueHolder t_holder;

}  // namespace

ThreadQueue* ThreadQueue::Current() {
  if (!t_holder.queue) {
    t_holder.queue = new ThreadQueue(GetCurrentThreadId());
    QueueRegistry::Instance().Add(t_holder.queue);
  }
  return t_holder.queue;
}

ThreadQueue* ThreadQueue::CurrentIfAny() { return t_holder.queue; }

ThreadQueue::ThreadQueue(DWORD id) : threadId(id) {}

ThreadQueue::~ThreadQueue() = default;

void ThreadQueue::Wake() {
  cv.notify_all();
  QueueRegistry::Instance().NotifyChanged();
}

void ThreadQueue::Post(const MSG& msg, std::unique_ptr<PostedPayload> payload) {
  posted.push_back(PostedMessage{msg, std::move(payload)});
  Wake();
}

void ThreadQueue::PostFirst(const MSG& msg) {
  posted.push_front(PostedMessage{msg, nullptr});
  Wake();
}

// Serials start at 1 and grow with each input, in arrival order.
void ThreadQueue::AddInput(RawInput raw) {
  raw.serial = nextInputSerial++;
  input.push_back(std::move(raw));
  Wake();
}

void ThreadQueue::AddSent(std::shared_ptr<SentMessage> item) {
  sent.push_back(std::move(item));
  Wake();
}

// Each abandoned call is marked done with result 0, its waiting sender woken, and its entry
// removed.
void ThreadQueue::AbandonSent(HWND hwnd) {
  for (auto it = sent.begin(); it != sent.end();) {
    if (hwnd && (*it)->hwnd != hwnd) {
      ++it;
      continue;
    }
    (*it)->result = 0;
    (*it)->done = true;
    if ((*it)->sender) (*it)->sender->cv.notify_all();
    it = sent.erase(it);
  }
}

// Payloads are moved out before the erase, which would otherwise destroy them under the lock.
void ThreadQueue::DropPosted(HWND hwnd) {
  for (PostedMessage& m : posted) {
    if (m.msg.hwnd == hwnd && m.payload) unwanted.push_back(std::move(m.payload));
  }
  posted.erase(
      std::remove_if(posted.begin(), posted.end(), [hwnd](const PostedMessage& m) { return m.msg.hwnd == hwnd; }),
      posted.end());
  input.erase(std::remove_if(input.begin(), input.end(), [hwnd](const RawInput& r) { return r.target == hwnd; }),
              input.end());
}

void ThreadQueue::DropTimers(HWND hwnd) {
  timers.erase(
      std::remove_if(timers.begin(), timers.end(), [hwnd](const TimerEntry& t) { return t.hwnd == hwnd; }),
      timers.end());
}

// While a dispatch is under way the entry stays, emptied, so EndDispatch can still count it down.
std::unique_ptr<PostedPayload> ThreadQueue::TakeDelivered(LPARAM token) {
  for (auto it = delivered.begin(); it != delivered.end(); ++it) {
    if (it->token != token || it->payload == nullptr) continue;
    std::unique_ptr<PostedPayload> payload = std::move(it->payload);
    if (it->dispatching == 0) delivered.erase(it);
    return payload;
  }
  return nullptr;
}

// A message is matched by window, message and token; a message with no payload matches no entry
// and counts nothing.
void ThreadQueue::BeginDispatch(const MSG& msg) {
  for (DeliveredPayload& d : delivered) {
    if (d.hwnd != msg.hwnd || d.message != msg.message || d.token != msg.lParam) continue;
    ++d.dispatching;
    return;
  }
}

// A nested dispatch of the same message raises the count above 1; only the last one to end
// discards what the receiver left. Unwanted payloads from other causes, such as a window destroyed
// meanwhile, are freed here too.
void ThreadQueue::EndDispatch(Guard& guard, const MSG& msg) {
  for (auto it = delivered.begin(); it != delivered.end(); ++it) {
    if (it->hwnd != msg.hwnd || it->message != msg.message || it->token != msg.lParam) continue;
    if (it->dispatching == 0) continue;
    if (--it->dispatching > 0) return;
    if (it->payload) unwanted.push_back(std::move(it->payload));
    delivered.erase(it);
    break;
  }
  FreeUnwanted(guard);
}

// Other threads may change the queue while the lock is let go, so callers look at it again
// afterwards.
bool ThreadQueue::FreeUnwanted(Guard& guard) {
  if (unwanted.empty()) return false;
  std::vector<std::unique_ptr<PostedPayload>> doomed;
  doomed.swap(unwanted);
  guard.unlock();
  doomed.clear();
  guard.lock();
  return true;
}

std::vector<std::unique_ptr<PostedPayload>> ThreadQueue::TakeAllPayloads() {
  std::vector<std::unique_ptr<PostedPayload>> all;
  all.swap(unwanted);
  for (PostedMessage& m : posted) {
    if (m.payload) all.push_back(std::move(m.payload));
  }
  for (DeliveredPayload& d : delivered) {
    if (d.payload) all.push_back(std::move(d.payload));
  }
  delivered.clear();
  return all;
}

void ThreadQueue::Deliver(std::unique_ptr<PostedPayload> payload, const MSG& msg) {
  const LPARAM token = payload->Token();
  delivered.push_back(DeliveredPayload{msg.hwnd, msg.message, token, 0, std::move(payload)});
}

// Entries still being dispatched are kept: a handler may run its own message loop.
void ThreadQueue::ForgetUndispatched() {
  for (DeliveredPayload& d : delivered) {
    if (d.dispatching == 0 && d.payload) unwanted.push_back(std::move(d.payload));
  }
  delivered.erase(std::remove_if(delivered.begin(), delivered.end(),
                                 [](const DeliveredPayload& d) { return d.dispatching == 0; }),
                  delivered.end());
}

// The item is popped before it runs, so a nested Retrieve does not run it again. The procedure is
// read under the lock and called without it. A vanished window yields 0.
bool ThreadQueue::ProcessOneSent(Guard& guard) {
  if (sent.empty()) return false;
  std::shared_ptr<SentMessage> item = sent.front();
  sent.pop_front();
  ++sendDepth;
  LRESULT result = 0;
  if (item->task) {
    guard.unlock();
    result = item->task();
    guard.lock();
  } else if (WindowObject* w = FindWindowObject(item->hwnd)) {
    WNDPROC proc = w->proc;
    guard.unlock();
    result = proc ? proc(item->hwnd, item->message, item->wParam, item->lParam) : 0;
    guard.lock();
  }
  --sendDepth;
  item->result = result;
  item->done = true;
  if (item->sender) item->sender->cv.notify_all();
  return true;
}

bool ThreadQueue::Retrieve(Guard& guard, MSG* out, const MessageFilter& filter, UINT flags, bool block) {
  gui = true;
  Stirred();
  // A payload retrieved by an earlier GetMessageW and never dispatched is given up now.
  if (block) ForgetUndispatched();
  for (;;) {
    while (ProcessOneSent(guard)) {
    }
    // A sent call may have destroyed a window with payloads queued. The lock is let go
    // meanwhile, so everything is looked at again.
    if (FreeUnwanted(guard)) continue;
    if (TakePosted(filter, flags, out)) {
      Retrieved(*out);
      return true;
    }
    const InputTranslator::Result input = InputTranslator::Next(guard, *this, filter, flags & PM_REMOVE, out);
    // Retry means the input state changed; every source is looked at again from the top.
    if (input == InputTranslator::Result::Retry) continue;
    if (input == InputTranslator::Result::Message) {
      Retrieved(*out);
      return true;
    }
    // WM_QUIT comes after posted messages and input but before paint and timers, and is not
    // recorded as the last message.
    if (TakeQuit(filter, flags, out)) return true;
    if (TakePaint(filter, out)) {
      Retrieved(*out);
      return true;
    }
    if (TakeTimer(filter, flags, out)) {
      Retrieved(*out);
      return true;
    }
    // A fired hover posts its message, so the next pass finds it among the posted ones.
    if (FireHover()) continue;
    if (CaretPainter::Blink(*this)) continue;
    if (!block) return false;
    ForgetUndispatched();
    // Freeing let the lock go, so the queue is checked again before waiting.
    if (FreeUnwanted(guard)) continue;
    StartWaiting(filter);
    WaitForWork(guard);
    Woke();
  }
}

// Input and sent messages count whatever the filter; TakePaint is used only as a probe here.
bool ThreadQueue::HasWork(const MessageFilter& filter, uint64_t now) const {
  if (!sent.empty()) return true;
  for (const PostedMessage& m : posted) {
    if (filter.Matches(m.msg.hwnd, m.msg.message)) return true;
  }
  if (!input.empty()) return true;
  if (quitPosted && filter.InRange(WM_QUIT)) return true;
  MSG ignored;
  if (TakePaint(filter, &ignored)) return true;
  return NextDue() <= now;
}

uint64_t ThreadQueue::NextDue() const {
  uint64_t next = UINT64_MAX;
  for (const TimerEntry& t : timers) next = std::min(next, t.due);
  if (tracking.hwnd && (tracking.flags & TME_HOVER)) next = std::min(next, tracking.anchorTime + tracking.hoverTime);
  return std::min(next, CaretPainter::NextBlink(*this));
}

// A peek without PM_REMOVE leaves the payload with the posted message; removal hands it to
// `delivered`.
bool ThreadQueue::TakePosted(const MessageFilter& filter, UINT flags, MSG* out) {
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!filter.Matches(it->msg.hwnd, it->msg.message)) continue;
    *out = it->msg;
    if (!(flags & PM_REMOVE)) return true;
    if (it->payload) Deliver(std::move(it->payload), *out);
    posted.erase(it);
    return true;
  }
  return false;
}

bool ThreadQueue::TakeQuit(const MessageFilter& filter, UINT flags, MSG* out) {
  if (!quitPosted || !filter.InRange(WM_QUIT)) return false;
  *out = MakeMessage(nullptr, WM_QUIT, WPARAM(quitCode), 0);
  if (flags & PM_REMOVE) quitPosted = false;
  return true;
}

// Nothing is removed: WM_PAINT keeps coming for the first such window until its update region is
// validated or its internal paint is cleared.
bool ThreadQueue::TakePaint(const MessageFilter& filter, MSG* out) const {
  for (WindowObject* w : WindowsOfQueue(this)) {
    if (!w->internalPaint && !pixman_region32_not_empty(&w->update)) continue;
    if (!IsShownOnScreen(w) || !filter.WantsWindow(w->handle) || !filter.InRange(WM_PAINT)) continue;
    *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
    return true;
  }
  return false;
}

// The earliest due timer wins; lParam carries its procedure. Due 100, elapse 50, now 260: one
// WM_TIMER, next due 310.
bool ThreadQueue::TakeTimer(const MessageFilter& filter, UINT flags, MSG* out) {
  if (!filter.InRange(WM_TIMER)) return false;
  const uint64_t now = Now();
  TimerEntry* due = nullptr;
  for (TimerEntry& t : timers) {
    if (t.due > now || !filter.WantsWindow(t.hwnd)) continue;
    if (!due || t.due < due->due) due = &t;
  }
  if (!due) return false;
  *out = MakeMessage(due->hwnd, WM_TIMER, due->id, LPARAM(due->proc));
  // Coalesced: however late, one WM_TIMER, and the next one a full period later.
  if (flags & PM_REMOVE) due->due = now + due->elapse;
  return true;
}

// The hover flag is cleared first, so each arming fires once, even when the window is gone.
bool ThreadQueue::FireHover() {
  if (!tracking.hwnd || !(tracking.flags & TME_HOVER)) return false;
  if (Now() < tracking.anchorTime + tracking.hoverTime) return false;
  tracking.flags &= ~DWORD(TME_HOVER);
  WindowObject* w = FindWindowObject(tracking.hwnd);
  if (!w) return false;
  const DesktopState& desk = DesktopState::Instance();
  const POINT origin = ClientOriginOnScreen(w);
  WPARAM keys = 0;
  // The desktop key array is indexed by virtual-key code, with bit 0x80 meaning down.
  if (desk.keys[0x01] & 0x80) keys |= MK_LBUTTON;
  if (desk.keys[0x02] & 0x80) keys |= MK_RBUTTON;
  if (desk.keys[0x04] & 0x80) keys |= MK_MBUTTON;
  if (desk.keys[0x10] & 0x80) keys |= MK_SHIFT;
  if (desk.keys[0x11] & 0x80) keys |= MK_CONTROL;
  const bool nonClient = (tracking.flags & TME_NONCLIENT) != 0;
  LPARAM lp = nonClient ? MAKELPARAM(desk.cursor.x, desk.cursor.y)
                        : MAKELPARAM(desk.cursor.x - origin.x, desk.cursor.y - origin.y);
  Post(MakeMessage(tracking.hwnd, nonClient ? WM_NCMOUSEHOVER : WM_MOUSEHOVER,
                          nonClient ? WPARAM(HTCLIENT) : keys, lp));
  return true;
}

void ThreadQueue::StartWaiting(const MessageFilter& filter) {
  waiting = true;
  waitFilter = filter;
  QueueRegistry::Instance().NotifyChanged();
  if (backend::Backend* b = ActiveBackend()) b->ThreadWaits();
}

void ThreadQueue::WaitForWork(Guard& guard) {
  backend::Backend* b = ActiveBackend();
  const uint64_t due = NextDue();
  // With a virtual clock, or nothing due, the thread sleeps until it is woken; otherwise it sleeps
  // until the earliest due time, returning at once if that has passed.
  if ((b && b->ClockIsVirtual()) || due == UINT64_MAX) {
    cv.wait(guard);
    return;
  }
  const uint64_t now = Now();
  if (due <= now) return;
  cv.wait_for(guard, std::chrono::milliseconds(due - now));
}

void ThreadQueue::Retrieved(const MSG& msg) {
  lastMessage = msg;
}

}  // namespace platform::user
