#include "app/frame/home/HomePageReader.h"

#include <utility>

#include "app/frame/home/DashboardChart.h"
#include "app/frame/home/TodayPlanReader.h"

void HomePageReader::Start(HWND owner, bool plans, int planType, int range, const SYSTEMTIME& now, bool rates,
                           Done done) {
  if (m_worker.Busy()) {
    plans = plans || m_plans;
    rates = rates || m_rates;
  }
  m_plans = plans;
  m_rates = rates;
  m_worker.Start(
      owner,
      [plans, rates, planType, range, now](const platform::WindowWorker::StopFlag& stop) {
        Answer answer;
        if (plans) answer.plans = TodayPlanReader::ReadPlans(now);
        if (rates) answer.buckets = DashboardChart::ComputePassRates(planType, now, range, stop);
        return answer;
      },
      std::move(done));
}
