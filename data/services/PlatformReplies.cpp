/*
 * Reads the base platform's replies. Most go through OpenEnvelope, which parses the text, requires
 * StatusCode 200 and a non-empty Data array, and logs every refusal. ReadAll then reads each Data
 * element into a local list and splices it onto the caller's list only when all of them read,
 * while ReadFirstText takes one field of the first element. ParseUsersAuthority reads a different
 * shape, "error" plus data.result, and IsEmptyEnvelope recognises the 200-with-empty-Data answer
 * that OpenEnvelope refuses.
 */
#include "data/services/PlatformReplies.h"

#include <json/json.h>

#include "CommonTools/log/LoggedText.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"
#include "data/parsers/JsonFields.h"

namespace {

constexpr int kStatusOk = 200;
const char kSuperUserCode[] = "IC0001";

// A reply or value the reader could not use; the text is the reader's or the library's.
void LogRefused(const char* name, const std::string& text) {
  DalLog::TextLine(std::string("[") + name + "]出错，错误信息为:" + text + "\n");
}

// The platform answered, but not with data; `trouble` says how, ahead of its code.
void LogStatus(const char* name, const char* trouble, int status, const std::string& message) {
  DalLog::TextLine(std::string("[") + name + "]" + trouble + "错误码为:" + std::to_string(status) +
                   "\n错误信息:" + CommonTools::logged_text(message) + "\n");
}

// The envelope's Data when the reply is acceptable (Read); otherwise logs under `name`
// and says why not. Data that is not an array is no data; a StatusCode or Msg of another
// type breaks the envelope.
dal::ParseEnd OpenEnvelope(const char* pData, const char* name, Json::Value& data) {
  Json::Value root;
  std::string errors;
  // For a null pData, errors is still empty, so the logged line carries no parser text.
  if (!pData || !dal::ParseReply(pData, root, errors)) {
    LogRefused(name, errors);
    return dal::ParseEnd::NotJson;
  }
  try {
    // Msg is read before the status is checked, so a Msg of the wrong type makes even a 200 reply
    // Broken.
    const int status = dal::ReadInt(root, "StatusCode");
    const std::string message = dal::ReadText(root, "Msg");
    if (status != kStatusOk) {
      LogStatus(name, "出错，", status, message);
      return dal::ParseEnd::Refused;
    }
    const Json::Value& found = root["Data"];
    // A missing Data is null and not an array, so it is refused exactly like an empty array;
    // IsEmptyEnvelope is the function that tells the two apart.
    if (!found.isArray() || found.empty()) {
      LogStatus(name, "出错,请求数据返回为空，", status, message);
      return dal::ParseEnd::Refused;
    }
    // Copied out because root goes away when this function returns.
    data = found;
    return dal::ParseEnd::Read;
  } catch (const Json::Exception& e) {
    LogRefused(name, e.what());
    return dal::ParseEnd::Broken;
  }
}

IdentityInfo ReadIdentity(const Json::Value& element) {
  IdentityInfo identity;
  identity.IdentityCode = dal::ReadText(element, "IdentityCode");
  identity.IdentityName = dal::ReadText(element, "IdentityName");
  identity.IconUrl = dal::ReadText(element, "IconUrl");
  // Any non-zero IsPreset counts as true.
  identity.IsPreset = dal::ReadInt(element, "IsPreset") != 0;
  return identity;
}

ModuleUserInfo ReadModuleUser(const Json::Value& element) {
  ModuleUserInfo user;
  user.UserID = dal::ReadText(element, "UserID");
  user.UserName = dal::ReadText(element, "UserName");
  user.Gender = dal::ReadText(element, "Gender");
  user.PhotoPath = dal::ReadText(element, "PhotoPath");
  user.UserType = dal::ReadInt(element, "UserType");
  const Json::Value& codes = element["IdentityCode"];
  for (Json::ArrayIndex i = 0; i < codes.size(); ++i) {
    // A code that is an object or an array throws, and ReadAll then turns the whole reply Broken.
    user.IdentityCode.push_back(codes[i].asString());
    // The match is exact and case-sensitive: "ic0001" does not count. Once the flag is set, later
    // codes leave it at 1.
    if (user.IdentityCode.back() == kSuperUserCode) user.IsSuperUser = 1;
  }
  return user;
}

// Reads every Data element with `read`; the list changes only when all of them read.
template <typename Record, typename Reader>
dal::ParseEnd ReadAll(const char* pData, const char* name, std::list<Record>& out, Reader read) {
  Json::Value data;
  const dal::ParseEnd opened = OpenEnvelope(pData, name, data);
  if (opened != dal::ParseEnd::Read) return opened;
  std::list<Record> records;
  try {
    for (Json::ArrayIndex i = 0; i < data.size(); ++i) records.push_back(read(data[i]));
  } catch (const Json::Exception& e) {
    LogRefused(name, e.what());
    return dal::ParseEnd::Broken;
  }
  // splice moves the nodes without copying them, and the caller's existing elements stay in front.
  out.splice(out.end(), records);
  return dal::ParseEnd::Read;
}

std::string ReadFirstText(const char* pData, const char* name, const char* key) {
  Json::Value data;
  if (OpenEnvelope(pData, name, data) != dal::ParseEnd::Read) return std::string();
  try {
    // data[0] exists because OpenEnvelope refuses an empty Data. A field of the wrong type is
    // logged and gives an empty text, the same result a refused reply gives.
    return dal::ReadText(data[0], key);
  } catch (const Json::Exception& e) {
    LogRefused(name, e.what());
    return std::string();
  }
}

}  // namespace

