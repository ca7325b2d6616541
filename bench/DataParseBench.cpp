// Records per second of the patrol-server reply parsers on replies of 10,000 records,
// beside a bare JsonCpp parse of the same bytes. The ratio is what the parser rules and the
// cache look-ups cost on top of reading the JSON. Device records resolve their codes
// against 10,000 cached checkpoints and 1,000 cached readers.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

#include <json/json.h>

#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/parsers/InspectDeviceParser.h"
#include "data/exchange/DalLog.h"
#include "data/access/ReplyNames.h"
#include "data/access/StartupCaches.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kCachedCheckpoints = 10000;
constexpr int kCachedReaders = 1000;
// Each cached reader has this many fingerprints: F1 to F5 for reader 1, F6 to F10 for reader 2,
// and so on.
constexpr int kFingerprintsPerReader = 5;
// Checkpoint areas run from 0 to 99; i % kBuildings in the checkpoint reply always hits a building
// key filled in FillCaches.
constexpr int kBuildings = 100;
const std::string kEastGateGbk = "\xb6\xab\xc3\xc5";  // 东门

// Codes such as "C12": the replies and the caches build them the same way, so their look-ups can
// match.
std::string Code(const char* head, int number) { return head + std::to_string(number); }

// Ten thousand checkpoints coded C1 to C10000, with areas cycling through 0 to 99 and floors
// through 0 to 6.
std::string CheckpointReply() {
  std::string reply = "[";
  for (int i = 1; i <= kRecords; ++i) {
    if (i > 1) reply += ',';
    reply += "{\"iID\":" + std::to_string(i) + ",\"strName\":\"" + kEastGateGbk + std::to_string(i) +
             "\",\"iAreaID\":" + std::to_string(i % kBuildings) + ",\"ifloor\":" + std::to_string(i % 7) +
             ",\"strCode\":\"" + Code("C", i) +
             "\",\"strCameraID\":\"cam\",\"strCamName\":\"gate\",\"strCamIp\":\"10.0.0.1\",\"strCamAccount\":"
             "\"admin\",\"strCamPassword\":\"pw\",\"CamPort\":554,\"CamBrand\":2,\"strReserve\":\"\"}";
  }
  return reply + "]";
}

std::string ReaderReply() {
  std::string reply = "[";
  for (int i = 1; i <= kRecords; ++i) {
    if (i > 1) reply += ',';
    reply += "{\"iID\":" + std::to_string(i) + ",\"strName\":\"" + kEastGateGbk + "\",\"strCode\":\"" + Code("D", i) +
             "\",\"strReserve\":\"2024-05-06 07:08:09\",\"iPeopleID\":3,\"strTelephone\":\"139\",\"iVoiceStatus\":1,"
             "\"iVoice\":2,\"iNotifyWay\":0,\"iFingerprintStatus\":0,\"ServerType\":1,\"Serveraddr\":\"10.0.0.1\"}";
  }
  return reply + "]";
}

std::string DeviceRecordReply() {
  std::string reply = "[";
  for (int i = 1; i <= kRecords; ++i) {
    if (i > 1) reply += ',';
    // The reader cycles through 2 to 1000 and then 1, so every record names a cached reader. Its
    // checkpoint (i % 10000 + 1) is always cached, and F(5 × reader) is that reader's last
    // fingerprint: i = 1000 gives reader 1 and F5.
    const int reader = i % kCachedReaders + 1;
    reply += "{\"strTime\":\"240506070809\",\"iID\":" + std::to_string(i) + ",\"iType\":2,\"strDeviceCode\":\"" +
             Code("D", reader) + "\",\"strInspectPositionDeviceCode\":\"" + Code("C", i % kCachedCheckpoints + 1) +
             "\",\"strPeopleCode\":\"" + Code("F", reader * kFingerprintsPerReader) + "\",\"strReserve\":\"--\"}";
  }
  return reply + "]";
}

