/*
 * Drives the running program the way a person would, and records a non-fatal test failure whenever
 * a step cannot be done. Windows are found by class among visible top-level and child windows.
 * Controls are found and read on their window's own thread by asking every window manager on that
 * thread. Clicks, keys and wheel turns go to the screen through driver_. Waiting alternates an
 * idle wait, a short real sleep and a step of the driver's virtual clock, and it also waits for
 * outstanding window workers. Pointing at a control is done in two steps: CentreOf (or ScrollTo)
 * works out a screen point and stores the target window in target_, and ClickPoint then waits
 * until that window is the one under the point before clicking, so the two must be called in that
 * order.
 */
#include "testing/user/UserInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <thread>

#include "platform/base/text/CodePage.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/user/window/WindowHelpers.h"
#include "testing/base/CheckedSlowdown.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerList.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace userinput {
namespace {

// Workers answer over loopback HTTP in real time while the GUI threads idle: a wait
// lets them run in short steps up to this bound.
const auto kWaitLimit = std::chrono::seconds(10 * testing_base::kCheckedSlowdown);
// Real time slept between two checks of a wait, during which the workers can answer.
const auto kStep = std::chrono::milliseconds(5);
// The virtual time each step of a wait lets pass, so that the program's timers run.
const uint64_t kClockStepMs = 20;

// For the failure messages, which the terminal reads as UTF-8.
std::string Narrow(const std::wstring& text) { return platform::codepage::WideToUtf8(text); }

// The class sought and the first visible window of that class found; found stays null when none
// matches.
struct ClassSearch {
  std::wstring className;
  HWND found = nullptr;
};

// Declared ahead so that the child callback can reuse the same test.
BOOL CALLBACK MatchClass(HWND hwnd, LPARAM param);

// Callback for EnumChildWindows. Returning FALSE on a match stops the walk over the remaining
// children.
BOOL CALLBACK MatchChild(HWND hwnd, LPARAM param) { return MatchClass(hwnd, param); }

BOOL CALLBACK MatchClass(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ClassSearch*>(param);
  // GetClassNameW cuts a name longer than the 128-character buffer, so a class with such a name
  // never matches.
  wchar_t name[128] = {0};
  ::GetClassNameW(hwnd, name, 128);
  // A hidden window of the right class is passed over, so a closed-but-kept dialog does not count
  // as shown.
  if (search->className == name && ::IsWindowVisible(hwnd)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Tests the top-level window itself, then every window below it. It returns FALSE to stop
// EnumWindows as soon as either test has set found.
BOOL CALLBACK SearchTopLevel(HWND hwnd, LPARAM param) {
  if (!MatchClass(hwnd, param)) return FALSE;
  ::EnumChildWindows(hwnd, &MatchChild, param);
  return reinterpret_cast<ClassSearch*>(param)->found == nullptr;
}

// Returns the first visible window of the class, top-level or child, or nullptr if there is none.
HWND FindShown(const std::wstring& className) {
  ClassSearch search;
  search.className = className;
  ::EnumWindows(&SearchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Callers read what `call` wrote as soon as RunOn returns, so they rely on it having run on the
// window's thread by then.
void RunOn(HWND hwnd, const std::function<void()>& call) {
  platform::user::RunOnOwnerThread(hwnd, [&call]() -> LRESULT {
    call();
    return 0;
  }, true);
}

// On the window's thread: the manager painting `window` or one of its child windows
// that holds the name, and the control.
SkinUI::CControlUI* FindNamed(HWND window, const std::wstring& name, HWND* paintWindow) {
  // Only managers created on this thread are used, because this function runs on the window's
  // thread and touches their controls directly.
  const DWORD thread = ::GetCurrentThreadId();
  SkinUI::CControlUI* inChild = nullptr;
  for (const SkinUI::CWindowManagerList::Entry& entry : SkinUI::CWindowManagerList::Instance().Snapshot()) {
    // Each snapshot entry is rechecked with IsListed before its manager is used.
    if (entry.dwThreadId != thread || !SkinUI::CWindowManagerList::Instance().IsListed(entry)) continue;
    const HWND painted = entry.pManager->GetPaintWindow();
    if (painted == nullptr) continue;
    // A manager that paints `window` itself wins at once, even if it comes later in the list.
    // Among managers of child windows, only the first visible one holding the name is kept, so a
    // hidden child window with the same control name is passed over.
    const bool own = painted == window;
    if (!own && !::IsChild(window, painted)) continue;
    SkinUI::CControlUI* control = entry.pManager->FindControl(name.c_str());
    if (control == nullptr) continue;
    if (own) {
      *paintWindow = painted;
      return control;
    }
    if (inChild == nullptr && ::IsWindowVisible(painted)) {
      inChild = control;
      *paintWindow = painted;
    }
  }
  return inChild;
}

bool IsWithin(SkinUI::CControlUI* inner, SkinUI::CControlUI* outer) {
  // True when outer is inner itself or one of its ancestors through GetParent; a null inner gives
  // false.
  for (SkinUI::CControlUI* at = inner; at != nullptr; at = at->GetParent()) {
    if (at == outer) return true;
  }
  return false;
}

// The text a person reads on an item: its own, or its labelled children's.
void CollectTexts(SkinUI::CControlUI* control, std::wstring* out) {
  // Depth first, the control before its children, joined by '|'. For an item holding labels Alice
  // and Admin, this gives Alice|Admin. A hidden control adds no text of its own, but its children
  // are still visited.
  const std::wstring own = control->GetText().GetData();
  if (!own.empty() && control->IsVisible()) {
    if (!out->empty()) *out += L"|";
    *out += own;
  }
  auto* container = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
  if (container == nullptr) return;
  for (int i = 0; i < container->GetCount(); ++i) CollectTexts(container->GetItemAt(i), out);
}

std::wstring ItemText(SkinUI::CControlUI* item) {
  // An item's own text is taken even when the item is hidden. Only an item with empty text falls
  // back to its children's texts.
  const std::wstring own = item->GetText().GetData();
  if (!own.empty()) return own;
  std::wstring joined;
  CollectTexts(item, &joined);
  return joined;
}

SkinUI::CControlUI* FindInside(SkinUI::CControlUI* item, const std::wstring& name) {
  // Depth first, the item before its children; the first match in child order wins.
  if (item->GetName() == name.c_str()) return item;
  auto* container = static_cast<SkinUI::CContainerUI*>(item->GetInterface(L"Container"));
  if (container == nullptr) return nullptr;
  for (int i = 0; i < container->GetCount(); ++i) {
    if (SkinUI::CControlUI* found = FindInside(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

// The tick a person sees on a tree row: the node's own check box, or one its row holds.
SkinUI::CControlUI* ShownTickOf(SkinUI::CTreeNodeUI* node) {
  SkinUI::CControlUI* own = node->GetCheckBox();
  if (own != nullptr && own->IsVisible()) return own;
  // Depth-first walk with an explicit stack. Children are pushed last-first, so they are popped in
  // their own order.
  std::vector<SkinUI::CControlUI*> pending = {node};
  while (!pending.empty()) {
    SkinUI::CControlUI* at = pending.back();
    pending.pop_back();
    // The node's own controls (itself, its hidden check box, its folder and item buttons) are
    // never taken as the row's tick.
    const bool nodePart = at == node || at == own || at == node->GetFolderButton() || at == node->GetItemButton();
    if (!nodePart && at->IsVisible() && at->GetInterface(L"Option") != nullptr) {
      return at;
    }
    auto* container = static_cast<SkinUI::CContainerUI*>(at->GetInterface(L"Container"));
    if (container == nullptr) continue;
    for (int i = container->GetCount() - 1; i >= 0; --i) {
      SkinUI::CControlUI* child = container->GetItemAt(i);
      // Nested tree nodes are not entered, so a tick found belongs to this row and not to a child
      // row.
      if (child->GetInterface(L"TreeNode") == nullptr) pending.push_back(child);
    }
  }
  return nullptr;
}

}  // namespace

// Each round first waits for idle and then tests, so an already-true condition returns without any
// sleep. The test comes before the time check, so a condition that turns true in the last round
// still counts. With a slowdown of 1, the sleeps alone bound the wait at about 2000 rounds,
// letting up to about 40 s of virtual time pass.
bool UserInput::WaitFor(const std::string& what, const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
  for (;;) {
    driver_.WaitIdle();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > limit) break;
    std::this_thread::sleep_for(kStep);
    driver_.Advance(kClockStepMs);
  }
  ADD_FAILURE() << "waited in vain for " << what;
  return false;
}

// After the workers end, 200 ms of virtual time passes so that timers set by what they did can
// run.
void UserInput::Settle() {
  AwaitWorkers();
  driver_.Advance(200);
}

HWND UserInput::Window(const std::wstring& className) {
  HWND found = nullptr;
  // On a timed-out wait found stays null, and the function returns nullptr without waiting for
  // workers.
  WaitFor("a window of class " + Narrow(className), [&] {
    found = FindShown(className);
    return found != nullptr;
  });
  // A dialog shows at once and fills in what it asked the server for as the answers come;
  // a person works it once it is filled.
  if (found != nullptr) AwaitWorkers();
  return found;
}

// Unlike Window, this looks only at top-level windows through FindWindowW and does not wait for
// workers, so it sees a dialog before it has been filled.
HWND UserInput::WindowAtOnce(const std::wstring& className) {
  HWND shown = nullptr;
  WaitFor("a window of class " + Narrow(className) + " on the screen", [&] {
    shown = ::FindWindowW(className.c_str(), nullptr);
    return shown != nullptr && ::IsWindowVisible(shown);
  });
  return shown;
}

bool UserInput::IsOpen(const std::wstring& className) {
  WNDCLASSEXW info = {};
  info.cbSize = sizeof(info);
  // A class never registered by the program's module could never be open, so asking for it is
  // reported as a test failure rather than answered false.
  if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), className.c_str(), &info)) {
    ADD_FAILURE() << "no window class " << Narrow(className) << " was ever registered";
    return false;
  }
  AwaitWorkers();
  return FindShown(className) != nullptr;
}

// A window's worker (a save behind the busy window) answers in real time while the
// window's thread waits for it, and a thread waiting for a worker counts as idle for the
// driver: without this, a dialog that a save is about to close is seen open, and a click
// aimed at it lands after it has gone. The count is read before the idle wait, so that
// when it reads none, what the thread does once the worker has ended has run too. A page's
// own jobs (a list fetched behind it) are waited for the same way, and so is a job the
// input itself started during the idle wait (a dialog's save sent to its worker).
void UserInput::AwaitWorkers() {
  const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
  for (;;) {
    const bool working = platform::WindowWorker::Outstanding() > 0;
    driver_.WaitIdle();
    const bool started = platform::WindowWorker::Outstanding() > 0;
    // Past the limit it returns without recording a failure of its own.
    if ((!working && !started) || std::chrono::steady_clock::now() > limit) return;
    // A job's outcome told in a message box counts until the box is answered.
    if (FindShown(L"MessagWnd") != nullptr) return;
    std::this_thread::sleep_for(kStep);
  }
}

// Succeeds once no visible window of the class remains, whether top-level or child.
bool UserInput::WaitClosed(const std::wstring& className) {
  return WaitFor("the window of class " + Narrow(className) + " to close",
                 [&] { return FindShown(className) == nullptr; });
}

// `call` gets the control and the window whose manager paints it, on that window's thread. A null
// window or a missing control records a failure, and `call` is not run.
void UserInput::OnControl(HWND window, const std::wstring& name,
                          const std::function<void(SkinUI::CControlUI*, HWND)>& call) {
  if (window == nullptr) {
    ADD_FAILURE() << "no window to find " << Narrow(name) << " in";
    return;
  }
  bool found = false;
  RunOn(window, [&] {
    HWND painted = nullptr;
    SkinUI::CControlUI* control = FindNamed(window, name, &painted);
    if (control == nullptr) return;
    found = true;
    call(control, painted);
  });
  if (!found) ADD_FAILURE() << "the window holds no control named " << Narrow(name);
}

bool UserInput::WaitShown(HWND window, const std::wstring& name) {
  // A missing control only counts as not shown in that round, with no failure, since FindNamed is
  // used without OnControl. Both the control and the window painting it must be visible.
  return WaitFor(Narrow(name) + " to show", [&] {
    bool shown = false;
    RunOn(window, [&] {
      HWND painted = nullptr;
      SkinUI::CControlUI* control = FindNamed(window, name, &painted);
      shown = control != nullptr && control->IsVisible() && ::IsWindowVisible(painted);
    });
    return shown;
  });
}

void UserInput::Read(HWND window, const std::wstring& name, const std::function<void(SkinUI::CControlUI*)>& read) {
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) { read(control); });
}

// A missing control still records a failure through OnControl, so this confirms presence and is
// not a quiet probe.
bool UserInput::Has(HWND window, const std::wstring& name) {
  bool has = false;
  OnControl(window, name, [&](SkinUI::CControlUI*, HWND) { has = true; });
  return has;
}

std::wstring UserInput::Text(HWND window, const std::wstring& name) {
  // When the control is missing, the failure is recorded and this placeholder naming it is
  // returned.
  std::wstring text = L"<missing " + name + L">";
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) { text = control->GetText().GetData(); });
  return text;
}

