#pragma once
// What the home page shows from the server, read off the page's thread so that the frame
// paints and answers input meanwhile: today's plans with the phases of their slots (their
// progress is asked row by row, as the rows come into view), and the chart's pass rates of
// one plan type and range. The two are read apart and each answer comes when it is ready:
// the plans come from the cache at once, while the rates are a request a plan, which a
// big school's tree would otherwise wait for. When a reading is done the page takes the
// answer on its own thread. A new reading of plans or of rates replaces one of the same
// still on its way: that one asks nothing more and its answer is dropped. The reader's end
// waits for the requests under way, never for more.
#include <functional>
#include <optional>
#include <vector>

#include "app/frame/home/PassRateBucket.h"
#include "app/frame/home/TodayPlan.h"
#include "data/exchange/DalResult.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

class HomePageReader {
 public:
  // One of the two.
  struct Answer {
    std::optional<std::vector<TodayPlan>> plans;
    std::optional<DalResult<PassRateBuckets>> buckets;
  };
  using Done = std::function<void(Answer)>;

  HomePageReader() = default;
  HomePageReader(const HomePageReader&) = delete;
  HomePageReader& operator=(const HomePageReader&) = delete;

  // Reads today's plans when `plans` is set, and the rates of planType over range when
  // `rates` is, as at `now`; `done` gets each answer on the owner's thread.
  void Start(HWND owner, bool plans, int planType, int range, const SYSTEMTIME& now, bool rates, Done done);
  // Every reading asks nothing more; their answers will be dropped. Waits for nothing.
  void Stop() {
    m_plans.Stop();
    m_rates.Stop();
  }
  // A reading is on its way or its answer has not been handed over.
  bool Reading() const { return m_plans.Busy() || m_rates.Busy(); }
  bool RatesReading() const { return m_rates.Busy(); }

 private:
  platform::WindowWorker m_plans{"home plans"};
  platform::WindowWorker m_rates{"home rates"};
};
