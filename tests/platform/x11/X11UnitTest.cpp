// The X11 backend's pure parts: key tables, window roles, monitor layout and the
// fallback for per-pixel alpha without a compositor. No display needed.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "platform/backend/ForeignWindows.h"
#include "platform/backend/x11/AlphaMask.h"
#include "platform/backend/x11/Backdrop.h"
#include "platform/backend/x11/KeyMap.h"
#include "platform/backend/x11/MonitorLayout.h"
#include "platform/backend/x11/PresentSlot.h"
#include "platform/backend/x11/SurfaceRole.h"
#include "platform/backend/x11/ThreadTurns.h"
#include "platform/backend/x11/XThread.h"
#include "testing/base/RectValues.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::backend::ForeignWindows;
using platform::backend::MonitorDesc;
using platform::backend::SurfaceDesc;
using platform::x11::AlphaMask;
using platform::x11::Backdrop;
using platform::x11::KeyMap;
using platform::x11::MonitorLayout;
using platform::x11::PixelImage;
using platform::x11::PresentSlot;
using platform::x11::Role;
using platform::x11::ScreenOutput;
using platform::x11::SurfaceRole;
using platform::x11::XThread;

struct KeyCase {
  unsigned long base;
  unsigned long modified;
  UINT vk;
};

TEST(KeyMap, VirtualKeysNameTheKeyNotTheCharacter) {
  const KeyCase cases[] = {
      {XK_a, XK_A, 'A'},                    // shifted letters stay the letter key
      {XK_1, XK_exclam, '1'},               // shifted digits stay the digit key
      {XK_semicolon, XK_colon, 0xBA},       // punctuation is an OEM key
      {XK_Return, XK_Return, 0x0D},
      {XK_KP_Enter, XK_KP_Enter, 0x0D},
      {XK_F5, XK_F5, 0x74},
      {XK_F12, XK_F12, 0x7B},
      {XK_Left, XK_Left, 0x25},
      {XK_Shift_R, XK_Shift_R, 0x10},
      {XK_Control_L, XK_Control_L, 0x11},
      {XK_Alt_L, XK_Meta_L, 0x12},
      {XK_KP_End, XK_KP_1, 0x61},           // NumLock on: the keypad types digits
      {XK_KP_End, XK_KP_End, 0x23},         // NumLock off: the keypad moves
      {XK_KP_Delete, XK_KP_Decimal, 0x6E},
      {XK_Super_L, XK_Super_L, 0x5B},
      {XK_VoidSymbol, XK_VoidSymbol, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyMap::VirtualKey(c.base, c.modified), c.vk) << std::hex << c.base << " / " << c.modified;
  }
}

struct TextCase {
  unsigned long keysym;
  bool control;
  bool alt;
  std::wstring text;
};

TEST(KeyMap, TypedTextLeavesControlCharactersToTheLayer) {
  const TextCase cases[] = {
      {XK_a, false, false, L"a"},
      {XK_A, false, false, L"A"},
      {XK_exclam, false, false, L"!"},
      {XK_eacute, false, false, L"\u00e9"},
      {XK_nobreakspace, false, false, L"\u00a0"},  // both ends of Latin-1's letters
      {XK_ydiaeresis, false, false, L"\u00ff"},
      {0x010020AC, false, false, L"\u20ac"},  // a Unicode key symbol
      {XK_KP_5, false, false, L"5"},
      {XK_a, true, false, L""},              // Ctrl chords: the layer makes the control character
      {XK_a, true, true, L"a"},              // AltGr (Ctrl+Alt) types
      {XK_Return, false, false, L""},
      {XK_BackSpace, false, false, L""},
      {XK_Delete, false, false, L""},
      {XK_Left, false, false, L""},
      // The older national keysyms, written as code points (not all have a GBK form).
      {XK_Cyrillic_ZHE, false, false, std::wstring(1, wchar_t(0x0416))},
      {XK_Cyrillic_a, false, false, std::wstring(1, wchar_t(0x0430))},
      {XK_Greek_lamda, false, false, std::wstring(1, wchar_t(0x03BB))},
      {XK_Greek_OMEGA, false, false, std::wstring(1, wchar_t(0x03A9))},
      {XK_lstroke, false, false, std::wstring(1, wchar_t(0x0142))},
      {XK_hebrew_aleph, false, false, std::wstring(1, wchar_t(0x05D0))},
      {XK_Arabic_alef, false, false, std::wstring(1, wchar_t(0x0627))},
      {XK_Thai_kokai, false, false, std::wstring(1, wchar_t(0x0E01))},
      {XK_kana_A, false, false, std::wstring(1, wchar_t(0x30A2))},
      {XK_EuroSign, false, false, std::wstring(1, wchar_t(0x20AC))},
      {0x0FFF, false, false, L""},  // no keysym there
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(KeyMap::TypedText(c.keysym, c.control, c.alt), c.text) << std::hex << c.keysym;
  }
}