bool ParseUsersAuthority(const char* pData) {
  Json::Value root;
  std::string errors;
  if (!pData || !dal::ParseReply(pData, root, errors)) {
    LogRefused("ParseUsersAuthority", errors);
    // Every path except a clean "0" answer returns true, keeping the session alive.
    return true;
  }
  try {
    const std::string error = dal::ReadText(root, "error");
    // Only the text "0" counts. A missing result is null, and asBool on null gives false; a result
    // held as a string throws and lands in the catch, which returns true.
    if (error == "0") return root["data"]["result"].asBool();
    DalLog::TextLine("[ParseUsersAuthority]出错，错误码为:" + std::to_string(dal::ReplyToInt(error)) +
                     "\n");
    return true;
  } catch (const Json::Exception& e) {
    LogRefused("ParseUsersAuthority", e.what());
    return true;
  }
}

dal::ParseEnd ParseResponseIdentityCode(const char* pData, std::list<IdentityInfo>& listIdentity) {
  return ReadAll(pData, "ParseResponseIdentityCode", listIdentity, ReadIdentity);
}

dal::ParseEnd ParseResponseIdentityByCode(const char* pData, std::list<IdentityInfo>& listIdentity) {
  return ReadAll(pData, "ParseResponseIdentityByCode", listIdentity, ReadIdentity);
}

dal::ParseEnd ParseGetUserByModuleID(const char* pData, std::list<ModuleUserInfo>& listUser) {
  return ReadAll(pData, "ParseGetUserByModuleID", listUser, ReadModuleUser);
}

bool IsEmptyEnvelope(const char* pData) {
  Json::Value root;
  std::string errors;
  // Text that cannot be parsed, or that is not an object, gives false without a log line; the
  // status must be an integer exactly 200.
  if (pData == nullptr || !dal::ParseReply(pData, root, errors) || !root.isObject()) return false;
  const Json::Value& status = root["StatusCode"];
  const Json::Value& data = root["Data"];
  return status.isInt() && status.asInt() == kStatusOk && data.isArray() && data.empty();
}

std::string ParseGetUserContact(const char* pData) {
  return ReadFirstText(pData, "ParseGetUserContact", "Telephone");
}

std::string ParseGetUserName(const char* pData) {
  return ReadFirstText(pData, "ParseGetUserName", "UserName");
}
