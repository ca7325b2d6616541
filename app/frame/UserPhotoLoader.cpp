/*
 * Runs Fetch as a WindowWorker job, downloading the photo and cutting it with the given function,
 * and Finished reports the result to the frame as kReadyMessage.
 */
#include "app/frame/UserPhotoLoader.h"

#include <utility>

#include "CommonTools/text/Conversions.h"

UserPhotoLoader::UserPhotoLoader(HWND frame, std::string url, std::wstring photo, std::wstring circle, CircleCut cut)
    : m_frame(frame), m_circle(std::move(circle)) {
  m_worker.Start(
      frame,
      [url = std::move(url), photo = std::move(photo), circle = m_circle, cut] {
        return Fetch(url, photo, circle, cut);
      },
      [this](bool ready) { Finished(ready); });
}

bool UserPhotoLoader::Fetch(const std::string& url, const std::wstring& photo, const std::wstring& circle,
                            CircleCut cut) {
  const std::wstring wideUrl = CommonTools::string_to_wstring(url);
  // The cut runs only after a successful download; either step failing sends 0.
  return SUCCEEDED(::URLDownloadToFileW(nullptr, wideUrl.c_str(), photo.c_str(), 0, nullptr)) && cut(photo, circle);
}

void UserPhotoLoader::Finished(bool ready) {
  ::SendMessageW(m_frame, kReadyMessage, ready ? 1 : 0, 0);
}