struct RoleCase {
  const char* name;
  bool popup;
  bool toolWindow;
  bool noActivate;
  bool owned;
  DWORD exStyle;
  const wchar_t* className;
  Role role;
};

TEST(SurfaceRole, RolesDecideHowWindowsMap) {
  const RoleCase cases[] = {
      {"main frame", true, false, false, false, 0, L"MainWnd", Role::Normal},
      {"dialog over its owner", true, false, false, true, 0, L"DlgWnd", Role::Dialog},
      {"overlapped owned window", false, false, false, true, 0, L"DlgWnd", Role::Dialog},
      {"tooltip by class", true, false, false, true, 0, L"tooltips_class32", Role::Tooltip},
      {"tooltip, class in other case", true, false, false, true, 0, L"Tooltips_Class32", Role::Tooltip},
      {"menu", true, true, false, true, 0, L"MenuWnd", Role::Menu},
      {"tool window by its extended style", true, false, false, true, WS_EX_TOOLWINDOW, L"ComboWnd", Role::Menu},
      {"shadow", true, false, false, true, WS_EX_LAYERED | WS_EX_TRANSPARENT, L"VelmoShadowWnd", Role::Shadow},
      {"layered but clickable stays managed", true, false, false, false, WS_EX_LAYERED, L"MainWnd", Role::Normal},
      {"edit pop-up", true, false, false, true, 0, L"EditWnd", Role::EditPopup},
      {"an overlapped edit window stays managed", false, false, false, true, 0, L"EditWnd", Role::Dialog},
      {"no-activate pop-up", true, false, true, false, 0, L"Anything", Role::Tooltip},
  };
  for (const RoleCase& c : cases) {
    SurfaceDesc desc;
    desc.popup = c.popup;
    desc.toolWindow = c.toolWindow;
    desc.noActivate = c.noActivate;
    desc.owner = c.owned ? 7 : 0;
    desc.exStyle = c.exStyle;
    desc.className = c.className;
    EXPECT_EQ(SurfaceRole::Classify(desc), c.role) << c.name;
  }
  EXPECT_FALSE(SurfaceRole::OverrideRedirect(Role::Dialog));
  EXPECT_TRUE(SurfaceRole::OverrideRedirect(Role::EditPopup));
  EXPECT_FALSE(SurfaceRole::TakesFocus(Role::Menu));
}

TEST(MonitorLayout, WithoutOutputsTheRootIsTheMonitor) {
  const std::vector<MonitorDesc> monitors = MonitorLayout::Build({}, nullptr, 1280, 1024);
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].bounds, (RECT{0, 0, 1280, 1024}));
  EXPECT_EQ(monitors[0].work, monitors[0].bounds);
  EXPECT_TRUE(monitors[0].primary);
}

TEST(MonitorLayout, WorkAreaIsCutPerMonitorAndPrimaryComesFirst) {
  ScreenOutput left{RECT{0, 0, 1920, 1080}, false, L"DP-1"};
  ScreenOutput right{RECT{1920, 0, 3200, 1024}, true, L"HDMI-1"};
  ScreenOutput off{RECT{0, 0, 0, 0}, false, L"VGA-1"};  // a disabled output
  const RECT work{0, 30, 3200, 1000};  // a top panel and a bottom dock across both
  const std::vector<MonitorDesc> monitors = MonitorLayout::Build({left, off, right}, &work, 3200, 1080);
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[0].name, L"HDMI-1");
  EXPECT_TRUE(monitors[0].primary);
  EXPECT_FALSE(monitors[1].primary);
  EXPECT_EQ(monitors[0].work, (RECT{1920, 30, 3200, 1000}));
  EXPECT_EQ(monitors[1].work, (RECT{0, 30, 1920, 1000}));
}

