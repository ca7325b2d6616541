#pragma once
// The export of one plan run into a folder the user chose: a folder named after the
// plan, holding the run's checkpoint list as a workbook (with the run's exception remark
// under the title) and, in "ExceptionPicture", the run's pictures as the server has them
// now. Runs on the export's worker thread; touches no control. The pictures are fetched
// within one limit for the whole export, so that a picture server that stops sending or
// trickles cannot keep the busy window up for good.
#include <chrono>
#include <list>
#include <string>

#include "app/records/PlanRunRow.h"

class PlanRunExport {
 public:
  enum class Outcome { Written, PicturesMissing, PartsUnread, Failed };

  // The whole export, its requests to the patrol server included, ends within this:
  // well below the busy window's own limit of three minutes.
  static constexpr std::chrono::milliseconds kExportLimit{60000};
  // Of which the pictures may take this much.
  static constexpr std::chrono::milliseconds kPictureLimit{50000};

  PlanRunExport(int planId, std::string planName, std::string runKey, std::list<PlanRunRow> rows,
                std::chrono::milliseconds pictureLimit = kPictureLimit);

  // The folder the export writes into (GBK): the plan's name as a file name inside the
  // chosen one.
  std::string PlanFolder(const std::string& folder) const;
  // Failed when the workbook was not written; PartsUnread when it was but the run's
  // remark could not be read (the workbook says so in its place); PicturesMissing when
  // the picture list could not be read or a picture it listed could not be fetched (the
  // others are still fetched while time is left).
  Outcome Run(const std::string& folder) const;

 private:
  // False when a listed picture is missing from the folder afterwards.
  bool FetchPictures(const std::string& planFolder, const std::string& timeKey) const;

  int m_nPlanId;
  std::string m_strPlanName;
  std::string m_strRunKey;
  std::list<PlanRunRow> m_rows;
  std::chrono::milliseconds m_pictureLimit;
};
