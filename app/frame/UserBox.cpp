/*
 * Fills the title bar's user box from the session singleton and starts its picture loaders. Show
 * works out the icon's path and fills the identity and user names. Only once the picture folder
 * exists or can be made does it create an IdentityIconLoader and a UserPhotoLoader. ShowIcon and
 * ShowPhoto later set a finished loader's file as its button's background. MakeCirclePhoto is
 * passed to the photo loader as its cut, so it runs in that loader's job rather than on the UI
 * thread.
 */
#include "app/frame/UserBox.h"

#include <cwctype>
#include <memory>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/files/FileNameCheck.h"
#include "CommonTools/session/global_singleton.h"
#include "app/frame/IdentityIconLoader.h"
#include "app/frame/UserPhotoLoader.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win32.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

// Identities above this number are the school's own ones that teachers (user type 11)
// are shown by name.
const int kLastPlatformIdentity = 20;
const int kTeacherUserType = 11;

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A file of that name is no folder to download into.
bool EnsureFolder(const std::wstring& folder) {
  // An existing folder is kept as it is; CreateDirectoryW makes only the last level, so this fails
  // when the program folder itself cannot be found.
  return IsFolder(folder) || ::CreateDirectoryW(folder.c_str(), nullptr) != FALSE;
}

void SetTextAndTip(SkinUI::CControlUI* control, const std::string& gbkText) {
  const std::wstring text = CommonTools::string_to_wstring(gbkText);
  control->SetText(text.c_str());
  control->SetToolTip(text.c_str());
}

// The icon's place in the folder; empty when the platform gives no icon or its address
// ends in no plain file name.
std::wstring IdentityIcon(const std::wstring& folder) {
  const std::string& url = global_singleton::get_const_instance().m_strIdentityIcon;
  if (url.empty()) return std::wstring();
  const std::wstring name = CommonTools::last_url_segment(CommonTools::string_to_wstring(url));
  // A name that accept_file_name rejects yields an empty path, which LoadIcon reads as no icon to
  // load.
  if (!CommonTools::accept_file_name(CommonTools::wstring_to_string(name), "身份图标")) return std::wstring();
  return folder + L"\\" + name;
}

std::unique_ptr<IdentityIconLoader> LoadIcon(HWND frame, const std::wstring& iconFile) {
  if (iconFile.empty()) return nullptr;
  return std::make_unique<IdentityIconLoader>(frame, global_singleton::get_const_instance().m_strIdentityIcon,
                                              iconFile);
}

std::unique_ptr<UserPhotoLoader> LoadPhoto(HWND frame, const std::wstring& folder) {
  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  // The user ID names both photo files, so an ID that fails the check loads no photo; ID 1001
  // gives folder\1001.png and folder\1001_Circle.png.
  if (!CommonTools::accept_file_name(user.strUserID, "用户ID")) return nullptr;
  if (user.strPhotoUrl.empty()) return nullptr;
  const std::wstring userID = CommonTools::string_to_wstring(user.strUserID);
  return std::make_unique<UserPhotoLoader>(frame, user.strPhotoUrl, folder + L"\\" + userID + L".png",
                                           folder + L"\\" + userID + L"_Circle.png", &UserBox::MakeCirclePhoto);
}

void ShowIdentityName(SkinUI::CWindowManagerUI& pm, const std::wstring& iconFile) {
  const global_singleton& session = global_singleton::get_const_instance();
  const size_t cut = platform::LastPathSeparator(iconFile);
  // Only the file name is parsed: ...\res\IC0021.png is cut after the last separator to
  // IC0021.png, giving 21.
  const int number = UserBox::IdentityNumber(cut == std::wstring::npos ? iconFile : iconFile.substr(cut + 1));
  // A teacher with identity 21 is named because 21 > 20; identity 20, or any non-teacher, is named
  // only for a preset code.
  const bool schoolIdentity = session.m_userInfo.Get().nUserType == kTeacherUserType && number > kLastPlatformIdentity;
  if (!schoolIdentity && !UserBox::IsPresetIdentityCode(session.m_strIdentityCode)) return;
  SkinUI::CControlUI* control = pm.FindControl(L"btn_userIdentityCode");
  if (control != nullptr) SetTextAndTip(control, session.m_strIdentityName);
}