// Fills the building, checkpoint and reader caches; each entry is keyed by the same number its
// code carries, so C7 sits under key 7.
void FillCaches() {
  g_mapDigiArea.Change([](std::map<int, DigiAreaInfo>& buildings) {
    for (int b = 0; b < kBuildings; ++b) buildings[b].buildingName = "B" + std::to_string(b);
  });
  g_mapInspectPosDevice.Change([](std::map<int, InspectPosDeviceInfo>& checkpoints) {
    for (int i = 1; i <= kCachedCheckpoints; ++i) {
      InspectPosDeviceInfo& checkpoint = checkpoints[i];
      checkpoint.iID = i;
      checkpoint.strCode = Code("C", i);
      checkpoint.strName = kEastGateGbk;
      checkpoint.strAreaName = "B1";
    }
  });
  g_mapInspectDevice.Change([](std::map<int, InspectDeviceInfo>& readers) {
    for (int r = 1; r <= kCachedReaders; ++r) {
      InspectDeviceInfo& reader = readers[r];
      reader.iID = r;
      reader.strCode = Code("D", r);
      reader.strName = "R";
      for (int f = 1; f <= kFingerprintsPerReader; ++f) {
        FingerprintInfo fingerprint;
        fingerprint.strCode = Code("F", (r - 1) * kFingerprintsPerReader + f);
        fingerprint.strPeopleName = "P";
        reader.listFingerprint.push_back(fingerprint);
      }
    }
  });
}

// The measurements must not write log files; the reader parse logs one failed fingerprint
// request per reader.
struct Setup {
  Setup() {
    // An observer that drops every line; it is never reset, so DalLog reaches no logger for the
    // rest of the process.
    DalLog::SetObserver([](DalLog::Sink, int, const std::string&) {});
    FillCaches();
  }
};

// A function-local static, so the caches are filled and the observer set only once per process, by
// the first benchmark that needs them, and shared by all later ones.
void EnsureSetup() { static Setup setup; }

// The reference rate: JsonCpp's parse of the same bytes into a Json::Value. The reader is built
// once, outside the timed loop, and parse errors are ignored.
void BareParse(benchmark::State& state, const std::string& reply) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    Json::Value root;
    std::string errors;
    reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors);
    benchmark::DoNotOptimize(root);
  }
  // Items are records, so this rate compares directly with the parser benchmarks, which also count
  // kRecords per iteration.
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_BareJsonCheckpoints(benchmark::State& state) { BareParse(state, CheckpointReply()); }
void BM_BareJsonReaders(benchmark::State& state) { BareParse(state, ReaderReply()); }
void BM_BareJsonDeviceRecords(benchmark::State& state) { BareParse(state, DeviceRecordReply()); }

void BM_ParseCheckpoints(benchmark::State& state) {
  EnsureSetup();
  const std::string reply = CheckpointReply();
  for (auto _ : state) {
    std::list<InspectPosDeviceInfo> checkpoints;
    // The list is fresh in each iteration and destroyed at its end, so the timing includes freeing
    // the parsed records.
    dal::ReadNamedCheckpoints(reply.c_str(), checkpoints);
    benchmark::DoNotOptimize(checkpoints);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The nested fingerprint request of each reader goes to a base URL without an HTTP scheme,
// which the transport refuses before any connection: what remains is the parse, the
// nested call's own frame and its log line.
void BM_ParseReaders(benchmark::State& state) {
  EnsureSetup();
  // The address stays set for the benchmarks that run after this one.
  global_singleton::get_mutable_instance().m_strServerAddr.Set("bench:/");
  DAL_PatrolServer dal;
  const std::string reply = ReaderReply();
  for (auto _ : state) {
    std::list<InspectDeviceInfo> readers;
    ParseInspectDeviceJsonData(reply.c_str(), readers);
    benchmark::DoNotOptimize(readers);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ParseDeviceRecords(benchmark::State& state) {
  EnsureSetup();
  const std::string reply = DeviceRecordReply();
  for (auto _ : state) {
    std::list<DeviceRecordInfo> records;
    // Runs after EnsureSetup, because the codes in DeviceRecordReply are only found once the
    // caches hold the C, D and F entries.
    dal::ReadNamedDeviceRecords(reply.c_str(), records);
    benchmark::DoNotOptimize(records);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// Each bare parse is registered just before its parser, so the two rates appear side by side.
BENCHMARK(BM_BareJsonCheckpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCheckpoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonReaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseReaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonDeviceRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeviceRecords)->Unit(benchmark::kMillisecond);

}  // namespace

// Provides main, which runs every registered benchmark.
BENCHMARK_MAIN();
