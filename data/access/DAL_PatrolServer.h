#pragma once
// The patrol server's data access. An object holds the server's base URL, copied from the
// session object when it is made, and every operation runs its exchanges synchronously on
// the caller's thread. Failures come back as results and one log line; nothing here throws
// for a server or JSON fault. Every read and write returns a DalResult: its records (a
// write's: the reply read as an integer), or which failure left it without them.
//
// Requests: URL = base + path + "?" key "=" value "&" ..., concatenated as they stand; a
// POST body is the compact JSON of JsonBody. Any transport code but 0 is a failure, the
// reply "-1" included. Adds and updates return the reply read as an integer, deletes 1.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "data/records/AuthorityInfo.h"
#include "data/exchange/DalResult.h"
#include "data/exchange/DalLog.h"
#include "data/records/DeviceRecordInfo.h"
#include "data/records/ExceptionRecordInfo.h"
#include "data/records/FingerprintInfo.h"
#include "data/records/InspectDeviceInfo.h"
#include "data/records/InspectPlanInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "data/records/InspectRecordGroup.h"
#include "data/records/InspectRecordInfo.h"
#include "data/records/InspectRouteDeviceInfo.h"
#include "data/records/InspectRouteInfo.h"
#include "data/records/PassRateInfo.h"
#include "data/records/PeopleInfo.h"
#include "data/records/RecordAreaInfo.h"
#include "data/records/SystemLogInfo.h"
#include "data/parsers/ParseEnd.h"
#include "CommonTools/net/HttpReply.h"

class JsonBody;
struct StartupCacheSet;

class DAL_PatrolServer {
 public:
  // Copies the patrol server's base URL (ending in "/") from the session object.
  DAL_PatrolServer();

  // Audit log. The entry names the logged-in user, this PC's IPv4 address and the time now.
  DalResult<int> DAL_SystemLog_Add(std::string strEvent);
  DalResult<std::list<SystemLogInfo>> DAL_SystemLog_Get();

  // Checkpoints. Adds and updates are audited.
  // Here and in the readers, routes and plans below, `loading` is the set the start-up
  // is filling, where given: the names a reply lacks are taken from it instead of from
  // the caches in use, which it is about to replace and which may still be empty.
  DalResult<std::list<InspectPosDeviceInfo>> DAL_InspectPosDevice_Get(const StartupCacheSet* loading = nullptr);
  // Floor -> that floor's checkpoints in reply order.
  DalResult<std::map<int, std::list<InspectPosDeviceInfo>>> DAL_InspectPosDevice_GetByAreaID(int iAreaID);
  DalResult<int> DAL_InspectPosDevice_Add(std::string strName, int iAreaID, int ifloor, std::string strCameraID,
                               std::string strCode, std::string strCamName, std::string strCamIp,
                               std::string strCamAccount, std::string strCamPassword, int CamPort,
                               int CamBrand, std::string strReserve);
  DalResult<int> DAL_InspectPosDevice_Update(int iID, std::string strName, int iAreaID, int ifloor,
                                  std::string strCameraID, std::string strCode, std::string strCamName,
                                  std::string strCamIp, std::string strCamAccount,
                                  std::string strCamPassword, int CamPort, int CamBrand,
                                  std::string strReserve);
  DalResult<int> DAL_InspectPosDevice_Delete(int iID);

  // Patrol people. Adds and updates are audited.
  DalResult<std::list<PeopleInfo>> DAL_People_Get();
  DalResult<PeopleInfo> DAL_People_GetByID(int iID);
  DalResult<int> DAL_People_Add(std::string strName, std::string UserID, int iIdentity, int iGroup,
                     std::string strTelephone, std::string strReserve);
  DalResult<int> DAL_People_Update(int iID, std::string strName, std::string UserID, int iIdentity, int iGroup,
                        std::string strTelephone, std::string strReserve);
  DalResult<int> DAL_People_Delete(std::string strID);

  // Readers, each listed with its fingerprints (one request per reader once the list is
  // read; a reader whose fingerprints cannot be read is listed without them, as before).
  // Adds and updates are audited.
  DalResult<std::list<InspectDeviceInfo>> DAL_InspectDevice_Get(const StartupCacheSet* loading = nullptr);
  // strReserve travels twice, under "time" and "strReserve".
  DalResult<int> DAL_InspectDevice_Add(std::string strName, std::string strCode, std::string strReserve,
                            int iPeopleID, std::string strTelephone, int iVoiceStatus, int iVoice,
                            int iNotifyWay, int iFingerprintStatus, int ServerType,
                            std::string Serveraddr);
  DalResult<int> DAL_InspectDevice_Update(int iID, std::string strName, std::string strCode,
                               std::string strReserve, int iPeopleID, std::string strTelephone,
                               int iVoiceStatus, int iVoice, int iNotifyWay, int iFingerprintStatus,
                               int ServerType, std::string Serveraddr);
  DalResult<int> DAL_InspectDevice_Delete(int iID);

