// The report download's reading at a big school: one request per plan
// ("GetrecordRorDownLoad", this month around today) for a generated school of 1,000 and of
// 10,000 plans served by the campus server in this process, as ReportTallies reads them
// (six at a time, each reply parsed into records and tallied by day), beside the same
// requests replayed bare: the same URLs over libcurl, six at a time, the replies dropped.
// The ratio is what the data layer (its transport, the parsing, the tallies) costs on top
// of the requests themselves.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "CommonTools/session/global_singleton.h"
#include "app/records/ReportTallies.h"
#include "data/access/ConcurrentCalls.h"
#include "tools/campus-server/CampusServer.h"

namespace {

constexpr int kMonth = 3;

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

// The generated school of that many plans, served until the process ends.
struct School {
  explicit School(int plans)
      : server(io, 0, CAMPUS_SERVER_FIXTURES, campus_server::CampusServer::Broker::None,
               campus_server::SchoolSize::Parse("plans=" + std::to_string(plans))) {
    global_singleton::get_mutable_instance().m_strServerAddr.Set(server.Url());
    for (const Json::Value& plan : server.Plans().plans().all()) {
      this->plans.push_back(ReportTallies::Plan{plan["ID"].asInt(), "plan", "people"});
    }
  }
  boost::asio::io_context io;  // never run: the server's own threads answer
  campus_server::CampusServer server;
  std::vector<ReportTallies::Plan> plans;
};

School& SchoolOf(int plans) {
  static School* small = nullptr;
  static School* big = nullptr;
  School*& school = plans <= 1000 ? small : big;
  if (school == nullptr) school = new School(plans);
  return *school;
}

size_t Drop(char*, size_t size, size_t count, void*) { return size * count; }

void BM_DownloadTallies(benchmark::State& state) {
  School& school = SchoolOf(static_cast<int>(state.range(0)));
  const std::string date = Today();
  std::size_t failed = 0;
  for (auto _ : state) {
    const ReportTallies::Outcome outcome = ReportTallies::Collect(school.plans, date, kMonth, nullptr);
    failed += outcome.failed;
    benchmark::DoNotOptimize(outcome.rows.size());
  }
  state.counters["plans"] = static_cast<double>(school.plans.size());
  state.counters["failed"] = static_cast<double>(failed);
}

void BM_BareRequests(benchmark::State& state) {
  School& school = SchoolOf(static_cast<int>(state.range(0)));
  const std::string base = school.server.Url() + "api/InspectRecord/GetrecordRorDownLoad?iPlanID=";
  const std::string tail = "&strDate=" + Today() + "&iType=" + std::to_string(kMonth);
  std::atomic<std::size_t> failed{0};
  for (auto _ : state) {
    dal::RunConcurrently(
        school.plans.size(),
        [&](std::size_t index) {
          CURL* curl = curl_easy_init();
          const std::string url = base + std::to_string(school.plans[index].id) + tail;
          curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
          curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Drop);
          curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
          curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
          if (curl_easy_perform(curl) != CURLE_OK) ++failed;
          curl_easy_cleanup(curl);
        },
        ReportTallies::kReadsAtOnce);
  }
  state.counters["plans"] = static_cast<double>(school.plans.size());
  state.counters["failed"] = static_cast<double>(failed.load());
}

BENCHMARK(BM_DownloadTallies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BareRequests)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
