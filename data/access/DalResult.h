#pragma once
// What a patrol-server read found, or why it found nothing: every read returns one. An
// empty container that is Ok is a server with no records; after a failure the records are
// none (or those read before a broken record), and Failure says which failure it was, so
// that a page can name it instead of showing an empty list.
#include <string>
#include <utility>

enum class DalFailure {
  None,
  Connection,  // no whole answer: refused, TLS refused, cut off, silent, larger than allowed
  Deadline,    // the exchange outlasted its deadline
  HttpError,   // the server answered with an HTTP error status (an error page)
  Refused,     // the server answered "-1"
  Unreadable,  // the reply was not JSON, or a record in it had the wrong shape
};

template <class Records>
class DalResult {
 public:
  static DalResult Found(Records records) { return DalResult(std::move(records), DalFailure::None, std::string()); }
  // A reply whose reading broke keeps the records read before the break.
  static DalResult Failed(DalFailure why, std::string detail, Records readBefore = Records()) {
    return DalResult(std::move(readBefore), why, std::move(detail));
  }

  bool Ok() const { return m_failure == DalFailure::None; }
  DalFailure Failure() const { return m_failure; }
  // The transport's or the parser's account of a failure; empty on success.
  const std::string& Detail() const { return m_detail; }
  // The records found; after a failure, none but those read before a broken record.
  const Records& Value() const { return m_records; }
  Records TakeValue() { return std::move(m_records); }

 private:
  DalResult(Records records, DalFailure failure, std::string detail)
      : m_records(std::move(records)), m_failure(failure), m_detail(std::move(detail)) {}

  Records m_records;
  DalFailure m_failure;
  std::string m_detail;
};
