#pragma once
// The identity's icon, downloaded when its file is missing and decoded off the UI thread,
// as the user's photo is: a slow server or a picture past the pixel budget never holds up
// the frame. The frame is sent kReadyMessage on its own thread when it is done, wParam 1
// when the icon file decodes and 0 when there is no icon to show (a file that does not
// decode is removed, so the next start asks for it again). Destroying the loader waits
// for the download; nothing of the frame is touched off its thread.
#include <string>

#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

class IdentityIconLoader {
 public:
  static constexpr UINT kReadyMessage = WM_USER + 432;

  // `file` is the icon's place in the picture folder; `url` where it is downloaded from
  // while the file is missing.
  IdentityIconLoader(HWND frame, std::string url, std::wstring file);
  IdentityIconLoader(const IdentityIconLoader&) = delete;
  IdentityIconLoader& operator=(const IdentityIconLoader&) = delete;

  const std::wstring& IconFile() const { return m_file; }

 private:
  static bool Fetch(const std::string& url, const std::wstring& file);
  void Finished(bool ready);

  const HWND m_frame;
  const std::wstring m_file;
  platform::WindowWorker m_worker{"identity icon"};
};
