/*
 * Builds the visit report for the data-collection service and posts it. BuildVisitReport writes
 * one visit item as compact JSON, wraps it in a DataList array, and carries that whole text as the
 * string value of "EventData" in the outer body. SendLoginMegToBigDate stamps the item with the
 * current time digits, posts it, and turns the reply into a number.
 */
#include "data/services/DataCollection.h"

#include "CommonTools/log/Log.h"
#include "CommonTools/text/TextTime.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"
#include "data/exchange/JsonBody.h"
#include "data/services/SubSystemInfo.h"

namespace {

constexpr int kInfoLevel = 6;
const char kSysID[] = "E61";
const char kEventFlag[] = "M37_V01";

// The compact text without the line feed that ends it, for nesting in another value.
std::string WithoutLineFeed(std::string text) {
  // Only a single trailing line feed is removed, so the item can sit inside the array text without
  // a break.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string BuildVisitReport(const std::string& userID, const std::string& moduleID,
                             const std::string& visitTime, const std::string& visitEndTime,
                             const std::string& eventDigits) {
  const std::string item = WithoutLineFeed(JsonBody()
                                               .Text("EventID", std::string(kEventFlag) + "_" + eventDigits)
                                               .Text("UserID", userID)
                                               .Text("VisitModule", moduleID)
                                               .Text("VisitTime", visitTime)
                                               .Text("VisitEndTime", visitEndTime)
                                               .Text("SysID", kSysID)
                                               .Write());
  // With digits "123" the item's EventID is "M37_V01_123", and the text becomes
  // {"DataList":[{...}]} followed by its own line feed, which the outer writer then escapes as
  // part of the string.
  const std::string eventData = "{\"DataList\":[" + item + "]}\n";
  return JsonBody()
      .Text("SysID", kSysID)
      .Text("EventFlag", kEventFlag)
      .Text("EventData", eventData)
      .Write();
}

int SendLoginMegToBigDate(const std::string& userID, const std::string& moduleID,
                          const std::string& visitTime, const std::string& visitEndTime) {
  const std::string url = GetSubSystemInfo("850") + "api/v1/DataCol/DataDeliver";
  g_log.Write(kInfoLevel, "[大数据中心]:%s\n", CommonTools::now_text().c_str());
  const std::string body =
      BuildVisitReport(userID, moduleID, visitTime, visitEndTime, CommonTools::now_digits());
  std::string reply;
  // A non-zero result from Request means the report was not delivered; the reply text is logged
  // and -1 is returned, the same value a service answer of -1 gives.
  if (dal::Request(url, body, dal::Verb::Post, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::AsyncWrite, "SendLoginMegToBigDate", reply);
    return -1;
  }
  // A -1 read from the service's answer is logged as a failure too; any other number is handed
  // back unchanged.
  const int result = dal::ReplyToInt(reply);
  if (result == -1) DalLog::OperationFailed(DalLogStyle::AsyncWrite, "SendLoginMegToBigDate", reply);
  return result;
}
