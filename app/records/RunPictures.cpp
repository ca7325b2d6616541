#include "app/records/RunPictures.h"

#include <utility>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/files/FileNameCheck.h"
#include "CommonTools/files/Files.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "app/records/PathExists.h"
#include "app/records/PictureNames.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalLog.h"
#include "platform/base/net/UrlDownloadOfKind.h"

using platform::codepage::GbkToWide;
using platform::codepage::Policy;

namespace {

bool FolderExists(const std::wstring& folder) { return PathExists(CStringW(folder.c_str()), true); }

bool MakeFolder(const std::wstring& folder) { return ::CreateDirectoryW(folder.c_str(), nullptr) != FALSE; }

}  // namespace

RunPictures::RunPictures(int planId, std::string timeKey) : m_nPlanId(planId), m_strTimeKey(std::move(timeKey)) {
  m_resFolder = CommonTools::get_exe_dir() + L"\\res";
  m_planFolder = m_resFolder + L"\\" + std::to_wstring(planId);
  m_runFolder = m_planFolder + L"\\" + GbkToWide(m_strTimeKey, Policy::Replacement);
}

std::wstring RunPictures::LocalPath(const std::string& name) const {
  return m_runFolder + L"\\" + GbkToWide(name, Policy::Replacement);
}

bool RunPictures::PrepareFolders() const {
  if (!FolderExists(m_resFolder) && !MakeFolder(m_resFolder)) return false;
  if (!FolderExists(m_planFolder)) {
    if (!MakeFolder(m_planFolder)) return false;
    return FolderExists(m_runFolder) || MakeFolder(m_runFolder);
  }
  if (FolderExists(m_runFolder)) {
    CommonTools::delete_folder(CStringW(m_runFolder.c_str()), CStringW(m_planFolder.c_str()));
    ::Sleep(1000);
  }
  return MakeFolder(m_runFolder);
}

bool RunPictures::Fetch() {
  // A run without a proper time key has no folder of its own: the plan folder or one
  // beside it would be emptied instead.
  if (!CommonTools::accept_file_name(m_strTimeKey, "巡更时间")) return false;
  // Read before the local copies go: a list that could not be read leaves the pictures
  // shown so far where they are, and is no empty run.
  DalResult<PictureNames::Names> listed = PictureNames::Read(DAL_PatrolServer().DAL_UploadPic_GetNames(m_nPlanId, m_strTimeKey));
  m_listFailure = listed.Failure();
  if (!listed.Ok()) return true;
  if (!PrepareFolders()) return false;
  m_names.clear();
  // The time key and the names are path segments of the address: encoded, "#", "%", "&"
  // or a blank in a name reach the service as the name they are.
  const std::string base = global_singleton::get_const_instance().m_strServerAddr.Get() + "ResPic/" +
                           std::to_string(m_nPlanId) + "/" + CommonTools::query_value(m_strTimeKey) + "/";
  // A picture that did not come is no tile: its name alone would show as an empty one.
  for (const std::string& name : listed.TakeValue()) {
    const std::wstring url = GbkToWide(base + CommonTools::query_value(name), Policy::Replacement);
    if (FAILED(::URLDownloadToFileOfKindW(url.c_str(), LocalPath(name).c_str(), platform::net::DownloadKind::RunPicture))) {
      DalLog::InfoLine("下载图片失败，" + name + "\n");
      continue;
    }
    m_names.push_back(name);
  }
  return true;
}
