#pragma once
// Where the gallery puts what it saw: a PNG of the screen for each window it opened, and
// for a window with a web page the screen every 50 ms from just before the click that
// opens it, kept until the white share of the page's area over its first second is
// written. GALLERY_OUTPUT names the folder, GALLERY_MODE the display mode the pictures
// belong to ("plain", "openbox"). The lists beside the pictures, shots.tsv and
// white.tsv, are what scripts/gallery builds the index page from.
#include <cairo.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32.h"

namespace gallery {

class GalleryShots {
 public:
  GalleryShots();
  ~GalleryShots();
  GalleryShots(const GalleryShots&) = delete;
  GalleryShots& operator=(const GalleryShots&) = delete;

  // Saves the screen as "<mode>-<name>.png"; `caption` says what it shows (GBK).
  void Save(const std::string& name, const std::string& caption);

  // Starts taking the screen every 50 ms, for at most `milliseconds`.
  void StartFrames(int milliseconds);
  // Stops, and writes the white share of `area` (screen coordinates) for each frame from
  // the one in which the area first changed, the window's opening.
  void ReportWhite(const std::string& name, const RECT& area);

 private:
  struct Frame {
    int atMs;
    cairo_surface_t* image;
  };

  void TakeFrames(int milliseconds);
  void StopFrames();
  void Append(const std::string& list, const std::string& line);

  std::string folder_;
  std::string mode_;
  std::thread taker_;
  std::atomic<bool> stop_{false};
  std::mutex framesMutex_;
  std::vector<Frame> frames_;
};

}  // namespace gallery