  // Fingerprints of one reader (the argument is the reader's id).
  DalResult<std::list<FingerprintInfo>> DAL_Fingerprint_GetByPeopleID(int iDeviceID,
                                                                      const StartupCacheSet* loading = nullptr);
  DalResult<int> DAL_Fingerprint_Add(int iDeviceID, int iPeopleID, std::string strCode);
  DalResult<int> DAL_Fingerprint_Delete(int iID);

  // Device records. An accepted upload is sent on as a patrol record with its twelve-digit
  // reader time rewritten to "20YY-MM-DD&hh:mm:ss".
  DalResult<std::list<DeviceRecordInfo>> DAL_DeviceRecord_Get();
  DalResult<int> DAL_DeviceRecord_Add(int iType, std::string strDeviceCode, std::string strPeopleCode,
                           std::string strInspectPositionDeviceCode, std::string strTime,
                           std::string strReserve);
  DalResult<int> DAL_Record_Add(int iType, std::string strDeviceCode, std::string strPeopleCode,
                     std::string strInspectPositionDeviceCode, std::string strTime,
                     std::string strReserve);

  // Exception records: one remark per plan run.
  DalResult<ExceptionRecordInfo> DAL_ExceptionRecord_Get(int iPlanID, std::string strTime);
  DalResult<int> DAL_ExceptionRecord_Add(int iPlanID, std::string strTime, std::string strRemark);
  DalResult<int> DAL_ExceptionRecord_Update(int iID, int iPlanID, std::string strTime, std::string strRemark);

  // Pictures of a plan run. Upload type 1 stores the file, 16 deletes the named picture.
  DalResult<int> DAL_UploadPic(std::string strLocalPath, int iPlanID, std::string strTime, int iUploadType,
                    std::string strFileName);
  DalResult<std::vector<std::string>> DAL_UploadPic_GetNames(int iPlanID, std::string strTime);

  // User rights, by user id; the first record of an id wins.
  DalResult<std::map<std::string, AuthorityInfo>> Authority_Get();
  // Ok with an empty user ID when the server answered that there is none; a reply that is
  // JSON but no record is Unreadable.
  DalResult<AuthorityInfo> Authority_Get_ByID(std::string strId);
  DalResult<int> Authority_Add(std::string strUserID, std::string strUserName, std::string TypeAuthority,
                    std::string strModuleAuthority, std::string strReserve);
  // The server finds the record by strUserID.
  DalResult<int> Authority_Update(std::string strUserID, std::string strUserName, std::string TypeAuthority,
                       std::string strModuleAuthority, std::string strReserve);

  // Routes, each completed with its creator's name and its checkpoints grouped by building;
  // routes of types the user may not see are dropped. Adds and updates are audited.
  DalResult<std::list<InspectRouteInfo>> DAL_InspectRoute_Get(const StartupCacheSet* loading = nullptr);
  // The creator is the logged-in user; the reserve text is the time of creation.
  DalResult<int> DAL_InspectRoute_Add(std::string strName, int iType);
  // The caller passes the stored creator id and reserve text back unchanged.
  DalResult<int> DAL_InspectRoute_Update(int iID, std::string strName, int iType, std::string strAnnouncerID,
                              std::string strReserve);
  DalResult<int> DAL_InspectRoute_Delete(int iID);
  // The links of one route, in reply order.
  DalResult<std::list<InspectRouteDeviceInfo>> DAL_InspectRouteDevice_GetByID(int iRouteID);
  DalResult<int> DAL_InspectRouteDevice_Add(int iRouteID, int iDeviceID);
  // Removes every link of the route.
  DalResult<int> DAL_InspectRouteDevice_Delete(int iRouteID);

  // Plans, each completed with its people, its creator's name and its route's name; plans
  // of types the user may not see are dropped. Adds and updates are audited; every body
  // value is a JSON string.
  DalResult<std::list<InspectPlanInfo>> DAL_InspectPlan_Get(const StartupCacheSet* loading = nullptr);
  DalResult<int> DAL_InspectPlan_Add(std::string strName, int iRouteID, std::string strAnnouncerID, int iEquipmentID,
                          int iType, std::string strDate, std::string strTime, std::string strPeople,
                          std::string strWeek, std::string strRemark, std::string strReserve);
  DalResult<int> DAL_InspectPlan_Update(int iID, std::string strName, int iRouteID, std::string strAnnouncerID,
                             int iEquipmentID, int iType, std::string strDate, std::string strTime,
                             std::string strPeople, std::string strWeek, std::string strRemark,
                             std::string strReserve);
  DalResult<int> DAL_InspectPlan_Delete(int iID);
  // Non-zero when two plans of a shared person clash over the days given; 0 also when the
  // server cannot be asked.
  int DAL_InspectPlan_DateTest(std::string strSDate, std::string strEDate, std::string strWeek1,
                               std::string strWeek2);