bool UserInput::Visible(HWND window, const std::wstring& name) {
  bool visible = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) { visible = control->IsVisible(); });
  return visible;
}

bool UserInput::Enabled(HWND window, const std::wstring& name) {
  bool enabled = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) { enabled = control->IsEnabled(); });
  return enabled;
}

bool UserInput::Hot(HWND window, const std::wstring& name) {
  bool hot = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) {
    // A control that is not a button reads as not hot, with no failure.
    auto* button = SkinUI::ControlAs<SkinUI::CButtonUI>(control);
    hot = button != nullptr && (button->GetButtonState() & SkinUI::UISTATE_HOT) != 0;
  });
  return hot;
}

bool UserInput::Selected(HWND window, const std::wstring& name) {
  bool selected = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND) {
    auto* option = static_cast<SkinUI::COptionUI*>(control->GetInterface(L"Option"));
    if (option == nullptr) {
      ADD_FAILURE() << Narrow(name) << " has no tick to read";
      return;
    }
    selected = option->IsSelected();
  });
  return selected;
}

std::vector<std::wstring> UserInput::Items(HWND window, const std::wstring& container) {
  std::vector<std::wstring> items;
  OnControl(window, container, [&](SkinUI::CControlUI* control, HWND) {
    auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
    if (holder == nullptr) {
      ADD_FAILURE() << Narrow(container) << " holds no items";
      return;
    }
    // One string per direct child, each read through ItemText.
    for (int i = 0; i < holder->GetCount(); ++i) items.push_back(ItemText(holder->GetItemAt(i)));
  });
  return items;
}

