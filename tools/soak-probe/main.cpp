// soak-probe --window TITLE --tabs X,Y[;X,Y...] --every SECONDS --for SECONDS
// Works a running client the way a guard does, and times how long its window takes to
// answer: every SECONDS it clicks the next of the tabs (points inside the window TITLE,
// relative to its top left corner) through XTest, and measures the time from the press to
// the first change of the window's pixels around the tabs. A window whose UI thread is
// held answers late or never; the X server's own ping is answered off that thread, so it
// would not show it. Prints one line per click, "<unix seconds> tab=<n> answer_ms=<ms>",
// with answer_ms=-1 when nothing changed within 60 s or the window was not shown (the
// titles shown instead follow). Runs until the time given is over. Exit status 2 for
// wrong arguments, 1 when the display cannot be opened.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/screenshot/TitledWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using screenshot::TitledWindow;

// Longer than any wait the program may make the user bear; beyond it the window counts as
// not answering at all.
const std::chrono::seconds kGiveUp(60);
const std::chrono::milliseconds kLookEvery(2);

struct Point {
  int x = 0;
  int y = 0;
};

struct Arguments {
  std::string title;
  std::vector<Point> tabs;
  int every = 0;
  int seconds = 0;
};

bool ReadNumber(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadTabs(const std::string& text, std::vector<Point>& out) {
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ';')) {
    Point point;
    if (std::sscanf(item.c_str(), "%d,%d", &point.x, &point.y) != 2) return false;
    out.push_back(point);
  }
  return !out.empty();
}

bool ReadArguments(int argc, char** argv, Arguments& out) {
  if (argc != 9) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--window") {
      out.title = argv[i + 1];
    } else if (option == "--tabs") {
      if (!ReadTabs(argv[i + 1], out.tabs)) return false;
    } else if (option == "--every") {
      if (!ReadNumber(argv[i + 1], out.every)) return false;
    } else if (option == "--for") {
      if (!ReadNumber(argv[i + 1], out.seconds)) return false;
    } else {
      return false;
    }
  }
  return !out.title.empty() && out.every > 0;
}

// The bytes of the band of the screen that holds the tabs, or empty when it cannot be read.
std::string Band(Display* display, int left, int top, int width, int height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(width), unsigned(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return std::string();
  std::string bytes(image->data, std::size_t(image->bytes_per_line) * std::size_t(image->height));
  XDestroyImage(image);
  return bytes;
}

// Milliseconds from the click to the first change of the band; -1 when none came.
long ClickAndTime(Display* display, const RECT& window, const Point& tab, int bandTop, int bandBottom) {
  const int left = int(window.left);
  const int width = int(window.right - window.left);
  const int height = bandBottom - bandTop;
  const std::string before = Band(display, left, bandTop, width, height);
  if (before.empty()) return -1;
  const Clock::time_point start = Clock::now();
  XTestFakeMotionEvent(display, -1, int(window.left) + tab.x, int(window.top) + tab.y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  while (Clock::now() - start < kGiveUp) {
    const std::string now = Band(display, left, bandTop, width, height);
    if (!now.empty() && now != before) {
      return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    }
    std::this_thread::sleep_for(kLookEvery);
  }
  return -1;
}

std::string Listed(const std::vector<std::string>& titles) {
  std::string text;
  for (const std::string& title : titles) text += (text.empty() ? "\"" : ", \"") + title + "\"";
  return text.empty() ? "none" : text;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!ReadArguments(argc, argv, arguments)) {
    std::fprintf(stderr, "usage: %s --window TITLE --tabs X,Y[;X,Y...] --every SECONDS --for SECONDS\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "soak-probe: cannot open the X display\n");
    return 1;
  }
  int bandTop = arguments.tabs.front().y;
  int bandBottom = bandTop;
  for (const Point& tab : arguments.tabs) {
    bandTop = std::min(bandTop, tab.y);
    bandBottom = std::max(bandBottom, tab.y);
  }
  // Around the tabs' centres: the selected tab's look and its page's first rows.
  bandTop = std::max(0, bandTop - 20);
  bandBottom += 60;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(arguments.seconds);
  std::size_t next = 0;
  while (Clock::now() < end) {
    const Clock::time_point round = Clock::now();
    const std::optional<RECT> window = TitledWindow::Find(display, arguments.title);
    const std::size_t tab = next++ % arguments.tabs.size();
    if (!window) {
      std::printf("%ld tab=%zu answer_ms=-1 shown=%s\n", long(std::time(nullptr)), tab,
                  Listed(TitledWindow::ShownTitles(display)).c_str());
    } else {
      const long ms = ClickAndTime(display, *window, arguments.tabs[tab], int(window->top) + bandTop,
                                   int(window->top) + bandBottom);
      std::printf("%ld tab=%zu answer_ms=%ld\n", long(std::time(nullptr)), tab, ms);
      if (ms < 0) std::printf("# shown: %s\n", Listed(TitledWindow::ShownTitles(display)).c_str());
    }
    std::fflush(stdout);
    std::this_thread::sleep_until(round + std::chrono::seconds(arguments.every));
  }
  XCloseDisplay(display);
  return 0;
}
