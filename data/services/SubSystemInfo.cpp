/*
 * Builds the base platform's sub-system address queries, sends each as one blocking GET, and reads
 * the address from the reply's XML by the position of a child element. GetSubSystemInfo picks the
 * outer or inner query by the session's network mode. All three queries go through Ask, so a
 * failed exchange and an unreadable reply both come back as empty text.
 */
#include "data/services/SubSystemInfo.h"

#include <tinyxml2.h>

#include "CommonTools/text/Md5Hex.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"

namespace {

const char kService[] = "Base/WS/Service_Basic.asmx";

std::string OuterQuery(const std::string& sysID) {
  return global_singleton::get_const_instance().m_strBaseAddr.Get() + kService +
         "/WS_G_GetSubSystemServerInfo" + "?sysID=" + CommonTools::query_value(sysID) + "&subjectID=";
}

// The inner query adds a secCode made from the id by md5_hex_reversed, ahead of the same id.
std::string InnerQuery(const std::string& sysID) {
  const std::string secCode = CommonTools::md5_hex_reversed(sysID);
  return global_singleton::get_const_instance().m_strBaseAddr.Get() + kService +
         "/WS_G_GetSubSystemInnerServerInfo" + "?secCode=" + secCode + "&sysID=" + CommonTools::query_value(sysID) +
         "&subjectID=";
}

// Every query logs its failure under the one name the callers know.
std::string Ask(const std::string& url, bool third) {
  std::string reply;
  // A nonzero result is a failed exchange: the reply text goes to the log and the caller gets
  // empty text.
  if (dal::Request(url, std::string(), dal::Verb::Get, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::AsyncRead, "GetSubSystemInfo", reply);
    return std::string();
  }
  return ParseSubSystemServerInfo(reply.c_str(), third);
}

}  // namespace

std::string GetSubSystemInfo(const std::string& sysID) {
  // Any value but 1 takes the inner query.
  if (global_singleton::get_const_instance().m_nOutSideSchool.Get() != 1) {
    return GetSubSystemInnerServerInfo(sysID);
  }
  return Ask(OuterQuery(sysID), false);
}

std::string GetSubSystemInnerServerInfo(const std::string& sysID) {
  return Ask(InnerQuery(sysID), false);
}

std::string GetSubSystemServerInfo(const std::string& sysID) { return Ask(OuterQuery(sysID), true); }

std::string ParseSubSystemServerInfo(const char* xml, bool third) {
  if (!xml) return std::string();
  tinyxml2::XMLDocument document;
  if (document.Parse(xml) != tinyxml2::XML_SUCCESS) return std::string();
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (!root) return std::string();
  // With wanted 4 the loop runs for numbers 1, 2 and 3, three moves from the first child to the
  // fourth; a root with only three children leaves element null and the result empty.
  const int wanted = third ? 3 : 4;
  const tinyxml2::XMLElement* element = root->FirstChildElement();
  for (int number = 1; element && number < wanted; ++number) {
    element = element->NextSiblingElement();
  }
  if (!element) return std::string();
  const tinyxml2::XMLNode* first = element->FirstChild();
  // Only a text node as the element's first child counts; an element or comment there gives empty
  // text.
  if (!first || !first->ToText()) return std::string();
  return first->Value();
}