std::vector<std::wstring> UserInput::ItemTexts(HWND window, const std::wstring& container, const std::wstring& name) {
  std::vector<std::wstring> texts;
  OnControl(window, container, [&](SkinUI::CControlUI* control, HWND) {
    auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
    if (holder == nullptr) {
      ADD_FAILURE() << Narrow(container) << " holds no items";
      return;
    }
    // An item without the named control records a failure and adds no entry, so later texts shift
    // to lower indices.
    for (int i = 0; i < holder->GetCount(); ++i) {
      SkinUI::CControlUI* inside = FindInside(holder->GetItemAt(i), name);
      if (inside == nullptr) {
        ADD_FAILURE() << "item " << i << " of " << Narrow(container) << " holds no " << Narrow(name);
        continue;
      }
      texts.push_back(inside->GetText().GetData());
    }
  });
  return texts;
}

// Must run on the control's window thread. The control's rectangle is cut by every ancestor's
// rectangle in turn. For a control at (100,40)-(300,80) inside a parent at (0,0)-(200,60), what is
// left is (100,40)-(200,60), with its centre at (150,50). That centre, converted to screen
// coordinates, becomes the click point, and paintWindow becomes target_.
bool UserInput::CentreOf(SkinUI::CControlUI* control, HWND paintWindow, POINT* screen, const std::wstring& what) {
  if (!control->IsVisible()) {
    ADD_FAILURE() << Narrow(what) << " is not shown, so nobody can click it";
    return false;
  }
  RECT shown = control->GetPos();
  // What a scrolled or clipped parent leaves of it.
  for (SkinUI::CControlUI* parent = control->GetParent(); parent != nullptr; parent = parent->GetParent()) {
    RECT clip = parent->GetPos();
    if (!::IntersectRect(&shown, &shown, &clip)) {
      ADD_FAILURE() << Narrow(what) << " lies outside what its parent shows";
      return false;
    }
  }
  POINT centre = {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
  SkinUI::CWindowManagerUI* manager = control->GetManager();
  SkinUI::CControlUI* hit = manager == nullptr ? nullptr : manager->FindControlAt(centre);
  // A hit inside the control (such as its own label) or on one of its ancestors counts as reaching
  // it; anything else at the centre covers it.
  if (hit != nullptr && !IsWithin(hit, control) && !IsWithin(control, hit)) {
    ADD_FAILURE() << Narrow(what) << " is covered by " << Narrow(hit->GetName().GetData());
    return false;
  }
  ::ClientToScreen(paintWindow, &centre);
  *screen = centre;
  target_ = paintWindow;
  return true;
}

// The window checked is the one stored by the last CentreOf or ScrollTo. The idle wait after the
// click lets its effects run before the caller reads anything.
void UserInput::ClickPoint(POINT screen) {
  // Another window over the point (a toast fading out) takes the click: a person waits
  // until the control shows.
  const HWND target = target_;
  WaitFor("the control to be uncovered on the screen", [&] {
    const HWND under = ::WindowFromPoint(screen);
    return under == target || ::IsChild(target, under);
  });
  driver_.Click(screen.x, screen.y);
  driver_.WaitIdle();
}

void UserInput::Click(HWND window, const std::wstring& name) {
  POINT at = {-1, -1};
  bool placed = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND painted) {
    placed = CentreOf(control, painted, &at, name);
  });
  if (placed) ClickPoint(at);
}

