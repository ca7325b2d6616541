#pragma once
// What went wrong with one request, from the transport up to the page that tells the user:
// a kind a page can name, and a detail for the log. Pages and layers tell failures apart
// by the kind, never by the detail's text.
#include <string>
#include <utility>

namespace CommonTools {

enum class FailureKind {
  None,
  NoAnswer,     // no whole answer: refused, cut off, silent, larger than allowed
  Deadline,     // the exchange outlasted its deadline
  Certificate,  // the server's certificate is not trusted (or names another host)
  HttpStatus,   // the server answered with an error status, and its body did not read
  Unreadable,   // the reply is not what the call reads
  Refused,      // the server answered "-1"
  Fault,        // our side failed: the request could not be made, or the job threw
};

class RequestFailure {
 public:
  // No failure.
  RequestFailure() = default;
  RequestFailure(FailureKind kind, std::string detail) : m_kind(kind), m_detail(std::move(detail)) {}
  // An error status; the body is kept, as a call may read it as its answer.
  static RequestFailure Status(int status, std::string body) {
    RequestFailure failure(FailureKind::HttpStatus, "http status " + std::to_string(status) + "\n");
    failure.m_status = status;
    failure.m_body = std::move(body);
    return failure;
  }

  // A job that was to bring the outcome back threw: a worker hands this on, so that a write
  // whose job threw is never taken as done.
  static RequestFailure Thrown(std::string what) { return RequestFailure(FailureKind::Fault, std::move(what)); }

  bool Failed() const { return m_kind != FailureKind::None; }
  FailureKind Kind() const { return m_kind; }
  // The HTTP status of an HttpStatus failure, else 0.
  int Status() const { return m_status; }
  // The body that came with an error status (GBK), else empty.
  const std::string& Body() const { return m_body; }
  const std::string& Detail() const { return m_detail; }

 private:
  FailureKind m_kind = FailureKind::None;
  int m_status = 0;
  std::string m_body;
  std::string m_detail;
};

}  // namespace CommonTools