TEST(MonitorLayout, AWorkAreaMissingAMonitorLeavesItWholeAndNoPrimaryPicksTheFirst) {
  ScreenOutput a{RECT{0, 0, 800, 600}, false, L"A"};
  ScreenOutput b{RECT{800, 0, 1600, 600}, false, L"B"};
  const RECT work{0, 0, 800, 560};
  const std::vector<MonitorDesc> monitors = MonitorLayout::Build({a, b}, &work, 1600, 600);
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[0].name, L"A");
  EXPECT_TRUE(monitors[0].primary);
  EXPECT_EQ(monitors[0].work, (RECT{0, 0, 800, 560}));
  EXPECT_EQ(monitors[1].work, (RECT{800, 0, 1600, 600}));
}

PixelImage Picture(int width, int height, std::vector<uint32_t> pixels) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.perPixelAlpha = true;
  image.pixels.assign(pixels.begin(), pixels.end());
  return image;
}

TEST(AlphaMask, TransparentPixelsAreCutAway) {
  // Row 0: hole, pixel, hole, pixel. Row 1: all transparent. Row 2: one run of three.
  const PixelImage image = Picture(4, 3, {0, 0xFF0000FF, 0, 0x80000080,
                                          0, 0, 0, 0,
                                          0x01010101, 0xFF00FF00, 0xFFFFFFFF, 0});
  pixman_region32_t region;
  pixman_region32_init(&region);
  AlphaMask::VisibleRegion(image, &region);
  const bool expected[3][4] = {{false, true, false, true}, {false, false, false, false}, {true, true, true, false}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(bool(pixman_region32_contains_point(&region, x, y, nullptr)), expected[y][x]) << x << "," << y;
    }
  }
  pixman_region32_fini(&region);
}

TEST(AlphaMask, FlattenedPixelsShowTheirOwnColourNotADarkerOne) {
  const struct {
    uint32_t premultiplied;
    uint32_t shown;
  } cases[] = {
      {0x80800000, 0xFFFF0000},  // half-transparent red shows red, not dark red
      {0x40004000, 0xFF00FF00},
      {0xFF123456, 0xFF123456},  // opaque pixels are kept
      {0x00000000, 0xFF000000},  // cut away by the shape anyway
      {0x80402010, 0xFF804020},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AlphaMask::Flattened(Picture(1, 1, {c.premultiplied}))[0], c.shown) << std::hex << c.premultiplied;
  }
}

// Without a compositor a window of constant opacity is its picture laid over the screen
// under it: the shade darkens the frame instead of hiding it.
TEST(Backdrop, APictureOfConstantOpacityIsLaidOverTheScreenUnderIt) {
  const struct {
    const char* what;
    uint32_t picture;
    uint32_t screen;
    BYTE alpha;
    uint32_t shown;
  } cases[] = {
      {"half red over blue", 0xFFFF0000, 0xFF0000FF, 128, 0xFF80007F},
      {"the shade's navy at half over white", 0xFF000A1E, 0xFFFFFFFF, 128, 0xFF7F848E},
      {"opaque: the picture alone", 0xFF123456, 0xFFABCDEF, 255, 0xFF123456},
      {"clear: the screen alone", 0xFF123456, 0xFFABCDEF, 0, 0xFFABCDEF},
      {"the toast's black at 150 over grey", 0xFF000000, 0xFFC8C8C8, 150, 0xFF525252},
      {"the picture's alpha byte plays no part", 0x00FF0000, 0x000000FF, 128, 0xFF80007F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Backdrop::Blend(c.picture, c.screen, c.alpha), c.shown) << c.what << ": " << std::hex
                                                                      << Backdrop::Blend(c.picture, c.screen, c.alpha);
  }
  // Nothing read: nothing to lay a picture over.
  EXPECT_FALSE(Backdrop().Holds(1, 1));
}

// The kept picture finds what changed in whole tiles, so the X thread sends those alone.
struct ChangeCase {
  const char* what;
  std::vector<POINT> touched;  // pixels given a new colour
  uint32_t colour;             // their colour (alpha ignored for an opaque window)
  std::vector<RECT> sent;      // the changed region, as rectangles
};