void UserInput::Hover(HWND window, const std::wstring& name) {
  POINT at = {-1, -1};
  bool placed = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND painted) {
    placed = CentreOf(control, painted, &at, name);
  });
  if (!placed) return;
  driver_.MoveMouse(at.x, at.y);
  driver_.WaitIdle();
}

// The two clicks go to the same point with no move and no idle wait between them.
void UserInput::DoubleClick(HWND window, const std::wstring& name) {
  POINT at = {-1, -1};
  bool placed = false;
  OnControl(window, name, [&](SkinUI::CControlUI* control, HWND painted) {
    placed = CentreOf(control, painted, &at, name);
  });
  if (!placed) return;
  driver_.Click(at.x, at.y);
  driver_.Click(at.x, at.y);
  driver_.WaitIdle();
}

// At most 200 turns. Each turn re-reads the row's position on the window's thread, and the turn
// ends once the row lies wholly inside what its container shows. An index with no row, or a
// container with no items, returns silently.
void UserInput::ScrollTo(HWND window, const std::wstring& container, int index) {
  // A bar that does not bring the row (a track click the window ignores, or pages that
  // overshoot) leaves the wheel.
  bool barMoves = true;
  // No real row top equals INT_MIN, so the first turn never counts as the bar having failed to
  // move the row.
  LONG lastTop = INT_MIN;
  for (int turn = 0; turn < 200; ++turn) {
    bool whole = false;
    POINT at = {-1, -1};
    bool wheel = false;
    OnControl(window, container, [&](SkinUI::CControlUI* control, HWND painted) {
      auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
      if (holder == nullptr || index >= holder->GetCount()) return;
      SkinUI::CControlUI* row = holder->GetItemAt(index);
      const RECT item = row->GetPos();
      // What the container shows of its items: a list's rows scroll under its header, so
      // the container's own rectangle would count a row hidden there as shown.
      RECT box = control->GetPos();
      for (SkinUI::CControlUI* parent = row->GetParent(); parent != nullptr && parent != control;
           parent = parent->GetParent()) {
        const RECT clip = parent->GetPos();
        ::IntersectRect(&box, &box, &clip);
      }
      whole = item.top >= box.top && item.bottom <= box.bottom;
      if (whole) return;
      // The bar is given up for the wheel once a turn leaves the row's top unchanged or after 20
      // turns, and it stays given up for the rest of the call.
      if (item.top == lastTop || turn >= 20) barMoves = false;
      lastTop = item.top;
      const bool below = item.bottom > box.bottom;
      // A person clicks the scroll bar's track beyond the thumb; without a bar, turns
      // the wheel over the container.
      SkinUI::CScrollBarUI* bar = holder->GetVerticalScrollBar();
      if (barMoves && bar != nullptr && bar->IsVisible()) {
        const RECT track = bar->GetPos();
        const RECT thumb = bar->GetThumbRect();
        // The track is clicked halfway between the thumb and the end of the track on the row's
        // side. For a track from 0 to 300 with the thumb at 40 to 100 and the row below, the click
        // goes at y = 200.
        at = POINT{(track.left + track.right) / 2, below ? (thumb.bottom + track.bottom) / 2 : (track.top + thumb.top) / 2};
      } else {
        at = POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        wheel = true;
      }
      ::ClientToScreen(painted, &at);
      target_ = painted;
      // The lambda hands back only a point, so a downward turn is stored as -y-1. A screen y of
      // 150 becomes -151, and a y of 0 becomes -1, so the value is still negative.
      if (wheel) at.y = below ? -at.y - 1 : at.y;  // the direction rides on the sign
    });
    if (whole || at.x < 0) return;
    if (!wheel) {
      ClickPoint(at);
      continue;
    }
    // Undoes the encoding: -151 gives back 150. A positive WHEEL_DELTA scrolls up, so a downward
    // turn sends the negative one.
    const bool down = at.y < 0;
    driver_.MoveMouse(at.x, down ? -at.y - 1 : at.y);
    driver_.Wheel(down ? -WHEEL_DELTA : WHEEL_DELTA);
    driver_.WaitIdle();
  }
  ADD_FAILURE() << "item " << index << " of " << Narrow(container) << " never came into view";
}

