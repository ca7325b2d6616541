#pragma once
// The user's photo, downloaded and cut to its ellipse off the UI thread, so that a slow
// server or a large picture never holds up the frame: the frame is sent kReadyMessage on
// its own thread when it is done, wParam 1 when the circle file was written and 0 when
// there is no photo. Destroying the loader waits for the download; a frame that is gone
// by then gets nothing, and nothing of the frame is touched off its thread.
#include <string>

#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

class UserPhotoLoader {
 public:
  static constexpr UINT kReadyMessage = WM_USER + 431;

  // Writes the circle picture cut from a photo; false when it could not.
  using CircleCut = bool (*)(const std::wstring& photo, const std::wstring& circle);

  // Downloads `url` into `photo` and cuts it into `circle` with `cut`.
  UserPhotoLoader(HWND frame, std::string url, std::wstring photo, std::wstring circle, CircleCut cut);
  UserPhotoLoader(const UserPhotoLoader&) = delete;
  UserPhotoLoader& operator=(const UserPhotoLoader&) = delete;

  const std::wstring& CircleFile() const { return m_circle; }

 private:
  static bool Fetch(const std::string& url, const std::wstring& photo, const std::wstring& circle, CircleCut cut);
  void Finished(bool ready);

  const HWND m_frame;
  const std::wstring m_circle;
  platform::WindowWorker m_worker{"user photo"};
};
