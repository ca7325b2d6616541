// The pass and miss rates of the results tab over a range of several days, read from the
// cells the user reads: every day of the range takes its own visits from the server, so a
// later day's rate is its own and not the 0% of a day nobody asked about.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "data/access/StartupCaches.h"
#include "tests/app/records/ResultPageTest.h"

namespace {

using records_test::Texts;

class ResultPassRate : public records_test::ResultPageTest {
 protected:
  // Plan 1 of FillTab on a route of two checkpoints, its window 08:00-09:00 read as the
  // parser reads it.
  ResultPassRate() {
    FillTab(CResultWndEx::TAB_RESULTS, 1);
    g_mapInspectPlan.Change([](std::map<int, InspectPlanInfo>& plans) {
      InspectPlanInfo& plan = plans[1];
      plan.iRouteID = kRoute;
      PlanTimeSpan& window = plan.listTime.front();
      window.iStartHour = 8;
      window.iEndHour = 9;
    });
    InspectRouteInfo route;
    route.iID = kRoute;
    RouteAreaInfo area;
    for (int checkpoint : {11, 12}) {
      InspectRouteDeviceInfo device;
      device.iDeviceID = checkpoint;
      area.listDevice.push_back(device);
    }
    route.mapArea[1] = area;
    savedRoutes_ = g_mapInspectRoute.Copy();
    g_mapInspectRoute.Put(kRoute, route);
  }
  ~ResultPassRate() override {
    Close();
    g_mapInspectRoute.Assign(savedRoutes_);
  }

  void Visit(const char* date, int checkpoint, int result) {
    Json::Value record;
    record["iID"] = ++lastVisit_;
    record["iType"] = 2;
    record["iPlanID"] = 1;
    record["iPositionID"] = checkpoint;
    record["iResult"] = result;
    record["iState"] = 0;
    record["iAbnormal"] = 0;
    for (const char* key : {"strInspectPeopleID", "strPhoto", "strSound", "strReserve"}) record[key] = "";
    record["strDate"] = date;
    record["strTime"] = "08:10";
    world.plans.visits().seed(record);
  }

  static constexpr int kRoute = 7;

 private:
  std::map<int, InspectRouteInfo> savedRoutes_;
  int lastVisit_ = 0;
};

TEST_F(ResultPassRate, EachDayOfARangeShowsTheRateOfItsOwnVisits) {
  Visit("2024-01-02", 11, 1);
  Visit("2024-01-03", 11, 1);
  Visit("2024-01-03", 12, 1);
  Visit("2024-01-04", 12, 0);  // a visit that did not pass
  Visit("2024-01-05", 12, 1);
  Open();
  Click(L"tabResult");
  PickDate(L"dt_SResultdate", 2024, 1, 2, L"lab_ResultlistCounts");
  Click(L"InspectRecordFind");

  EXPECT_EQ(Column(L"list-Result", 3),
            (Texts{L"2024-01-02 08:00-09:00", L"2024-01-03 08:00-09:00", L"2024-01-04 08:00-09:00",
                   L"2024-01-05 08:00-09:00"}));
  EXPECT_EQ(Column(L"list-Result", 5), (Texts{L"50%", L"100%", L"0%", L"50%"}));
  EXPECT_EQ(Column(L"list-Result", 6), (Texts{L"50%", L"0%", L"100%", L"50%"}));
}

// The end of the range is asked too, and a day before the range is not shown.
TEST_F(ResultPassRate, TheRangesLastDayKeepsItsVisitsAndADayBeforeItIsLeftOut) {
  Visit("2024-01-01", 11, 1);
  Visit("2024-01-04", 11, 1);
  Visit("2024-01-04", 12, 1);
  Open();
  Click(L"tabResult");
  PickDate(L"dt_SResultdate", 2024, 1, 3, L"lab_ResultlistCounts");
  PickDate(L"dt_EResultdate", 2024, 1, 4, L"lab_ResultlistCounts");
  Click(L"InspectRecordFind");

  EXPECT_EQ(Column(L"list-Result", 3), (Texts{L"2024-01-03 08:00-09:00", L"2024-01-04 08:00-09:00"}));
  EXPECT_EQ(Column(L"list-Result", 5), (Texts{L"0%", L"100%"}));
}

}  // namespace
