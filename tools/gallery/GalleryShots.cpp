/*
 * Saves screenshots and, on a thread of its own, keeps a running history of quarter-size screen
 * frames that a report later measures. StartFrames joins any earlier taker and starts TakeFrames,
 * which opens its own X connection and pushes frames into frames_ under framesMutex_, dropping the
 * oldest past 200. ReportWhite stops the taker, finds the first frame whose area differs from the
 * first frame, writes the white share of each frame from then on, and destroys every frame. Both
 * Save and ReportWhite add lines to tab-separated lists in folder_.
 */
#include "tools/gallery/GalleryShots.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>

#include "platform/backend/x11/XHeaders.h"
#include <X11/Xutil.h>

#include "testing/x11/ScreenCapture.h"
#include "tools/gallery/WhiteShare.h"

namespace gallery {

namespace {

const int kFrameIntervalMs = 50;
// Frames are kept at a quarter of the screen's size, and only the newest of them: enough
// to see the screen before a window opened and until its page has drawn.
const int kFrameScale = 4;
// At one frame every 50 ms, 200 frames are the last 10 seconds of screen.
const size_t kFramesKept = 200;

// The screen at a quarter of its size, read on the taker's own connection in one request (the
// test display's reader takes a pixel at a time, far too slow for 50 ms); null when the
// display's pixels are not 32-bit words.
cairo_surface_t* GrabSmallScreen(Display* display) {
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height), AllPlanes,
                            ZPixmap);
  if (image == nullptr) return nullptr;
  cairo_surface_t* out = nullptr;
  // Only 32-bit pixels with red in the high byte and blue in the low byte are copied; any other
  // layout gives null.
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->blue_mask == 0xFF) {
    out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width / kFrameScale, height / kFrameScale);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < height / kFrameScale; ++y) {
      // Row y of the output is source row y*4, and each pixel is every fourth source pixel, with
      // no averaging: 1920x1080 becomes 480x270.
      const auto* from = reinterpret_cast<const uint32_t*>(image->data + static_cast<long>(y) * kFrameScale *
                                                                             image->bytes_per_line);
      auto* to = reinterpret_cast<uint32_t*>(data + static_cast<long>(y) * stride);
      // The X word's top byte is not alpha, so it is forced to full alpha for ARGB32.
      for (int x = 0; x < width / kFrameScale; ++x) to[x] = 0xFF000000u | from[x * kFrameScale];
    }
    // Cairo must be told its data was written directly, or it may use stale cached contents.
    cairo_surface_mark_dirty(out);
  }
  XDestroyImage(image);
  return out;
}

RECT Scaled(const RECT& area) {
  // Integer division truncates, so screen edges 1000 to 1003 all map to 250.
  return RECT{area.left / kFrameScale, area.top / kFrameScale, area.right / kFrameScale, area.bottom / kFrameScale};
}

std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset and gives the fallback.
  return value != nullptr && *value != '\0' ? value : fallback;
}

// Whether the two pictures differ inside `area`.
bool Differ(cairo_surface_t* a, cairo_surface_t* b, const RECT& area) {
  const int width = cairo_image_surface_get_width(a);
  const int height = cairo_image_surface_get_height(a);
  // Pictures of different sizes always count as different.
  if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return true;
  const int left = std::max(0, static_cast<int>(area.left));
  const int right = std::min(width, static_cast<int>(area.right));
  const int stride = cairo_image_surface_get_stride(a);
  // The area is clipped to the picture, so an empty or off-picture area never differs.
  if (right <= left) return false;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, static_cast<int>(area.bottom)); ++y) {
    // Both rows use a's stride, which holds because both pictures share one width and format.
    const unsigned char* rowA = cairo_image_surface_get_data(a) + static_cast<long>(y) * stride + left * 4;
    const unsigned char* rowB = cairo_image_surface_get_data(b) + static_cast<long>(y) * stride + left * 4;
    if (std::memcmp(rowA, rowB, static_cast<size_t>(right - left) * 4) != 0) return true;
  }
  return false;
}

}  // namespace

