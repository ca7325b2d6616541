/*
 * Sums the server's pass rates of one plan type into seven period buckets and turns those buckets
 * into the two scripts the chart page runs. The data script defines the variable that the draw
 * script passes to DrawBars, so it must run first.
 */
#include "app/frame/home/DashboardChart.h"

#include <list>
#include <vector>

#include "app/frame/home/TodayPlanReader.h"
#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/CivilCalendar.h"

namespace {

// One object literal of the data array: for example, label 3-5 and value 80 give { name: '3-5',
// value: 80, group: '...' }.
std::wstring Item(const std::wstring& label, int value, const wchar_t* group) {
  return L"{ name: '" + label + L"', value: " + std::to_wstring(value) + L", group: '" + group + L"' }";
}

}  // namespace

DalResult<PassRateBuckets> DashboardChart::ComputePassRates(int planType, const SYSTEMTIME& today, int range) {
  // This flag is never set, so every plan is asked.
  const std::atomic<bool> never{false};
  return ComputePassRates(planType, today, range, never);
}

DalResult<PassRateBuckets> DashboardChart::ComputePassRates(int planType, const SYSTEMTIME& today, int range,
                                                            const std::atomic<bool>& stop) {
  PassRateBuckets buckets;
  // Slots 1 to PERIODS are filled first, so each period has a bucket even when no plan reports it.
  for (int slot = 1; slot <= PERIODS; ++slot) buckets[slot] = PassRateBucket();
  std::vector<int> plans;
  g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& cached) {
    for (const auto& entry : cached) {
      if (entry.second.iType == planType) plans.push_back(entry.second.iID);
    }
  });
  const std::string date = TodayPlanReader::DateText(today);
  // Each entry starts as an empty found list, so a plan skipped after stop adds nothing and fails
  // nothing.
  std::vector<DalResult<std::list<PassRateInfo>>> rates(plans.size(), DalResult<std::list<PassRateInfo>>::Found({}));
  dal::RunConcurrently(plans.size(), [&](std::size_t i) {
    if (!stop) rates[i] = DAL_PatrolServer().DAL_InspectRecord_GetPassRate(plans[i], date, range);
  });
  for (const DalResult<std::list<PassRateInfo>>& ofPlan : rates) {
    // The failure returned is the first one in plan order, not the first to arrive.
    if (!ofPlan.Ok()) return DalResult<PassRateBuckets>::Failed(ofPlan.Failure());
  }
  // Summed in plan order, as the answers of one plan after another would be.
  for (const DalResult<std::list<PassRateInfo>>& ofPlan : rates) {
    for (const PassRateInfo& rate : ofPlan.Value()) {
      PassRateBucket& bucket = buckets[rate.dateflag];
      // Each listed record is a pass, and the rest of the period's total is missed: a total of 10
      // with 8 records gives 8 passed and 2 missed.
      const int passed = static_cast<int>(rate.listRecord.size());
      bucket.passed += passed;
      bucket.missed += rate.iTodalNum - passed;
      bucket.flag = 0;
    }
  }
  return DalResult<PassRateBuckets>::Found(std::move(buckets));
}

std::wstring DashboardChart::Label(int range, int back, const SYSTEMTIME& today) {
  switch (range) {
    case DAY: {
      const SYSTEMTIME day = platform::CivilCalendar::AddDays(today, -back);
      return std::to_wstring(day.wMonth) + L"-" + std::to_wstring(day.wDay);
    }
    case WEEK:
      return back == 0 ? std::wstring(L"本周") : L"第" + std::to_wstring(back + 1) + L"周";
    case MONTH: {
      int month = today.wMonth - back;
      // The month wraps into the previous year: March with back 5 gives 10月.
      if (month < 1) month += 12;
      return std::to_wstring(month) + L"月";
    }
    case YEAR:
      return std::to_wstring(today.wYear - back);
    default:
      return std::wstring();
  }
}

std::wstring DashboardChart::DataScript(int range, const PassRateBuckets& buckets, const SYSTEMTIME& today) {
  std::wstring items;
  for (int back = 0; back < PERIODS; ++back) {
    // Key PERIODS is today's period, so back 0 reads bucket 7 and back 6 reads bucket 1. A missing
    // key reads as an empty bucket.
    const auto found = buckets.find(PERIODS - back);
    const PassRateBucket bucket = found == buckets.end() ? PassRateBucket() : found->second;
    const std::wstring label = Label(range, back, today);
    if (!items.empty()) items += L",";
    items += Item(label, bucket.PassPercent(), L"合格率") + L"," + Item(label, bucket.MissPercent(), L"漏检率");
  }
  return L"var data = [" + items + L"];";
}

std::wstring DashboardChart::DrawScript() {
  return std::wstring(L"DrawBars(data, 'main', {xName:'时间', yName:'合格率'}, true,'") + L"dark" + L"');";
}