void UserInput::ClickInItem(HWND window, const std::wstring& container, int index, const std::wstring& name) {
  ScrollTo(window, container, index);
  POINT at = {-1, -1};
  bool placed = false;
  // Positions are read again after scrolling, because the scroll moved the row.
  OnControl(window, container, [&](SkinUI::CControlUI* control, HWND painted) {
    auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
    if (holder == nullptr || index < 0 || index >= holder->GetCount()) {
      ADD_FAILURE() << Narrow(container) << " has no item " << index;
      return;
    }
    SkinUI::CControlUI* inside = FindInside(holder->GetItemAt(index), name);
    if (inside == nullptr) {
      ADD_FAILURE() << "item " << index << " of " << Narrow(container) << " holds no " << Narrow(name);
      return;
    }
    placed = CentreOf(inside, painted, &at, name);
  });
  if (placed) ClickPoint(at);
}

void UserInput::ClickItem(HWND window, const std::wstring& container, int index) {
  ScrollTo(window, container, index);
  POINT at = {-1, -1};
  bool placed = false;
  OnControl(window, container, [&](SkinUI::CControlUI* control, HWND painted) {
    auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
    if (holder == nullptr || index < 0 || index >= holder->GetCount()) {
      ADD_FAILURE() << Narrow(container) << " has no item " << index;
      return;
    }
    placed = CentreOf(holder->GetItemAt(index), painted, &at, container + L" item");
  });
  if (placed) ClickPoint(at);
}

