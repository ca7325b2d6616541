/*
 * Loads the identity icon through a WindowWorker: the constructor starts a job that runs Fetch,
 * which downloads only a missing file and then test-decodes it, and Finished passes the outcome to
 * the frame as kReadyMessage.
 */
#include "app/frame/IdentityIconLoader.h"

#include <utility>

#include "CommonTools/text/Conversions.h"
#include "platform/gdiplus/GdiPlus.h"

namespace {

// Decoding refuses a picture over the pixel budget from its header's dimensions.
bool Decodes(const std::wstring& file) {
  Gdiplus::Bitmap picture(file.c_str());
  return picture.GetLastStatus() == Gdiplus::Ok && picture.GetWidth() > 0 && picture.GetHeight() > 0;
}

}  // namespace

IdentityIconLoader::IdentityIconLoader(HWND frame, std::string url, std::wstring file)
    : m_frame(frame), m_file(std::move(file)) {
  // The job captures copies of url and file, not this, so Fetch reads no member while it runs off
  // the frame's thread.
  m_worker.Start(
      frame, [url = std::move(url), file = m_file] { return Fetch(url, file); },
      [this](bool ready) { Finished(ready); });
}

bool IdentityIconLoader::Fetch(const std::string& url, const std::wstring& file) {
  if (::PathFileExistsW(file.c_str()) == FALSE) {
    const std::wstring wideUrl = CommonTools::string_to_wstring(url);
    if (FAILED(::URLDownloadToFileW(nullptr, wideUrl.c_str(), file.c_str(), 0, nullptr))) return false;
  }
  if (Decodes(file)) return true;
  ::DeleteFileW(file.c_str());
  return false;
}

void IdentityIconLoader::Finished(bool ready) {
  ::SendMessageW(m_frame, kReadyMessage, ready ? 1 : 0, 0);
}
