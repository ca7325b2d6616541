#pragma once
// What a patrol-server read or write found, or why it found nothing: every call returns one.
// An empty container that is Ok is a server with no records; after a failure the records
// are none (or those read before a broken record), and Failure says which failure it was,
// so that a page can name it instead of showing an empty list. Taking the value before
// asking Ok or Failure is reported (see UnlookedResult): that is how a failed read ends up
// as a figure.
#include <string>
#include <utility>

#include "CommonTools/net/RequestFailure.h"
#include "platform/base/core/UnlookedResult.h"

using DalFailure = CommonTools::FailureKind;

template <class Records>
class DalResult {
 public:
  static DalResult Found(Records records) { return DalResult(std::move(records), CommonTools::RequestFailure()); }
  // A reply whose reading broke keeps the records read before the break.
  static DalResult Failed(DalFailure why, std::string detail, Records readBefore = Records()) {
    return DalResult(std::move(readBefore), CommonTools::RequestFailure(why, std::move(detail)));
  }
  static DalResult Failed(CommonTools::RequestFailure failure, Records readBefore = Records()) {
    return DalResult(std::move(readBefore), std::move(failure));
  }
  // The job that was to produce it threw.
  static DalResult Thrown(std::string what) { return Failed(DalFailure::Fault, std::move(what)); }

  bool Ok() const {
    m_looked = true;
    return !m_failure.Failed();
  }
  const CommonTools::RequestFailure& Failure() const {
    m_looked = true;
    return m_failure;
  }
  // The transport's or the parser's account of a failure; empty on success.
  const std::string& Detail() const { return m_failure.Detail(); }
  // The records found; after a failure, none but those read before a broken record.
  const Records& Value() const {
    Check();
    return m_records;
  }
  Records TakeValue() {
    Check();
    return std::move(m_records);
  }

 private:
  DalResult(Records records, CommonTools::RequestFailure failure)
      : m_records(std::move(records)), m_failure(std::move(failure)) {}

  void Check() const {
    if (!m_looked) platform::UnlookedResult::Report("a DalResult's value was taken before its failure was looked at");
  }

  Records m_records;
  CommonTools::RequestFailure m_failure;
  mutable bool m_looked = false;
};