int UserInput::IndexOfText(HWND window, const std::wstring& container, const std::wstring& text) {
  const std::vector<std::wstring> items = Items(window, container);
  for (size_t i = 0; i < items.size(); ++i) {
    // Matches on a substring of each item's joined text and returns the first item that holds it.
    if (items[i].find(text) != std::wstring::npos) return static_cast<int>(i);
  }
  ADD_FAILURE() << Narrow(container) << " shows no item with " << Narrow(text);
  return -1;
}

void UserInput::ClickItemWithText(HWND window, const std::wstring& container, const std::wstring& text) {
  const int index = IndexOfText(window, container, text);
  if (index >= 0) ClickItem(window, container, index);
}

void UserInput::Key(UINT vk) {
  driver_.Tap(vk);
  driver_.WaitIdle();
}

void UserInput::KeyWith(UINT modifier, UINT vk) {
  // The modifier stays down around the tap, so the key arrives with it held.
  driver_.KeyDown(modifier);
  driver_.Tap(vk);
  driver_.KeyUp(modifier);
  driver_.WaitIdle();
}

void UserInput::TypeHere(const std::wstring& text) {
  // Empty text sends nothing, but the idle wait still runs.
  if (!text.empty()) driver_.Commit(text);
  driver_.WaitIdle();
}

void UserInput::Type(HWND window, const std::wstring& field, const std::wstring& text) {
  Click(window, field);
  // Home, then Shift+End, selects from the start to the end of the line, which Delete then clears
  // before the new text is typed.
  Key(VK_HOME);
  KeyWith(VK_SHIFT, VK_END);
  Key(VK_DELETE);
  TypeHere(text);
}

