#include "app/records/PlanRunExport.h"

#include <algorithm>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/files/FileNameCheck.h"
#include "CommonTools/files/Files.h"
#include "CommonTools/net/HttpDownload.h"
#include "CommonTools/log/Log.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "app/records/ExcelReportWriter.h"
#include "app/records/FileNames.h"
#include "app/records/PathExists.h"
#include "app/records/PictureNames.h"
#include "app/records/RunKey.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalLog.h"
#include "platform/base/net/RequestBudget.h"

namespace {

// Makes the folder unless it is there already; false when it is still missing.
bool EnsureFolder(const std::string& folder) {
  const CStringW path = CommonTools::string_to_cstring(folder);
  if (PathExists(path, true)) return true;
  return ::CreateDirectoryW(path, nullptr) != FALSE;
}

}  // namespace

PlanRunExport::PlanRunExport(int planId, std::string planName, std::string runKey, std::list<PlanRunRow> rows,
                             std::chrono::milliseconds pictureLimit)
    : m_nPlanId(planId),
      m_strPlanName(std::move(planName)),
      m_strRunKey(std::move(runKey)),
      m_rows(std::move(rows)),
      m_pictureLimit(pictureLimit) {}

std::string PlanRunExport::PlanFolder(const std::string& folder) const {
  return CommonTools::join_path(folder, PlanFileName(m_strPlanName));
}

PlanRunExport::Outcome PlanRunExport::Run(const std::string& folder) const {
  const platform::net::RequestBudget exportRequests(kExportLimit);
  const std::string planFolder = PlanFolder(folder);
  if (!EnsureFolder(planFolder)) return Outcome::Failed;
  std::string run = m_strRunKey;
  std::replace(run.begin(), run.end(), '/', ' ');
  const std::string title1 = m_strPlanName + "_" + run;
  const std::string timeKey = TimeKeyFromRunKey(m_strRunKey);
  // A remark that could not be read is no run without one: the workbook says so.
  DalResult<ExceptionRecordInfo> record = DAL_PatrolServer().DAL_ExceptionRecord_Get(m_nPlanId, timeKey);
  const bool remarkRead = record.Ok();
  const std::string remark = remarkRead ? record.Value().strRemark : std::string("(读取失败)");
  ExcelReportWriter writer(planFolder);
  g_log.Write(3, "1\n");
  const std::string workbook = writer.WritePlanRunRecords(title1, m_rows, "异常说明:" + remark);
  // A run key that gives no time key names no pictures of its own.
  const bool pictures = timeKey.empty() || FetchPictures(planFolder, timeKey);
  if (workbook.empty()) return Outcome::Failed;
  if (!remarkRead) return Outcome::PartsUnread;
  return pictures ? Outcome::Written : Outcome::PicturesMissing;
}

bool PlanRunExport::FetchPictures(const std::string& planFolder, const std::string& timeKey) const {
  const auto deadline = std::chrono::steady_clock::now() + platform::net::RequestBudget::Clamp(m_pictureLimit);
  const std::string pictureFolder = planFolder + "\\ExceptionPicture";
  if (PathExists(CommonTools::string_to_cstring(pictureFolder), true)) {
    CommonTools::delete_folder(CommonTools::string_to_cstring(pictureFolder),
                               CommonTools::string_to_cstring(planFolder));
    ::Sleep(100);
  }
  if (::CreateDirectoryW(CommonTools::string_to_cstring(pictureFolder), nullptr) == FALSE) return false;
  const std::string base = global_singleton::get_const_instance().m_strServerAddr.Get() + "ResPic/" +
                           std::to_string(m_nPlanId) + "/" + CommonTools::query_value(timeKey) + "/";
  bool complete = true;
  // A name the server lists is never trusted as a path component, nor let overwrite
  // another picture's file.
  DalResult<PictureNames::Names> listed = PictureNames::Read(DAL_PatrolServer().DAL_UploadPic_GetNames(m_nPlanId, timeKey));
  if (!listed.Ok()) return false;
  for (const std::string& name : listed.TakeValue()) {
    // Encoded as a path segment: "#", "%" or a blank in a name would ask for another file.
    const std::string url = base + CommonTools::query_value(name);
    if (http_download(url.c_str(), (pictureFolder + "\\" + name).c_str(), deadline) != 0) complete = false;
  }
  return complete;
}