bool PngEncoder(CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  // GDI+ reports the encoder count and the byte size of one block holding the ImageCodecInfo array
  // and the strings it points to, so the buffer is raw bytes of that size.
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0) return false;
  std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
  if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    // The PNG encoder is chosen by MIME type; without one no circle can be saved.
    if (encoders[i].MimeType != nullptr && wcscmp(encoders[i].MimeType, L"image/png") == 0) {
      *clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

UserBox::Loaders UserBox::Show(SkinUI::CWindowManagerUI& pm, HWND frame) {
  Loaders loaders;
  const std::wstring folder = PictureFolder();
  const std::wstring iconFile = IdentityIcon(folder);
  ShowIdentityName(pm, iconFile);
  SkinUI::CControlUI* name = pm.FindControl(L"btn_userName");
  if (name != nullptr) SetTextAndTip(name, global_singleton::get_const_instance().m_userInfo.Get().strUserName);
  // The pictures alone need the folder: without it the user is still named.
  if (!EnsureFolder(folder)) return loaders;
  loaders.icon = LoadIcon(frame, iconFile);
  loaders.photo = LoadPhoto(frame, folder);
  return loaders;
}

void UserBox::ShowIcon(SkinUI::CWindowManagerUI& pm, const IdentityIconLoader& loader) {
  SkinUI::CControlUI* control = pm.FindControl(L"btn_userIdentityCode");
  if (control != nullptr) control->SetBkImage(loader.IconFile().c_str());
}

void UserBox::ShowPhoto(SkinUI::CWindowManagerUI& pm, const UserPhotoLoader& loader) {
  SkinUI::CControlUI* control = pm.FindControl(L"btn_userPhoto");
  if (control != nullptr) control->SetBkImage(loader.CircleFile().c_str());
}

bool UserBox::MakeCirclePhoto(const std::wstring& source, const std::wstring& target) {
  Gdiplus::Bitmap picture(source.c_str());
  if (picture.GetLastStatus() != Gdiplus::Ok) return false;
  const INT width = static_cast<INT>(picture.GetWidth());
  const INT height = static_cast<INT>(picture.GetHeight());
  if (width <= 0 || height <= 0) return false;
  CLSID png = {};
  // The encoder is looked up before drawing, so a system without a PNG encoder costs no drawing
  // work.
  if (!PngEncoder(&png)) return false;
  Gdiplus::Bitmap circle(width, height, Gdiplus::PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&circle);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    // The brush tiles the photo from the origin at its own size, so the ellipse over the whole
    // bitmap shows it unscaled; pixels outside the ellipse are never drawn.
    Gdiplus::TextureBrush brush(&picture);
    graphics.FillEllipse(&brush, 0, 0, width, height);
  }
  return circle.Save(target.c_str(), &png, nullptr) == Gdiplus::Ok;
}

bool UserBox::IsPresetIdentityCode(const std::string& code) {
  static const char* const kPreset[] = {
      "IC0001", "IC0002", "IC0003", "IC0004", "IC0005", "IC0006", "IC0007", "IC0008",
      "IC0009", "IC0010", "IC0011", "IC0012", "IC0013", "IC0014", "IC0015", "IC0016",
      "IC0017", "IC0101", "IC0102", "IC0103", "IC0104", "IC0105", "IC0106",
  };
  for (const char* preset : kPreset) {
    // An exact, case-sensitive match: ic0001 or IC0018 is not preset.
    if (code == preset) return true;
  }
  return false;
}

int UserBox::IdentityNumber(const std::wstring& iconFileName) {
  // At most four characters after the first two are read, so the number never exceeds 9999:
  // IC0021.png reads 0021 and gives 21, IC12a.png gives 12, ICX1.png and IC give 0.
  const std::wstring digits = iconFileName.size() > 2 ? iconFileName.substr(2, 4) : std::wstring();
  int number = 0;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') break;
    number = number * 10 + (c - L'0');
  }
  return number;
}

std::wstring UserBox::PictureFolder() { return CommonTools::get_exe_dir() + L"\\res"; }
