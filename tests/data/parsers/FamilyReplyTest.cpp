/*
 * Tests the patrol data layer's reply readers. Each test either points DAL_PatrolServer at a
 * FakeHttpServer through UseServer, or hands a reply string straight to a parser, then checks the
 * parsed fields and the log lines DataTestBase collects. Several readers fill in names from the
 * shared caches (g_mapPeople, g_mapDigiArea, g_mapInspectDevice, g_mapInspectPosDevice), so those
 * tests seed a cache first and afterwards check its size has not grown. Table-driven tests clear
 * the collected lines before each case so that a log check sees only that case's output.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "testing/requests/WriteAnswer.h"
#include "testing/requests/Looked.h"
#include "data/parsers/AuthorityParser.h"
#include "data/access/DAL_LoginInfo.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/ReplyNames.h"
#include "data/parsers/DeviceRecordParser.h"
#include "data/parsers/ExceptionRecordParser.h"
#include "data/parsers/FingerprintParser.h"
#include "data/parsers/InspectPosDeviceParser.h"
#include "data/parsers/LoginParser.h"
#include "data/access/StartupCaches.h"
#include "data/parsers/SystemLogParser.h"
#include "testing/files/ScratchFolder.h"
#include "testing/http/FakeHttpServer.h"
#include "tests/data/support/DataTestBase.h"

namespace {

using data_test::DataTestBase;
using test_support::FakeHttpServer;
using test_support::HttpReply;
using Strings = std::vector<std::string>;

class FamilyReplies : public DataTestBase {
 protected:
  // True only when exactly one line was logged and it begins with head, so every use also proves
  // there was a single log write.
  bool LogStartsWith(const std::string& head) const {
    const auto lines = Lines();
    return lines.size() == 1 && lines[0].text.compare(0, head.size(), head) == 0;
  }
};

// Readers: the registration time is read from "strReserve" (the "time" the writes send is
// not read back), and each reader's fingerprints come from a request of its own to the
// same server; a failed one fails the list (a reader shown with none would say nobody is
// bound to it), which keeps every reader, that one without fingerprints.
TEST_F(FamilyReplies, ReadersTakeTheirTimeFromReserveAndFetchTheirFingerprints) {
  FakeHttpServer server;
  // Reader 1's fingerprint request gets one fingerprint; any other reader's request gets the text
  // -1.
  server.route("GET", "/api/Fingerprint/GetbyDeviceID", [](const test_support::RecordedRequest& request) {
    if (request.target.find("ID=1") != std::string::npos) {
      return HttpReply(200, "[{\"iID\":11,\"iDeviceID\":1,\"iPeopleID\":9,\"strCode\":\"F1\"}]");
    }
    return HttpReply(200, "-1");  // the server refuses reader 2's list
  });
  // Reader 1 carries both a time and a strReserve, so the test can show which one becomes the
  // registration time; reader 2 has only an id and a name.
  server.route("GET", "/api/InspectDevice/Get",
               HttpReply(200,
                         "[{\"iID\":1,\"strName\":\"A\",\"time\":\"T-time\",\"strReserve\":\"T-reserve\",\"iPeopleID\":-1,"
                         "\"ServerType\":2,\"Serveraddr\":\"patrol.example\"},{\"iID\":2,\"strName\":\"B\"}]"));
  UseServer(server.base_url());
  // One request for the list plus one fingerprint request per reader gives the three requests
  // counted at the end.
  DalResult<std::list<InspectDeviceInfo>> read = DAL_PatrolServer().DAL_InspectDevice_Get();
  // The result holds a failure and a value at once: the list is Refused, yet TakeValue below still
  // yields both readers.
  EXPECT_EQ(read.Failure().Kind(), DalFailure::Refused) << "a reader whose fingerprints are unread fails the list";
  const std::list<InspectDeviceInfo> readers = test_support::Looked(read).TakeValue();

  ASSERT_EQ(readers.size(), 2u);
  const InspectDeviceInfo& first = readers.front();
  EXPECT_EQ(first.strReserve, "T-reserve");
  EXPECT_EQ(first.iPeopleID, -1);
  EXPECT_EQ(first.ServerType, 2);
  EXPECT_EQ(first.Serveraddr, "patrol.example");
  ASSERT_EQ(first.listFingerprint.size(), 1u);
  EXPECT_EQ(first.listFingerprint.front().strCode, "F1");
  // Reader 2 is kept even though its fingerprints could not be read; it just has none.
  EXPECT_TRUE(readers.back().listFingerprint.empty());
  // The line names the fingerprint request and quotes the refused reply -1.
  EXPECT_TRUE(LogStartsWith("[DAL_Fingerprint_GetByPeopleID]出错，错误信息为：-1"));
  EXPECT_EQ(server.request_count(), 3u);
}

TEST_F(FamilyReplies, FingerprintsAreNamedFromThePeopleCacheWithoutAddingToIt) {
  // Only person 9 is cached; person 8 in the reply is not.
  g_mapPeople.Change([&](auto& cached) { cached[9].strName = data_test::kZhangSanGbk; });
  std::list<FingerprintInfo> fingerprints;
  dal::ReadNamedFingerprints(
      "[{\"iID\":1,\"iDeviceID\":3,\"iPeopleID\":9,\"strCode\":\"F1\"},{\"iID\":2,\"iDeviceID\":3,\"iPeopleID\":8}]",
      fingerprints);
  ASSERT_EQ(fingerprints.size(), 2u);
  EXPECT_EQ(fingerprints.front().strPeopleName, data_test::kZhangSanGbk);
  // An uncached person gets an empty name. The cache size check below shows that the lookup did
  // not insert person 8.
  EXPECT_EQ(fingerprints.back().strPeopleName, "");
  EXPECT_EQ(fingerprints.back().iDeviceID, 3);
  EXPECT_EQ(g_mapPeople.Size(), 1u);
}

TEST_F(FamilyReplies, CheckpointsAreNamedAfterTheirBuildingAndGroupedByFloor) {
  // Only building 3 has a cached name.
  g_mapDigiArea.Change([&](auto& cached) { cached[3].buildingName = "Library"; });
  FakeHttpServer server;
  // The request asks for area 3, but the reply also holds a checkpoint of area 4; all four are
  // kept and grouped by ifloor, not filtered by area.
  server.set_fallback(HttpReply(
      200,
      "[{\"iID\":1,\"iAreaID\":3,\"ifloor\":3},{\"iID\":2,\"iAreaID\":4,\"ifloor\":1},"
      "{\"iID\":3,\"iAreaID\":3,\"ifloor\":3,\"CamPort\":554,\"CamBrand\":2,\"strCamIp\":\"10.0.0.9\"},"
      "{\"iID\":4,\"iAreaID\":3,\"ifloor\":-2}]"));
  UseServer(server.base_url());
  const auto floors = test_support::Looked(DAL_PatrolServer().DAL_InspectPosDevice_GetByAreaID(3)).TakeValue();

  std::map<int, std::vector<int>> ids;
  for (const auto& floor : floors) {
    for (const auto& checkpoint : floor.second) ids[floor.first].push_back(checkpoint.iID);
  }
  // Floors come out in ascending key order (-2, 1, 3), and checkpoints within a floor keep reply
  // order: 1 before 3.
  EXPECT_EQ(ids, (std::map<int, std::vector<int>>{{-2, {4}}, {1, {2}}, {3, {1, 3}}}));
  EXPECT_EQ(floors.at(3).front().strAreaName, "Library");
  EXPECT_EQ(floors.at(1).front().strAreaName, "");  // building 4 is not cached
  EXPECT_EQ(floors.at(3).back().CamPort, 554);
  EXPECT_EQ(floors.at(3).back().CamBrand, 2);
  EXPECT_EQ(floors.at(3).back().strCamIp, "10.0.0.9");
  // Looking up uncached building 4 added nothing to the cache.
  EXPECT_EQ(g_mapDigiArea.Size(), 1u);
}

// The three codes go into a device-record reply; the four names are what the parsed record must
// show.
struct NameCase {
  const char* what;
  std::string deviceCode;
  std::string peopleCode;
  std::string positionCode;
  std::string deviceName;
  std::string peopleName;
  std::string positionName;
  std::string areaName;
};

// Makes gtest print a failing case by its description rather than as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class DeviceRecordNames : public FamilyReplies, public ::testing::WithParamInterface<NameCase> {
 protected:
  // Positions 5 and 2 share code 010, and position 3 has the shorter code 01. Readers 7 and 4
  // share D1, and reader 4 holds F2 twice, first for Cid and then for Dan.
  void SetUp() override {
    FamilyReplies::SetUp();
    AddPosition(5, "010", "P5", "North");
    AddPosition(2, "010", "P2", "South");
    AddPosition(3, "01", "P3", "East");
    AddReader(7, "D1", "R7", {{"F1", "Ann"}, {"F2", "Bob"}});
    AddReader(4, "D1", "R4", {{"F2", "Cid"}, {"F2", "Dan"}});
    AddReader(9, "D9", "R9", {{"F9", "Eve"}});
  }

  static void AddPosition(int id, const std::string& code, const std::string& name, const std::string& area) {
    InspectPosDeviceInfo position;
    position.iID = id;
    position.strCode = code;
    position.strName = name;
    position.strAreaName = area;
    g_mapInspectPosDevice.Put(id, position);
  }

  static void AddReader(int id, const std::string& code, const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& fingerprints) {
    InspectDeviceInfo reader;
    reader.iID = id;
    reader.strCode = code;
    reader.strName = name;
    for (const auto& entry : fingerprints) {
      FingerprintInfo fingerprint;
      fingerprint.strCode = entry.first;
      fingerprint.strPeopleName = entry.second;
      reader.listFingerprint.push_back(fingerprint);
    }
    g_mapInspectDevice.Put(id, reader);
  }
};

TEST_P(DeviceRecordNames, ResolveThroughTheCaches) {
  const NameCase& c = GetParam();
  // The time and type are passed through unchanged; only the three codes vary per case.
  const std::string reply = "[{\"iID\":1,\"iType\":4,\"strTime\":\"240506070809\",\"strDeviceCode\":\"" + c.deviceCode +
                            "\",\"strPeopleCode\":\"" + c.peopleCode + "\",\"strInspectPositionDeviceCode\":\"" +
                            c.positionCode + "\",\"strReserve\":\"--\"}]";
  std::list<DeviceRecordInfo> records;
  dal::ReadNamedDeviceRecords(reply.c_str(), records);
  ASSERT_EQ(records.size(), 1u);
  const DeviceRecordInfo& record = records.front();
  EXPECT_EQ(record.strDeviceName, c.deviceName);
  EXPECT_EQ(record.strPeopleName, c.peopleName);
  EXPECT_EQ(record.strPositionName, c.positionName);
  EXPECT_EQ(record.strAreaName, c.areaName);
  EXPECT_EQ(record.iType, 4);
  EXPECT_EQ(record.strTime, "240506070809");
  // Name resolution must leave both caches at their three seeded entries.
  EXPECT_EQ(g_mapInspectDevice.Size(), 3u);
  EXPECT_EQ(g_mapInspectPosDevice.Size(), 3u);
}

// Worked traces: D1 matches readers 7 and 4, and the smaller id 4 gives R4. Reader 4's first F2 is
// Cid, not Dan. Code 010 matches positions 5 and 2, and id 2 gives P2 in South. Code 0100 matches
// nothing. F1 belongs only to reader 7, so with reader 4 matched no person is named.
INSTANTIATE_TEST_SUITE_P(
    FirstInAscendingIdExactLength, DeviceRecordNames,
    ::testing::Values(
        NameCase{"the smallest id names a shared code", "D1", "F2", "010", "R4", "Cid", "P2", "South"},
        NameCase{"a shorter code matches only itself", "D9", "F9", "01", "R9", "Eve", "P3", "East"},
        NameCase{"a longer code matches nothing", "D9", "F9", "0100", "R9", "Eve", "", ""},
        NameCase{"only the matched reader's fingerprints name the person", "D1", "F1", "", "R4", "", "", ""},
        NameCase{"no reader, no person, even when some reader holds the code", "DX", "F9", "01", "", "", "P3",
                 "East"},
        NameCase{"a trailing blank is part of the code", "D1 ", "F2", "01 ", "", "", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

// Shared by both single-record tables; for the login record, iID holds ID and strRemark holds
// SchoolName, while iPlanID goes unused.
struct SingleCase {
  const char* reply;
  int iID;
  int iPlanID;
  std::string strRemark;
  const char* logHead;  // nullptr: no line
};

TEST_F(FamilyReplies, AnExceptionRecordIsOneObjectOrNull) {
  // Both null and {} leave the defaults and log nothing, and keys spelled like the request's are
  // ignored. An array, or a string where an int belongs, logs one parse line; in that last case,
  // iID 3 read before the bad iPlanID is kept.
  const SingleCase cases[] = {
      {"null", 0, 0, "", nullptr},
      {"{}", 0, 0, "", nullptr},
      {"{\"iID\":3,\"iPlanID\":4,\"strRemark\":\"r\",\"strTime\":\"t\"}", 3, 4, "r", nullptr},
      {"{\"ID\":3,\"PlanID\":4,\"strRemark\":\"r\"}", 0, 0, "r", nullptr},  // request keys are not reply keys
      {"[]", 0, 0, "", "[ParseExceptionRecordJsonData]解析异常，异常信息为："},
      {"{\"iID\":3,\"iPlanID\":\"4\"}", 3, 0, "", "[ParseExceptionRecordJsonData]解析异常，异常信息为："},
  };
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(c.reply);
    // Clearing before each case keeps one case's line from failing the next case's single-line
    // check.
    ClearLines();
    ExceptionRecordInfo record;
    ParseExceptionRecordJsonData(c.reply, record);
    EXPECT_EQ(record.iID, c.iID);
    EXPECT_EQ(record.iPlanID, c.iPlanID);
    EXPECT_EQ(record.strRemark, c.strRemark);
    if (c.logHead) {
      EXPECT_TRUE(LogStartsWith(c.logHead));
    } else {
      EXPECT_TRUE(Lines().empty());
    }
  }
}

TEST_F(FamilyReplies, TheLoginRecordReadsItsIdAndTexts) {
  // When ID arrives as the string "7", ID stays 0 and SchoolName is not read either, so both keep
  // their defaults.
  const SingleCase cases[] = {
      {"{\"ID\":7,\"UserID\":\"u1\",\"SchoolName\":\"r\",\"Token\":\"t\"}", 7, 0, "r", nullptr},
      {"{\"ID\":7,\"UserID\":\"u1\"}", 7, 0, "", nullptr},
      {"null", 0, 0, "", nullptr},
      {"[]", 0, 0, "", "[ParseLogin]解析异常，异常信息为："},
      {"{\"ID\":\"7\",\"SchoolName\":\"r\"}", 0, 0, "", "[ParseLogin]解析异常，异常信息为："},
  };
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(c.reply);
    ClearLines();
    LoginSessionInfo info;
    ParseLogin(c.reply, info);
    EXPECT_EQ(info.ID, c.iID);
    EXPECT_EQ(info.SchoolName, c.strRemark);
    if (c.logHead) {
      EXPECT_TRUE(LogStartsWith(c.logHead));
    } else {
      EXPECT_TRUE(Lines().empty());
      // UserID is checked only in the cases without a log line, where it is u1 exactly when an ID
      // was read.
      EXPECT_EQ(info.UserID, c.iID ? "u1" : "");
    }
  }
}

TEST_F(FamilyReplies, AuditEntriesReadTheUserNameUnderStrUser) {
  std::list<SystemLogInfo> entries;
  // strUserName is ignored in favour of strUser, and the number 5 under strEvent is read as the
  // text "5".
  ParseSystemLogJsonData("[{\"iID\":4,\"strUserName\":\"x\",\"strUser\":\"y\",\"strUserIP\":\"10.0.0.2\",\"strEvent\":5}]",
                         entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().strUser, "y");
  EXPECT_EQ(entries.front().strUserIP, "10.0.0.2");
  EXPECT_EQ(entries.front().strEvent, "5");
}

TEST_F(FamilyReplies, RightsSplitTheirListsAndTheFirstRecordOfAUserWins) {
  std::map<std::string, AuthorityInfo> rights;
  // Lists are split at commas, keeping empty pieces: a,,b gives three entries, and an empty string
  // gives one empty entry. The second record of user A is dropped, and the map orders A before B.
  ParseAuthority(
      "[{\"strUserID\":\"B\",\"TypeAuthority\":\"--\",\"strModuleAuthority\":\"\"},"
      "{\"strUserID\":\"A\",\"strUserName\":\"first\",\"TypeAuthority\":\"a,,b\",\"strModuleAuthority\":\"m1,m2\"},"
      "{\"strUserID\":\"A\",\"strUserName\":\"second\",\"TypeAuthority\":\"z\"}]",
      rights);
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights.begin()->first, "A");
  const AuthorityInfo& a = rights.at("A");
  EXPECT_EQ(a.strUserName, "first");
  EXPECT_EQ(a.TypeAuthority, (Strings{"a", "", "b"}));
  EXPECT_EQ(a.strModuleAuthority, (Strings{"m1", "m2"}));
  EXPECT_EQ(rights.at("B").TypeAuthority, (Strings{"--"}));
  EXPECT_EQ(rights.at("B").strModuleAuthority, (Strings{""}));

  AuthorityInfo none;
  // With null, the user id stays empty and each list holds a single empty string, with no log
  // line.
  ParseAuthoritybyID("null", none);
  EXPECT_EQ(none.strUserID, "");
  EXPECT_EQ(none.TypeAuthority, (Strings{""}));
  EXPECT_EQ(none.strModuleAuthority, (Strings{""}));
  EXPECT_TRUE(Lines().empty());
}

struct NamesCase {
  HttpReply reply;
  Strings names;
};

TEST_F(FamilyReplies, PictureNamesAreTheReplySplitAtAmpersands) {
  // Splitting keeps empty pieces at either end, so a trailing & adds an empty name and a lone &
  // gives two. An empty body, -1 and a dropped connection all give no names and, as checked after
  // the loop, no log line.
  const NamesCase cases[] = {
      {HttpReply(200, "a.jpg&b.jpg"), {"a.jpg", "b.jpg"}},
      {HttpReply(200, "a.jpg&"), {"a.jpg", ""}},
      {HttpReply(200, "&"), {"", ""}},
      {HttpReply(200, ""), {}},
      {HttpReply(200, "-1"), {}},
      {HttpReply::close_without_answer(), {}},
  };
  for (const NamesCase& c : cases) {
    SCOPED_TRACE(c.reply.body);
    FakeHttpServer server;
    server.set_fallback(c.reply);
    UseServer(server.base_url());
    EXPECT_EQ(test_support::Looked(DAL_PatrolServer().DAL_UploadPic_GetNames(3, "t")).TakeValue(), c.names);
  }
  EXPECT_TRUE(Lines().empty());
}

// The time and the name travel as query values ("&", ":" and blanks percent-encoded), so
// the time's "&" starts no other parameter; the form parts come in their fixed order
// before the file.
TEST_F(FamilyReplies, APictureUploadSendsItsPartsInOrder) {
  test_support::ScratchFolder folder;
  const std::string path = folder.file("pic.jpg");
  test_support::ScratchFolder::write(path, "JPEG-BYTES");
  FakeHttpServer server;
  server.set_fallback(HttpReply(200, "1"));
  UseServer(server.base_url());

  // Both upload types must produce the same request shape, differing only in UploadType.
  for (const int type : {1, 16}) {
    server.clear_requests();
    // The server's reply 1 is returned as the answer.
    EXPECT_EQ(test_support::Answer(DAL_PatrolServer().DAL_UploadPic(path, 3, "2024-05-06 08:00&09:00", type, "a b.jpg")), 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/Upload.ashx?UploadType=" + std::to_string(type) +
                                  "&FileType=1&PlanID=3&Time=2024-05-06%2008%3A00%2609%3A00&FileName=a%20b.jpg");
    ASSERT_EQ(request.parts.size(), 4u);
    const Strings names{request.parts[0].name, request.parts[1].name, request.parts[2].name, request.parts[3].name};
    EXPECT_EQ(names, (Strings{"chunk", "chunks", "name", "file"}));
    EXPECT_EQ(request.parts[0].body, "0");
    EXPECT_EQ(request.parts[1].body, "1");
    EXPECT_EQ(request.parts[2].body, "");
    EXPECT_EQ(request.parts[3].body, "JPEG-BYTES");
    // The upload request carries no Authorization header.
    EXPECT_FALSE(request.has_header("Authorization"));
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(FamilyReplies, APictureUploadThatFailsLogsOneFixedLine) {
  FakeHttpServer server;
  server.set_fallback(HttpReply(200, "1"));
  UseServer(server.base_url());
  test_support::ScratchFolder folder;
  // A file that does not exist makes the upload answer -1 and write exactly one fixed line to the
  // text log.
  EXPECT_EQ(test_support::Answer(DAL_PatrolServer().DAL_UploadPic(folder.file("missing.jpg"), 3, "t", 1, "m.jpg")), -1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sink, DalLog::Sink::TextLog);
  EXPECT_EQ(lines[0].text, "[DAL_UploadPic]解析异常!\n");
}

}  // namespace
