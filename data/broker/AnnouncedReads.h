#pragma once
// The record reads of the announcements the broker consumer has taken, each on a thread
// of its own, so that a read that hangs (until its request's deadline) holds no other
// alarm. What they found is given back in the order the announcements came, except that
// a read still under way after its grace no longer holds those behind it: it is given
// back whenever it ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "data/records/InspectRecordInfo.h"

class AnnouncedReads {
 public:
  struct Outcome {
    int recordId = 0;
    // False when the record could not be read: only its id is known.
    bool read = false;
    InspectRecordInfo record;
  };
  // Reads one record; runs on the read's own thread.
  using Reader = std::function<Outcome(int recordId)>;

  static constexpr std::chrono::milliseconds kGrace{1000};
  // Reads under way at once; the consumer takes no announcement past them.
  static constexpr std::size_t kMaxRunning = 8;

  explicit AnnouncedReads(Reader reader, std::chrono::milliseconds grace = kGrace);
  // Waits for the reads under way: each ends by its request's deadline.
  ~AnnouncedReads();
  AnnouncedReads(const AnnouncedReads&) = delete;
  AnnouncedReads& operator=(const AnnouncedReads&) = delete;

  void Start(int recordId);
  // What is ready to be shown, in the order told above.
  std::vector<Outcome> TakeReady();
  std::size_t Running() const;
  // Until a read ends or the time given has passed.
  void WaitForAny(std::chrono::milliseconds most);

 private:
  struct Pending {
    std::chrono::steady_clock::time_point started;
    bool done = false;
    Outcome outcome;
  };

  Reader m_reader;
  const std::chrono::milliseconds m_grace;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::list<std::shared_ptr<Pending>> m_pending;
  std::size_t m_running = 0;
};