std::vector<RECT> Rects(const pixman_region32_t& region) {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region), &count);
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) rects.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return rects;
}

uint32_t& PixelOf(cairo_surface_t* image, int x, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                     size_t(y) * size_t(cairo_image_surface_get_stride(image)))[x];
}

// A picture of `width` x `height`, every pixel `base`.
cairo_surface_t* FilledPicture(int width, int height, uint32_t base) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) PixelOf(image, x, y) = base;
  cairo_surface_mark_dirty(image);
  return image;
}

TEST(PresentSlot, AFrameSendsTheTilesItChangedAndNothingWhenItChangedNothing) {
  const int W = 200, H = 40;  // 64 x 16 tiles: four across (the last one 8 wide), three down (the last 8 high)
  const uint32_t base = 0xFF204060;
  const ChangeCase cases[] = {
      {"nothing", {}, base, {}},
      {"the same colour drawn again", {{5, 5}, {150, 30}}, base, {}},
      {"only the alpha byte, on an opaque window", {{70, 20}}, base & 0x00FFFFFF, {}},
      {"one pixel", {{70, 20}}, 0xFFFF0000, {RECT{64, 16, 128, 32}}},
      {"two tiles side by side join", {{63, 0}, {64, 0}}, 0xFFFF0000, {RECT{0, 0, 128, 16}}},
      {"the narrow last tile and the short last row", {{199, 39}}, 0xFFFF0000, {RECT{192, 32, 200, 40}}},
      {"tiles in two bands", {{0, 0}, {130, 20}}, 0xFFFF0000, {RECT{0, 0, 64, 16}, RECT{128, 16, 192, 32}}},
  };
  for (const ChangeCase& c : cases) {
    PresentSlot slot;
    cairo_surface_t* image = FilledPicture(W, H, base);
    EXPECT_TRUE(slot.Update(image, false, nullptr)) << c.what << ": the first picture is new everywhere";
    slot.Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
      EXPECT_EQ(Rects(changed), std::vector<RECT>({RECT{0, 0, W, H}})) << c.what;
      EXPECT_EQ(picture.At(3, 3), base);
    });
    for (const POINT& p : c.touched) PixelOf(image, p.x, p.y) = c.colour;
    cairo_surface_mark_dirty(image);
    EXPECT_EQ(slot.Update(image, false, nullptr), !c.sent.empty()) << c.what;
    slot.Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
      EXPECT_EQ(Rects(changed), c.sent) << c.what;
      for (const POINT& p : c.touched) EXPECT_EQ(picture.At(p.x, p.y), c.colour | 0xFF000000u) << c.what;
    });
    slot.Take([&](const PixelImage&, const pixman_region32_t& changed) {
      EXPECT_FALSE(pixman_region32_not_empty(const_cast<pixman_region32_t*>(&changed))) << c.what << ": taken once";
    });
    cairo_surface_destroy(image);
  }
}

// The window layer says where it painted since the last present; only the tiles there are
// compared, so a small paint of a big window reads little. What lies outside is kept as it
// was, even if the caller's picture differs there. A new size or a change of alpha is new
// everywhere, whatever was said painted.
struct PaintedCase {
  const char* what;
  std::vector<RECT> painted;
  std::vector<POINT> touched;  // pixels given a new colour
  std::vector<RECT> sent;
};

