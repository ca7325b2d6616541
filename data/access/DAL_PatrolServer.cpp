/*
 * Transport helpers of DAL_PatrolServer. Every request is the stored base address plus a path. The
 * GET helpers pass a reply size cap chosen by the path, and every failure writes one log line
 * before returning. Write and Remove build on Post; Write also files the audit entry through a
 * second object.
 */
#include "data/access/DAL_PatrolServer.h"

#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/JsonBody.h"

DAL_PatrolServer::DAL_PatrolServer()
    : m_strServerAddr(global_singleton::get_const_instance().m_strServerAddr.Get()) {}

bool DAL_PatrolServer::Get(const std::string& path, DalLogStyle style, const char* name,
                           std::string& reply) const {
  return Ask(path, style, name, reply) == 0;
}

int DAL_PatrolServer::Ask(const std::string& path, DalLogStyle style, const char* name, std::string& reply) const {
  // The cap is looked up from the path, query included, before the base address is prefixed.
  const int code = dal::Request(m_strServerAddr + path, std::string(), dal::Verb::Get, reply, dal::ReplyCap(path));
  if (code != 0) DalLog::OperationFailed(style, name, reply);
  return code;
}

CommonTools::HttpReply DAL_PatrolServer::Exchange(const std::string& path, DalLogStyle style, const char* name) const {
  CommonTools::HttpReply reply =
      dal::Exchange(m_strServerAddr + path, std::string(), dal::Verb::Get, dal::ReplyCap(path));
  if (reply.failure.Failed()) DalLog::OperationFailed(style, name, reply.failure.Detail());
  return reply;
}

CommonTools::HttpReply DAL_PatrolServer::Post(const std::string& path, const JsonBody& body, DalLogStyle style,
                                              const char* name) const {
  // Unlike the GETs, POSTs carry no reply cap.
  CommonTools::HttpReply reply = dal::Exchange(m_strServerAddr + path, body.Write(), dal::Verb::Post);
  if (reply.failure.Failed()) DalLog::OperationFailed(style, name, reply.failure.Detail());
  return reply;
}

DalResult<int> DAL_PatrolServer::Write(const std::string& path, const JsonBody& body, DalLogStyle style,
                                       const char* name, const std::string& auditEvent) const {
  CommonTools::HttpReply reply = Post(path, body, style, name);
  if (reply.failure.Failed()) return DalResult<int>::Failed(std::move(reply.failure));
  // The audit entry is filed only after a successful post, through a fresh object that copies the
  // current session address. Its own result is not looked at, so a failed audit still leaves the
  // write successful.
  if (!auditEvent.empty()) DAL_PatrolServer().DAL_SystemLog_Add(auditEvent);
  return DalResult<int>::Found(dal::ReplyToInt(reply.body));
}

DalResult<int> DAL_PatrolServer::Remove(const std::string& path, const JsonBody& body, DalLogStyle style,
                                        const char* name) const {
  CommonTools::HttpReply reply = Post(path, body, style, name);
  if (reply.failure.Failed()) return DalResult<int>::Failed(std::move(reply.failure));
  // The reply body is not read; any successful post counts as 1.
  return DalResult<int>::Found(1);
}