  // Patrol records.
  // One record, named from the plan cache.
  DalResult<InspectRecordInfo> DAL_InspectRecord_GetByID(int iID);
  DalResult<std::list<PassRateInfo>> DAL_InspectRecord_GetPassRate(int iPlanID, std::string strDate, int iType);
  DalResult<std::list<InspectRecordInfo>> DAL_InspectRecord_GetForDownLoad(int iPlanID, std::string strDate,
                                                                           int iType);
  // Plan runs keyed "planId&date", each with its time windows.
  DalResult<std::map<std::string, InspectRecordGroup>> DAL_InspectRecord_GetByDate(std::string strStartDate,
                                                                                  std::string strEndDate);
  // The areas of one run; strTime is "YYYY-MM-DD/HH:MM-HH:MM".
  DalResult<std::list<RecordAreaInfo>> DAL_InspectRecord_GetByIDAndTime(int iPlanID, std::string strTime,
                                                                        int iType);
  // Every value goes out as a JSON string, the kind under "Type".
  DalResult<int> DAL_InspectRecord_Update(int iID, int iType, int iPlanID, int iPositionID, std::string strInspectPeopleID,
                               std::string strDate, std::string strTime, int iState, int iResult, int iAbnormal,
                               std::string strPhoto, std::string strSound, std::string strReserve);

 private:
  // True on transport code 0; otherwise the failure line is written.
  bool Get(const std::string& path, DalLogStyle style, const char* name, std::string& reply) const;
  // As Get, with the transport's code (DalExchange.h) in place of the flag.
  int Ask(const std::string& path, DalLogStyle style, const char* name, std::string& reply) const;
  // A query: the parser's reading of the reply into a fresh result, or the failure that
  // left it without one.
  template <class Result>
  DalResult<Result> Fetch(const std::string& path, DalLogStyle style, const char* name,
                          dal::ParseEnd (*parse)(const char*, Result&)) const {
    return FetchResult<Result>(path, style, name, parse);
  }
  // The same with any reading that returns how it ended.
  template <class Result, class Parse>
  DalResult<Result> FetchResult(const std::string& path, DalLogStyle style, const char* name, Parse&& parse) const {
    CommonTools::HttpReply reply = Exchange(path, style, name);
    if (reply.failure.Kind() == DalFailure::HttpStatus) return ReadErrorStatus<Result>(std::move(reply.failure), parse);
    if (reply.failure.Failed()) return DalResult<Result>::Failed(std::move(reply.failure));
    Result result;
    const dal::ParseEnd end = parse(reply.body.c_str(), result);
    return ReadResult(end, std::move(result));
  }
  // Some servers answer with an error status and the call's own reply (an empty "nothing
  // found", a verdict): such a body is read as the answer it is. One that does not read
  // leaves the server's error.
  template <class Result, class Parse>
  static DalResult<Result> ReadErrorStatus(CommonTools::RequestFailure failure, Parse&& parse) {
    Result result;
    const dal::ParseEnd end = parse(failure.Body().c_str(), result);
    if (end == dal::ParseEnd::NotJson || end == dal::ParseEnd::Broken) return DalResult<Result>::Failed(std::move(failure));
    return DalResult<Result>::Found(std::move(result));
  }
  // A GET of the patrol server; a failure's line is written.
  CommonTools::HttpReply Exchange(const std::string& path, DalLogStyle style, const char* name) const;
  // The records a parser just read, or why its reading failed.
  template <class Result>
  static DalResult<Result> ReadResult(dal::ParseEnd end, Result result) {
    switch (end) {
      case dal::ParseEnd::NotJson:
        return DalResult<Result>::Failed(DalFailure::Unreadable, "the reply is not JSON");
      case dal::ParseEnd::Broken:
        return DalResult<Result>::Failed(DalFailure::Unreadable, "a record has the wrong shape", std::move(result));
      case dal::ParseEnd::Refused:
        return DalResult<Result>::Failed(DalFailure::Refused, "the reply refused the request");
      default:
        return DalResult<Result>::Found(std::move(result));
    }
  }
  // A POST of the patrol server; a failure's line is written.
  CommonTools::HttpReply Post(const std::string& path, const JsonBody& body, DalLogStyle style,
                              const char* name) const;
  // An add or update: the reply read as an integer, or the failure. An audited one
  // (auditEvent not empty) writes its audit entry before the reply is read.
  DalResult<int> Write(const std::string& path, const JsonBody& body, DalLogStyle style, const char* name,
            const std::string& auditEvent) const;
  // A delete: 1, or the failure.
  DalResult<int> Remove(const std::string& path, const JsonBody& body, DalLogStyle style, const char* name) const;

  std::string m_strServerAddr;
};