TEST(PresentSlot, OnlyTheTilesUnderWhatWasPaintedAreComparedAndANewSizeOrAlphaTakesEverything) {
  const int W = 200, H = 40;
  const uint32_t base = 0xFF204060, mark = 0xFFFF0000;
  const PaintedCase cases[] = {
      {"a pixel inside the painted rectangle", {RECT{60, 18, 75, 25}}, {{70, 20}}, {RECT{64, 16, 128, 32}}},
      {"a painted rectangle over two tiles, one of them changed", {RECT{0, 0, 128, 16}}, {{70, 5}},
       {RECT{64, 0, 128, 16}}},
      {"a change outside what was painted is not read", {RECT{0, 0, 10, 10}}, {{150, 30}}, {}},
      {"two painted rectangles far apart", {RECT{0, 0, 5, 5}, RECT{190, 35, 200, 40}}, {{1, 1}, {195, 36}},
       {RECT{0, 0, 64, 16}, RECT{192, 32, 200, 40}}},
      {"a painted rectangle past the edges is cut to the picture", {RECT{180, 30, 400, 100}}, {{199, 39}},
       {RECT{192, 32, 200, 40}}},
      {"nothing painted", {}, {{70, 20}}, {}},
  };
  for (const PaintedCase& c : cases) {
    PresentSlot slot;
    cairo_surface_t* image = FilledPicture(W, H, base);
    pixman_region32_t painted;
    pixman_region32_init(&painted);
    EXPECT_TRUE(slot.Update(image, false, &painted)) << c.what << ": the first picture is new everywhere";
    slot.Take([](const PixelImage&, const pixman_region32_t&) {});
    for (const RECT& r : c.painted) {
      pixman_region32_union_rect(&painted, &painted, r.left, r.top, unsigned(r.right - r.left),
                                 unsigned(r.bottom - r.top));
    }
    for (const POINT& p : c.touched) PixelOf(image, p.x, p.y) = mark;
    cairo_surface_mark_dirty(image);
    EXPECT_EQ(slot.Update(image, false, &painted), !c.sent.empty()) << c.what;
    slot.Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
      EXPECT_EQ(Rects(changed), c.sent) << c.what;
      for (const POINT& p : c.touched) {
        const bool inSent = std::any_of(c.sent.begin(), c.sent.end(), [&](const RECT& r) {
          return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
        });
        EXPECT_EQ(picture.At(p.x, p.y), inSent ? mark : base) << c.what;
      }
    });
    pixman_region32_clear(&painted);
    EXPECT_TRUE(slot.Update(image, true, &painted)) << c.what << ": layered now";
    slot.Take([&](const PixelImage&, const pixman_region32_t& changed) {
      EXPECT_EQ(Rects(changed), std::vector<RECT>({RECT{0, 0, W, H}})) << c.what << ": a change of alpha";
    });
    cairo_surface_destroy(image);
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H + 1);
    EXPECT_TRUE(slot.Update(image, true, &painted)) << c.what << ": a new size";
    slot.Take([&](const PixelImage&, const pixman_region32_t& changed) {
      EXPECT_EQ(Rects(changed), std::vector<RECT>({RECT{0, 0, W, H + 1}})) << c.what << ": a new size";
    });
    pixman_region32_fini(&painted);
    cairo_surface_destroy(image);
  }
}

// The X thread may wait long for a busy server while it sends (a shared segment still
// being read, a put the socket takes slowly): the owner thread's next frame must not
// wait with it, and what is being sent is the frame taken, not the one that came after.
TEST(PresentSlot, ANewFrameIsKeptWhileTheLastOneIsStillBeingSent) {
  const int W = 100, H = 40;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  auto fill = [&](uint32_t colour) {
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
  };
  PresentSlot slot;
  fill(0xFF0000);
  ASSERT_TRUE(slot.Update(image, false, nullptr));
  fill(0x00FF00);
  std::future<bool> next;
  slot.Take([&](const PixelImage& picture, const pixman_region32_t&) {
    next = std::async(std::launch::async, [&] { return slot.Update(image, false, nullptr); });
    // A deadline only so that a slot that makes the owner wait fails instead of hanging.
    ASSERT_EQ(next.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the owner thread waited for the send";
    EXPECT_TRUE(next.get());
    EXPECT_EQ(picture.At(50, 20), 0xFFFF0000u) << "the frame being sent stays as it was taken";
  });
  if (next.valid()) next.wait();
  slot.Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
    EXPECT_EQ(Rects(changed), std::vector<RECT>({RECT{0, 0, W, H}}));
    EXPECT_EQ(picture.At(50, 20), 0xFF00FF00u);
  });
  fill(0x0000FF);
  ASSERT_TRUE(slot.Update(image, false, nullptr));
  slot.Read([&](const PixelImage& picture) { EXPECT_EQ(picture.At(0, 0), 0xFF0000FFu) << "read copies what waits"; });
  slot.Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
    EXPECT_TRUE(pixman_region32_not_empty(const_cast<pixman_region32_t*>(&changed))) << "a read takes nothing";
    EXPECT_EQ(picture.At(99, 39), 0xFF0000FFu);
  });
  cairo_surface_destroy(image);
}

