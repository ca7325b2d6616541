#pragma once
// One budget of time shared by the requests a thread makes while the budget is open: the
// requests start-up makes before the main window share one, so that a server that trickles
// its replies costs the user that budget once, not each request's own deadline in turn.
// While a window waits for the user the budget is paused, so reading and typing cost it
// nothing. Time is read from the process's one clock, so tests spend a budget by
// advancing it.
#include <chrono>
#include <cstdint>

namespace platform::net {

class RequestBudget {
 public:
  // Opens a budget for the calling thread's requests until the object goes; a budget
  // opened inside another is bounded by the outer one too.
  explicit RequestBudget(std::chrono::milliseconds total);
  ~RequestBudget();
  RequestBudget(const RequestBudget&) = delete;
  RequestBudget& operator=(const RequestBudget&) = delete;

  // The time a request on the calling thread may take: `limit`, or what is left of the
  // thread's open budget when that is less (zero once the budget is spent, and the request
  // is then not sent).
  static std::chrono::milliseconds Clamp(std::chrono::milliseconds limit);

  // While it lives, the thread's requests are not bounded by its budgets, and the time it
  // lives is not taken from them.
  class Pause {
   public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    RequestBudget* m_paused;
    std::uint64_t m_start;
  };

 private:
  std::uint64_t m_end;
  RequestBudget* m_outer;
};

}  // namespace platform::net