GalleryShots::GalleryShots()
    : folder_(Environment("GALLERY_OUTPUT", ".")), mode_(Environment("GALLERY_MODE", "plain")) {}

GalleryShots::~GalleryShots() { StopFrames(); }

void GalleryShots::Save(const std::string& name, const std::string& caption) {
  cairo_surface_t* screen = platform::x11::ScreenCapture::GrabScreen();
  if (screen == nullptr) {
    std::fprintf(stderr, "gallery: the screen could not be read for %s\n", name.c_str());
    return;
  }
  const std::string file = mode_ + "-" + name + ".png";
  platform::x11::ScreenCapture::SavePng(screen, folder_ + "/" + file);
  cairo_surface_destroy(screen);
  Append("shots.tsv", mode_ + "\t" + name + "\t" + file + "\t" + caption);
}

void GalleryShots::StartFrames(int milliseconds) {
  // Reassigning a still-joinable std::thread would terminate the program, so any earlier taker is
  // joined first.
  StopFrames();
  stop_ = false;
  taker_ = std::thread([this, milliseconds] { TakeFrames(milliseconds); });
}

void GalleryShots::TakeFrames(int milliseconds) {
  // X must be set up for threads before this connection opens beside the display's other users.
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  const auto start = std::chrono::steady_clock::now();
  // Frames follow a fixed schedule from start, not from when each grab ended.
  for (auto next = start; !stop_; next += std::chrono::milliseconds(kFrameIntervalMs)) {
    std::this_thread::sleep_until(next);
    const auto now = std::chrono::steady_clock::now();
    const int atMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
    // The taker ends by itself once past its limit, even if stop_ is never set.
    if (atMs > milliseconds) break;
    // A slow grab is not made up for: the next frame is 50 ms after this one.
    if (now > next) next = now;
    cairo_surface_t* image = GrabSmallScreen(display);
    if (image == nullptr) continue;
    std::lock_guard<std::mutex> lock(framesMutex_);
    frames_.push_back(Frame{atMs, image});
    if (frames_.size() > kFramesKept) {
      cairo_surface_destroy(frames_.front().image);
      frames_.erase(frames_.begin());
    }
  }
  XCloseDisplay(display);
}

void GalleryShots::StopFrames() {
  stop_ = true;
  if (taker_.joinable()) taker_.join();
}

void GalleryShots::ReportWhite(const std::string& name, const RECT& screenArea) {
  // The taker is joined first, so frames_ no longer grows while it is read.
  StopFrames();
  const RECT area = Scaled(screenArea);
  std::lock_guard<std::mutex> lock(framesMutex_);
  int opened = -1;
  // The opening is the first frame whose area differs from frame 0. With fewer than two frames or
  // an empty area, no frame is found.
  for (size_t i = 1; i < frames_.size() && opened < 0; ++i) {
    if (Differ(frames_[0].image, frames_[i].image, area)) opened = frames_[i].atMs;
  }
  if (opened < 0) {
    Append("white.tsv", mode_ + "\t" + name + "\tnever opened\t");
  }
  for (const Frame& frame : frames_) {
    // Times are relative to the opening: with the opening at 1200 ms, a frame at 1700 ms is
    // written as 500.
    if (opened >= 0 && frame.atMs >= opened) {
      char share[32];
      std::snprintf(share, sizeof share, "%.3f", WhiteShare::Of(frame.image, area));
      Append("white.tsv", mode_ + "\t" + name + "\t" + std::to_string(frame.atMs - opened) + "\t" + share);
    }
    // Every frame is freed, written or not, so the next StartFrames begins with an empty history.
    cairo_surface_destroy(frame.image);
  }
  frames_.clear();
}

void GalleryShots::Append(const std::string& list, const std::string& line) {
  // The file is reopened in append mode for each line, so lines from earlier runs stay.
  std::ofstream out(folder_ + "/" + list, std::ios::app);
  out << line << "\n";
}

}  // namespace gallery