void UserInput::PickCombo(HWND window, const std::wstring& combo, const std::wstring& row) {
  Click(window, combo);
  if (!WaitFor("the drop-down of " + Narrow(combo), [&] { return FindShown(L"ComboWnd") != nullptr; })) return;
  // A row below or above the drop-down's view is brought into it with the arrow keys, as
  // a person reaches it, a row at a time.
  bool placed = false;
  bool inView = false;
  bool found = true;
  POINT at = {-1, -1};
  // At most 101 rounds. A row is matched only by equal text, not by substring as in IndexOfText,
  // and only if it is visible. Each round moves the drop-down's highlight one row toward the
  // wanted row until that row lies within the drop-down window's client area.
  for (int steps = 0; steps <= 100 && found && !inView; ++steps) {
    found = false;
    int away = 0;  // -1 above the view, +1 below it
    OnControl(window, combo, [&](SkinUI::CControlUI* control, HWND) {
      auto* box = static_cast<SkinUI::CComboUI*>(control->GetInterface(L"Combo"));
      if (box == nullptr) {
        ADD_FAILURE() << Narrow(combo) << " is no combo";
        return;
      }
      for (int i = 0; i < box->GetCount(); ++i) {
        SkinUI::CControlUI* item = box->GetItemAt(i);
        if (!item->IsVisible() || ItemText(item) != row) continue;
        // The rows are lent to the drop-down while it is open.
        SkinUI::CWindowManagerUI* lent = item->GetManager();
        // A row with no manager leaves found false, so it is reported as no such row.
        if (lent == nullptr) return;
        found = true;
        RECT view = {};
        ::GetClientRect(lent->GetPaintWindow(), &view);
        const RECT rc = item->GetPos();
        away = rc.top < view.top ? -1 : rc.bottom > view.bottom ? 1 : 0;
        // The click point is worked out on the drop-down's own window, so target_ becomes the
        // drop-down.
        if (away == 0) placed = CentreOf(item, lent->GetPaintWindow(), &at, combo + L" row " + row);
        return;
      }
    });
    if (!found) {
      ADD_FAILURE() << Narrow(combo) << " has no row " << Narrow(row);
      // found is false here, so the loop stops after this failure.
      continue;
    }
    inView = away == 0;
    if (!inView) Key(away < 0 ? VK_UP : VK_DOWN);
  }
  if (found && !inView) ADD_FAILURE() << "the keys brought no row " << Narrow(row) << " of " << Narrow(combo) << " into view";
  if (placed) {
    ClickPoint(at);
  } else {
    // Without a point to click, Escape closes the drop-down so that the wait for it to close can
    // succeed.
    Key(VK_ESCAPE);
  }
  WaitClosed(L"ComboWnd");
}

void UserInput::PickDate(HWND window, const std::wstring& field, int year, int month, int day, HWND awayWindow,
                         const std::wstring& away) {
  Click(window, field);
  if (!WaitFor("the date picker of " + Narrow(field), [&] { return FindShown(L"DateTimeWnd") != nullptr; })) return;
  // The picker opens on the year; each field typed complete moves on to the next by
  // itself, so an arrow key between them would skip the month.
  wchar_t digits[16] = {0};
  // Zero-padded: four digits of year, then two of month, then two of day, all typed in one go.
  std::swprintf(digits, 16, L"%04d%02d%02d", year, month, day);
  TypeHere(digits);
  // Clicking another control is what closes the picker here.
  Click(awayWindow, away);
  WaitClosed(L"DateTimeWnd");
}

void UserInput::OpenAndLeaveDate(HWND window, const std::wstring& field, HWND awayWindow, const std::wstring& away) {
  Click(window, field);
  if (!WaitFor("the date picker of " + Narrow(field), [&] { return FindShown(L"DateTimeWnd") != nullptr; })) return;
  Click(awayWindow, away);
  WaitClosed(L"DateTimeWnd");
}

void UserInput::PickTime(HWND window, const std::wstring& button, int hour, int minute) {
  Click(window, button);
  const HWND picker = Window(L"CTimeWnd");
  if (picker == nullptr) return;
  wchar_t text[8] = {0};
  // The hour and the minute are looked for as two-digit text, so 9 becomes 09, and the first list
  // item holding that text is clicked.
  std::swprintf(text, 8, L"%02d", hour);
  ClickItemWithText(picker, L"listHour", text);
  std::swprintf(text, 8, L"%02d", minute);
  ClickItemWithText(picker, L"listMinute", text);
  Click(picker, L"btnOk");
  WaitClosed(L"CTimeWnd");
}

