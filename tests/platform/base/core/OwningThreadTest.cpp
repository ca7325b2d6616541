// Code owned by one thread: a call from its owner passes, a call from any other thread is
// reported (in this Release build too), and the tests' own verdict fails the test that
// made it. Which thread owns it follows how it was bound: made here, rebound, detached.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/core/OwningThread.h"

namespace {

using platform::OwningThread;

// Collects what is reported while it lives, in place of the tests' verdict.
class Reports {
 public:
  Reports() : previous_(OwningThread::SetReporter(&Reports::Add)) {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.clear();
  }
  ~Reports() { OwningThread::SetReporter(previous_); }
  static std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  static void Add(const char* where) {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(where);
  }
  OwningThread::Reporter previous_;
  static std::mutex mutex_;
  static std::vector<std::string> seen_;
};

std::mutex Reports::mutex_;
std::vector<std::string> Reports::seen_;

void OnAnotherThread(const std::function<void()>& call) { std::thread(call).join(); }

enum class Binding { MadeHere, ReboundThere, DetachedFirstCheckedThere };
enum class Caller { Here, There };

struct BindingCase {
  const char* name;
  Binding binding;
  Caller caller;
  bool reported;
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class OwnerOfACall : public ::testing::TestWithParam<BindingCase> {};

TEST_P(OwnerOfACall, OnlyACallFromAnotherThreadIsReported) {
  const BindingCase& c = GetParam();
  Reports reports;
  OwningThread owner;
  if (c.binding == Binding::ReboundThere) OnAnotherThread([&] { owner.Rebind(); });
  if (c.binding == Binding::DetachedFirstCheckedThere) {
    owner.Detach();
    OnAnotherThread([&] { owner.Check("first use"); });
  }
  if (c.caller == Caller::Here) {
    owner.Check("the call");
  } else {
    OnAnotherThread([&] { owner.Check("the call"); });
  }
  const std::vector<std::string> expected = c.reported ? std::vector<std::string>{"the call"} : std::vector<std::string>{};
  EXPECT_EQ(Reports::Seen(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OwnerOfACall,
    ::testing::Values(BindingCase{"MadeHereCalledHere", Binding::MadeHere, Caller::Here, false},
                      BindingCase{"MadeHereCalledThere", Binding::MadeHere, Caller::There, true},
                      BindingCase{"ReboundThereCalledHere", Binding::ReboundThere, Caller::Here, true},
                      BindingCase{"ReboundThereCalledThere", Binding::ReboundThere, Caller::There, false},
                      BindingCase{"DetachedCalledByItsFirstUser", Binding::DetachedFirstCheckedThere, Caller::There,
                                  false},
                      BindingCase{"DetachedCalledByAnother", Binding::DetachedFirstCheckedThere, Caller::Here, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OwningThreadVerdict, ACallFromAnotherThreadFailsTheTestThatMadeIt) {
  OwningThread owner;
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(OnAnotherThread([&] { owner.Check("Ledger::Append"); }),
                                         "called on a thread that does not own it: Ledger::Append");
}

// Threads racing to be the first user of a detached owner: exactly one wins, and every
// other is reported.
TEST(OwningThreadVerdict, ADetachedOwnerGoesToOneThreadOnly) {
  Reports reports;
  OwningThread owner;
  owner.Detach();
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { owner.Check("race"); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(Reports::Seen().size(), 7u);
}

}  // namespace
