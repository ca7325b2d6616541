/*
 * Uploads a local picture to the server's Upload.ashx handler as a multipart POST of one chunk,
 * and lists the names the server holds for a plan and time. Both build the query from the server
 * address, passing the time and file name through query_value; the list call uses kListNames as
 * its upload type. The upload runs through CurlRequest with a 4000 ms deadline, and the list runs
 * through dal::Exchange as a GET. Both report their outcome as a DalResult.
 */
#include "CommonTools/net/CurlRequest.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/text/TextTime.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"

namespace {

constexpr long kUploadTimeoutMs = 4000;
constexpr int kListNames = 32;

// libcurl refuses a URL with a blank in it; the server decodes "%20" back to the blank.
std::string EscapeBlanks(const std::string& url) {
  std::string escaped;
  // Sized for a URL without blanks; each blank grows the text by two bytes, so "a b" becomes the
  // five bytes "a%20b".
  escaped.reserve(url.size());
  for (const char c : url) {
    if (c == ' ') {
      escaped += "%20";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

DalResult<int> DAL_PatrolServer::DAL_UploadPic(std::string strLocalPath, int iPlanID, std::string strTime, int iUploadType,
                                    std::string strFileName) {
  const std::string url = m_strServerAddr + "Upload.ashx?UploadType=" + std::to_string(iUploadType) +
                          "&FileType=1&PlanID=" + std::to_string(iPlanID) + "&Time=" + CommonTools::query_value(strTime) +
                          "&FileName=" + CommonTools::query_value(strFileName);
  // The escaping covers the whole URL, server address included, after query_value has already run
  // on the time and file name.
  CurlRequest request(EscapeBlanks(url));
  request.SetMethod("POST");
  // Together with "chunks" set to "1", this sends the file whole, as chunk 0 of a single chunk.
  request.m_formFields["chunk"] = "0";
  request.m_formFields["chunks"] = "1";
  request.m_formFields["name"] = "";
  request.SetFilePart("file", strLocalPath);
  const CurlResult result = request.Perform(kUploadTimeoutMs);
  if (!result.ok) {
    DalLog::TextLine("[DAL_UploadPic]解析异常!\n");
    if (!result.failure.Failed()) return DalResult<int>::Failed(DalFailure::NoAnswer, result.text);
    return DalResult<int>::Failed(result.failure);
  }
  // The reply "-1" is the server's refusal; any other text is read as the integer result by
  // ReplyToInt.
  if (result.text == "-1") return DalResult<int>::Failed(DalFailure::Refused, "the reply refused the request");
  return DalResult<int>::Found(dal::ReplyToInt(result.text));
}

DalResult<std::vector<std::string>> DAL_PatrolServer::DAL_UploadPic_GetNames(int iPlanID, std::string strTime) {
  using Names = std::vector<std::string>;
  const std::string url = m_strServerAddr + "Upload.ashx?UploadType=" + std::to_string(kListNames) +
                          "&FileType=1&PlanID=" + std::to_string(iPlanID) + "&Time=" + CommonTools::query_value(strTime);
  CommonTools::HttpReply answer = dal::Exchange(url, std::string(), dal::Verb::Get);
  // A transport failure is passed through with its own kind and detail.
  if (answer.failure.Failed()) return DalResult<Names>::Failed(std::move(answer.failure));
  const std::string& reply = answer.body;
  // Checked before splitting, so an empty reply is an Ok, empty list of names.
  if (reply.empty()) return DalResult<Names>::Found(Names());
  // Names are separated by "&", so "a.jpg&b.jpg" gives the two names "a.jpg" and "b.jpg".
  return DalResult<Names>::Found(CommonTools::split(reply, "&"));
}