void UserInput::TickTreeRow(HWND window, const std::wstring& tree, const std::wstring& row) {
  // A row under a closed parent is opened first, as a person opens the building.
  for (int step = 0; step < 4; ++step) {
    int index = -1;
    bool shown = false;
    POINT at = {-1, -1};
    bool placed = false;
    OnControl(window, tree, [&](SkinUI::CControlUI* control, HWND painted) {
      auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
      if (holder == nullptr) return;
      for (int i = 0; i < holder->GetCount(); ++i) {
        auto* node = static_cast<SkinUI::CTreeNodeUI*>(holder->GetItemAt(i)->GetInterface(L"TreeNode"));
        // The row is matched by equal item text, and the first node with that text is used.
        if (node == nullptr || node->GetItemText() != row.c_str()) continue;
        index = i;
        shown = node->IsVisible();
        if (shown) return;
        SkinUI::CTreeNodeUI* parent = node->GetParentNode();
        // Walks up past hidden ancestors to the nearest visible one, or to the root, whose folder
        // button opens the next level.
        while (parent != nullptr && parent->GetParentNode() != nullptr && !parent->IsVisible()) {
          parent = parent->GetParentNode();
        }
        if (parent != nullptr && parent->GetFolderButton() != nullptr) {
          placed = CentreOf(parent->GetFolderButton(), painted, &at, tree + L" folder of " + row);
        }
        return;
      }
    });
    if (index < 0) {
      ADD_FAILURE() << Narrow(tree) << " shows no row " << Narrow(row) << " to tick";
      return;
    }
    if (!shown) {
      // With no folder button to click, the call returns without a failure of its own.
      if (!placed) return;
      ClickPoint(at);
      continue;
    }
    ScrollTo(window, tree, index);
    // The row is read again after ScrollTo, by the same index, since scrolling moved it.
    OnControl(window, tree, [&](SkinUI::CControlUI* control, HWND painted) {
      auto* holder = static_cast<SkinUI::CContainerUI*>(control->GetInterface(L"Container"));
      auto* node = static_cast<SkinUI::CTreeNodeUI*>(holder->GetItemAt(index)->GetInterface(L"TreeNode"));
      SkinUI::CControlUI* tick = ShownTickOf(node);
      if (tick == nullptr) {
        ADD_FAILURE() << "row " << Narrow(row) << " of " << Narrow(tree) << " shows no tick";
        return;
      }
      placed = CentreOf(tick, painted, &at, tree + L" row " + row);
    });
    if (placed) ClickPoint(at);
    return;
  }
  ADD_FAILURE() << "row " << Narrow(row) << " of " << Narrow(tree) << " never opened";
}

std::wstring UserInput::Message() {
  Settle();
  // The single-line box class is looked at first. Only the texts under its VContext control are
  // gathered, joined as in CollectTexts. With no box shown, the result is empty.
  for (const wchar_t* cls : {L"MessagWnd", L"MessagMultiLineWnd"}) {
    const HWND box = FindShown(cls);
    if (box == nullptr) continue;
    std::wstring text;
    RunOn(box, [&] {
      HWND painted = nullptr;
      SkinUI::CControlUI* context = FindNamed(box, L"VContext", &painted);
      if (context != nullptr) CollectTexts(context, &text);
    });
    return text;
  }
  return L"";
}

std::wstring UserInput::Answer(const std::wstring& button) {
  // A worker may be the one showing it: wait for it to come.
  HWND box = nullptr;
  WaitFor("a message box to answer with " + Narrow(button), [&] {
    box = FindShown(L"MessagWnd");
    if (box == nullptr) box = FindShown(L"MessagMultiLineWnd");
    return box != nullptr;
  });
  // When no box came within the wait, the failure is already recorded and nothing is pressed.
  if (box == nullptr) return L"";
  // The box's text is read before the press, since the box closes once it is answered.
  const std::wstring text = Message();
  std::wstring press = button;
  if (press.empty()) {
    // The box's one way to agree: "确定" where it has one, else its close button.
    bool hasYes = false;
    RunOn(box, [&] {
      HWND painted = nullptr;
      SkinUI::CControlUI* yes = FindNamed(box, L"yes", &painted);
      hasYes = yes != nullptr && yes->IsVisible();
    });
    press = hasYes ? L"yes" : L"close";
  }
  Click(box, press);
  // Lets whatever the answer started finish before the caller goes on.
  Settle();
  return text;
}

}  // namespace userinput