TEST(ForeignWindows, ForeignHandlesNeverMeetTheLayersOwn) {
  for (uint32_t id : {0x1u, 0x400007u, 0x1FFFFFFFu}) {
    const HWND hwnd = ForeignWindows::MakeForeignHandle(id);
    EXPECT_TRUE(ForeignWindows::IsForeignHandle(hwnd));
    EXPECT_EQ(ForeignWindows::NativeIdOf(hwnd), id);
    EXPECT_LE(uintptr_t(hwnd), uintptr_t(0x7FFFFFFF)) << "survives a trip through a LONG";
  }
  for (uintptr_t own : {uintptr_t(0x10020), uintptr_t(0x10024), uintptr_t(0x7FFFFFFC)}) {
    EXPECT_FALSE(ForeignWindows::IsForeignHandle(HWND(own)));
  }
}

TEST(XThread, EventsThePumpLeftInTheQueueAreHandledWithoutWaitingForTheConnection) {
  // A connection that never turns readable: only the pump itself can tell that a
  // reply it waited for brought events along.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::atomic<int> pumps{0};
  std::promise<void> pumpedAgain;
  std::future<void> again = pumpedAgain.get_future();
  {
    XThread thread;
    thread.Start(fds[0], [&] {
      const int n = ++pumps;
      if (n == 2) pumpedAgain.set_value();
      return n == 1;
    });
    EXPECT_EQ(again.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the thread went to sleep on events it had already read";
  }
  close(fds[0]);
  close(fds[1]);
}

// A thread that activates a window it showed and has not painted holds back what it asks
// from then on, in order, until it waits; a window it hid meanwhile is not activated, and
// what came after that activation still follows it.
TEST(ThreadTurns, WhatFollowsAHeldActivationKeepsItsOrderAndAHiddenWindowIsNotActivated) {
  using platform::x11::ThreadTurns;
  ThreadTurns turns;
  std::vector<std::string> ran;
  auto command = [&ran](const char* name) { return std::function<void()>([&ran, name] { ran.push_back(name); }); };

  turns.Shown(1);
  turns.Shown(2);
  EXPECT_FALSE(turns.Hold(command("create 3"))) << "nothing held yet: it goes at once";
  EXPECT_TRUE(turns.Hold(command("activate 1"), 1)) << "shown, not painted";
  EXPECT_TRUE(turns.Hold(command("move 2"))) << "behind the held activation";
  EXPECT_TRUE(turns.Hold(command("activate 2"), 2));
  turns.Presented(2);
  turns.Gone(1);
  EXPECT_TRUE(turns.Hold(command("hide 1")));

  ThreadTurns::Turn turn;
  ASSERT_TRUE(turns.End(&turn));
  EXPECT_EQ(turn.painted, (std::vector<platform::backend::SurfaceId>{2}));
  for (const auto& held : turn.held) held();
  EXPECT_EQ(ran, (std::vector<std::string>{"move 2", "activate 2", "hide 1"}));
  EXPECT_FALSE(turns.End(&turn)) << "the turn was ended";

  turns.Shown(2);
  EXPECT_FALSE(turns.Hold(command("activate 2"), 2)) << "painted since shown: activated at once";
}

// Turns are per thread: another thread's calls go at once while one thread holds back, and
// a test asking for everything done so far gets every thread's turn.
TEST(ThreadTurns, EachThreadHoldsBackOnlyItsOwnCalls) {
  using platform::x11::ThreadTurns;
  ThreadTurns turns;
  turns.Shown(1);
  ASSERT_TRUE(turns.Hold([] {}, 1));
  bool heldElsewhere = true;
  std::thread([&] { heldElsewhere = turns.Hold([] {}); }).join();
  EXPECT_FALSE(heldElsewhere);
  std::thread([&] { turns.Presented(1); }).join();
  const std::vector<ThreadTurns::Turn> all = turns.EndAll();
  ASSERT_EQ(all.size(), 2u);
  size_t held = 0, painted = 0;
  for (const ThreadTurns::Turn& turn : all) {
    held += turn.held.size();
    painted += turn.painted.size();
  }
  EXPECT_EQ(held, 1u);
  EXPECT_EQ(painted, 1u);
}

}  // namespace
