/*
 * Asks the server at the session's configured address for the readers' port with a GET, strips any
 * JSON quotes from the reply and converts it to an int. A failed request is logged and gives -1,
 * and an empty reply gives the default port.
 */
#include "data/access/CloudServerPort.h"

#include <string>

#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"

namespace {

constexpr int kDefaultPort = 9468;

// The server sends the port as a JSON string or as a bare number.
std::string Unquote(const std::string& reply) {
  // For the reply "9468" in quotes, first is 0 and last is 5, giving substr(1, 4) = 9468; with a
  // single quote everything after it is kept, and with none the reply passes through as it is.
  const std::size_t first = reply.find('"');
  if (first == std::string::npos) return reply;
  const std::size_t last = reply.rfind('"');
  if (last == first) return reply.substr(first + 1);
  return reply.substr(first + 1, last - first - 1);
}

}  // namespace

int DAL_Cloud_GetServerPort() {
  const std::string url = global_singleton::get_const_instance().m_strServerAddr.Get() + "api/Cloud/GetServerPort";
  std::string reply;
  if (dal::Request(url, std::string(), dal::Verb::Get, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::AsyncRead, "DAL_Cloud_GetServerPort", reply);
    return -1;
  }
  if (reply.empty()) return kDefaultPort;
  return dal::ReplyToInt(Unquote(reply));
}
