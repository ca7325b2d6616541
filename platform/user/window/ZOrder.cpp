#include "platform/user/window/ZOrder.h"

#include <algorithm>

#include "platform/user/window/Styles.h"
#include "platform/user/window/WindowHelpers.h"

namespace platform::user {
namespace {

bool Topmost(const WindowObject* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; }

// The windows `owner` owns, and theirs, in their order among the top-level windows.
void CollectOwned(const WindowObject* owner, std::vector<WindowObject*>* out) {
  for (WindowObject* s : owner->parent->children) {
    if (s->owner != owner->handle || std::find(out->begin(), out->end(), s) != out->end()) continue;
    out->push_back(s);
    CollectOwned(s, out);
  }
}

}  // namespace

void ZOrder::Unlink(WindowObject* w) {
  if (!w->parent) return;
  auto& list = w->parent->children;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void ZOrder::Place(WindowObject* w, HWND after) {
  WindowObject* parent = w->parent;
  if (!parent) return;
  const bool topLevel = IsDesktop(parent);
  const bool wasTopmost = Topmost(w);
  if (topLevel && after == HWND_TOPMOST) {
    w->exStyle |= WS_EX_TOPMOST;
    after = HWND_TOP;
  } else if (topLevel && after == HWND_NOTOPMOST) {
    w->exStyle &= ~DWORD(WS_EX_TOPMOST);
    after = HWND_TOP;
  } else if (topLevel && after == HWND_BOTTOM) {
    w->exStyle &= ~DWORD(WS_EX_TOPMOST);
  }
  // A window stays above its owner: the windows it owns enter or leave the topmost band
  // with it, and come along to just above it.
  std::vector<WindowObject*> owned;
  if (topLevel && Topmost(w) != wasTopmost) {
    CollectOwned(w, &owned);
    for (WindowObject* s : owned) {
      s->exStyle = (s->exStyle & ~DWORD(WS_EX_TOPMOST)) | (w->exStyle & WS_EX_TOPMOST);
      Unlink(s);
    }
  }
  Unlink(w);
  auto& list = parent->children;
  size_t index = 0;
  const bool top = topLevel && Topmost(w);
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    if (topLevel && !top) {
      while (index < list.size() && Topmost(list[index])) ++index;
    }
  } else if (after == HWND_BOTTOM) {
    index = list.size();
  } else {
    auto it = std::find_if(list.begin(), list.end(), [after](WindowObject* s) { return s->handle == after; });
    index = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
    if (topLevel) {
      // Keep the bands: a topmost window never goes below a plain one, nor the reverse.
      size_t bandEnd = 0;
      while (bandEnd < list.size() && Topmost(list[bandEnd])) ++bandEnd;
      index = top ? std::min(index, bandEnd) : std::max(index, bandEnd);
    }
  }
  list.insert(list.begin() + long(index), w);
  list.insert(list.begin() + long(index), owned.begin(), owned.end());
  if (topLevel) LiftOwned(w);
}

void ZOrder::FollowDesktop(const std::vector<WindowObject*>& topToBottom) {
  auto& list = Desktop()->children;
  std::vector<size_t> places;
  for (WindowObject* w : topToBottom) {
    auto it = std::find(list.begin(), list.end(), w);
    if (it != list.end()) places.push_back(size_t(it - list.begin()));
  }
  if (places.size() != topToBottom.size()) return;  // a window not (or twice) among the top-level ones
  std::sort(places.begin(), places.end());
  if (std::adjacent_find(places.begin(), places.end()) != places.end()) return;
  for (size_t i = 0; i < places.size(); ++i) list[places[i]] = topToBottom[i];
}

void ZOrder::LiftOwned(WindowObject* owner) {
  auto& list = owner->parent->children;
  auto position = [&list](const WindowObject* w) {
    return size_t(std::find(list.begin(), list.end(), w) - list.begin());
  };
  std::vector<WindowObject*> owned;
  for (WindowObject* s : list) {
    if (s->owner == owner->handle && position(s) > position(owner) && Topmost(s) == Topmost(owner)) owned.push_back(s);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    Unlink(*it);
  }
  // Directly above the owner, keeping their order among themselves.
  size_t at = position(owner);
  list.insert(list.begin() + long(at), owned.begin(), owned.end());
  for (WindowObject* s : owned) LiftOwned(s);
}

}  // namespace platform::user
