// The consumer's record reads apart from its thread: what comes back, and in which order.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/broker/AnnouncedReads.h"

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

// Reads that answer at once, except those of the ids held, which wait until let go.
class GatedReader {
 public:
  explicit GatedReader(std::set<int> held) : m_held(std::move(held)) {}
  ~GatedReader() { ReleaseAll(); }

  AnnouncedReads::Reader Reader() {
    return [this](int id) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_changed.wait(lock, [&] { return m_held.count(id) == 0; });
      AnnouncedReads::Outcome outcome;
      outcome.recordId = id;
      outcome.read = id > 0;  // a negative id stands for a read that failed
      return outcome;
    };
  }
  void Release(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(id);
    m_changed.notify_all();
  }
  void ReleaseAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.clear();
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::set<int> m_held;
};

// Takes what is ready until `count` outcomes came (bounded: a minute).
std::vector<int> TakeIds(AnnouncedReads& reads, std::size_t count) {
  std::vector<int> ids;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (ids.size() < count && std::chrono::steady_clock::now() < deadline) {
    for (const AnnouncedReads::Outcome& outcome : reads.TakeReady()) ids.push_back(outcome.recordId);
    reads.WaitForAny(milliseconds(50));
  }
  return ids;
}

TEST(AnnouncedReads, GiveBackInTheOrderAnnouncedWhileTheFirstReadIsWithinItsGrace) {
  GatedReader reader({1});
  AnnouncedReads reads(reader.Reader(), hours(1));
  reads.Start(1);
  reads.Start(2);
  reads.Start(-3);
  while (reads.Running() > 1) reads.WaitForAny(milliseconds(50));

  EXPECT_TRUE(reads.TakeReady().empty()) << "a read behind one under way was given first";
  reader.Release(1);

  EXPECT_EQ(TakeIds(reads, 3), (std::vector<int>{1, 2, -3}));
}

TEST(AnnouncedReads, AReadPastItsGraceHoldsNothingAndComesBackWhenItEnds) {
  GatedReader reader({1});
  AnnouncedReads reads(reader.Reader(), milliseconds(0));
  reads.Start(1);
  reads.Start(2);
  reads.Start(3);

  // Without a grace no read holds another: 2 and 3 come as they end, in either order.
  std::vector<int> first = TakeIds(reads, 2);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int>{2, 3}));
  EXPECT_EQ(reads.Running(), 1u);
  reader.Release(1);
  EXPECT_EQ(TakeIds(reads, 1), (std::vector<int>{1}));
}

}  // namespace
