/*
 * Starts the page's two workers, one for today's plans and one for the rates. Each answers through
 * done with only its own field set.
 */
#include "app/frame/home/HomePageReader.h"

#include <utility>

#include "app/frame/home/DashboardChart.h"
#include "app/frame/home/TodayPlanReader.h"

void HomePageReader::Start(HWND owner, bool plans, int planType, int range, const SYSTEMTIME& now, bool rates,
                           Done done) {
  if (plans) {
    // done is copied here because it is moved into the rates worker below.
    m_plans.Start(
        owner,
        [now] {
          Answer answer;
          answer.plans = TodayPlanReader::ReadPlans(now);
          return answer;
        },
        done);
  }
  if (!rates) return;
  m_rates.Start(
      owner,
      [planType, range, now](const platform::WindowWorker::StopFlag& stop) {
        Answer answer;
        answer.buckets = DashboardChart::ComputePassRates(planType, now, range, stop);
        return answer;
      },
      std::move(done));
}
