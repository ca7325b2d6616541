/*
 * Runs each write and read of the patrol data layer against an in-process fake patrol server and
 * checks that what is added comes back, changes and goes away. SetUp aims the data layer at the
 * fake server, so every DAL_PatrolServer a test builds talks to it. Tests inspect what the server
 * stored through its per-kind stores, and check AuditEvents and the failure lines from Lines.
 * Reads fill display names from the global caches, so several tests fill g_mapDigiArea,
 * g_mapInspectPosDevice, g_mapInspectDevice or g_mapPeople before they write.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "testing/requests/WriteAnswer.h"
#include "testing/requests/Looked.h"
#include "data/access/DAL_LoginInfo.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "testing/files/ScratchFolder.h"
#include "testing/services/FakePatrolServer.h"
#include "tests/data/support/DataTestBase.h"

namespace {

using data_test::kBingGbk;
using data_test::kBingUtf8;
using data_test::kEastGateGbk;
using data_test::kZhangSanGbk;
using Strings = std::vector<std::string>;

// Audit prefixes: AuditEvents expects each audited add or edit as a prefix followed by the
// record's name, e.g. kAddPosGbk + kEastGateGbk for the checkpoint added in Checkpoints.
const std::string kAddPosGbk = "\xcc\xed\xbc\xd3\xd1\xb2\xb8\xfc\xb5\xe3\xc9\xe8\xb1\xb8-";  // 添加巡更点设备-
const std::string kEditPosGbk = "\xb1\xe0\xbc\xad\xd1\xb2\xb8\xfc\xb5\xe3\xc9\xe8\xb1\xb8-";  // 编辑巡更点设备-
const std::string kAddPeopleGbk = "\xcc\xed\xbc\xd3\xc8\xcb\xd4\xb1-";  // 添加人员-
const std::string kEditPeopleGbk = "\xb1\xe0\xbc\xad\xc8\xcb\xd4\xb1-";  // 编辑人员-
const std::string kAddReaderGbk = "\xcc\xed\xbc\xd3\xd1\xb2\xb8\xfc\xc6\xf7-";  // 添加巡更器-
const std::string kEditReaderGbk = "\xb8\xfc\xd0\xc2\xd1\xb2\xb8\xfc\xc6\xf7-";  // 更新巡更器-

class RoundTrip : public data_test::DataTestBase {
 protected:
  void SetUp() override {
    DataTestBase::SetUp();
    // Runs after the base setup, so the server address set here is the one in force for the whole
    // test.
    UseServer(m_server.base_url());
  }

  // Returns the audit log's events in the order the server lists them, and checks along the way
  // that each entry names the user kZhangSanGbk with ID u1. Comparing the result with a full list
  // therefore also proves that no other write was audited.
  Strings AuditEvents() {
    Strings events;
    for (const SystemLogInfo& entry : test_support::Looked(DAL_PatrolServer().DAL_SystemLog_Get()).TakeValue()) {
      EXPECT_EQ(entry.strUser, kZhangSanGbk);
      EXPECT_EQ(entry.strUserID, "u1");
      events.push_back(entry.strEvent);
    }
    return events;
  }

  test_support::FakePatrolServer m_server;
};

TEST_F(RoundTrip, AuditLog) {
  DAL_PatrolServer dal;
  const int id = test_support::Answer(dal.DAL_SystemLog_Add(kBingGbk));
  EXPECT_GT(id, 0);
  const auto entries = test_support::Looked(dal.DAL_SystemLog_Get()).TakeValue();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().iID, id);
  EXPECT_EQ(entries.front().strEvent, kBingGbk);
  EXPECT_EQ(entries.front().strTime.size(), 19u);
  // The client got kBingGbk back while the server holds kBingUtf8, so the text is converted on its
  // way to the server and converted back on the read.
  EXPECT_EQ(m_server.audit_log().all()[0]["strEvent"].asString(), kBingUtf8);
}

TEST_F(RoundTrip, Checkpoints) {
  // The checkpoint read takes its area name from cached area 3, and the test expects Library from
  // this entry.
  g_mapDigiArea.Change([&](auto& cached) { cached[3].buildingName = "Library"; });
  DAL_PatrolServer dal;
  // The password holds a quote and a backslash, so the read at 358 checks that both survive the
  // request's escaping.
  const int id = test_support::Answer(dal.DAL_InspectPosDevice_Add(kEastGateGbk, 3, 2, "c7", "C001", "cam", "10.1.1.5", "admin", "p\"w\\",
                                              554, 2, "r"));
  ASSERT_GT(id, 0);
  auto listed = test_support::Looked(dal.DAL_InspectPosDevice_Get()).TakeValue();
  ASSERT_EQ(listed.size(), 1u);
  const InspectPosDeviceInfo& added = listed.front();
  EXPECT_EQ(added.iID, id);
  EXPECT_EQ(added.strName, kEastGateGbk);
  EXPECT_EQ(added.strAreaName, "Library");
  EXPECT_EQ(added.ifloor, 2);
  EXPECT_EQ(added.strCamPassword, "p\"w\\");
  EXPECT_EQ(added.CamPort, 554);
  // The school ID S01 was passed by no argument to the add; it comes from the session the base
  // sets up.
  EXPECT_EQ(m_server.checkpoints().request_of(id)["strSchoolID"].asString(), "S01");

  // The update moves the checkpoint to floor 5. GetByAreaID groups an area's checkpoints by floor,
  // so it is found under key 5, and area 4, which holds none, gives an empty map.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectPosDevice_Update(id, kBingGbk, 3, 5, "", "C002", "", "", "", "", 0, 0, "")), id);
  const auto floors = test_support::Looked(dal.DAL_InspectPosDevice_GetByAreaID(3)).TakeValue();
  ASSERT_EQ(floors.count(5), 1u);
  EXPECT_EQ(floors.at(5).front().strName, kBingGbk);
  EXPECT_EQ(floors.at(5).front().strCode, "C002");
  EXPECT_TRUE(test_support::Looked(dal.DAL_InspectPosDevice_GetByAreaID(4)).TakeValue().empty());

  // A delete answers 1 when the record went and -1 when it was not there, as for the second delete
  // of the same id.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectPosDevice_Delete(id)), 1);
  EXPECT_TRUE(test_support::Looked(dal.DAL_InspectPosDevice_Get()).TakeValue().empty());
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectPosDevice_Delete(id)), -1);
  // Only the add and the edit appear: the deletes leave no audit entry.
  EXPECT_EQ(AuditEvents(), (Strings{kAddPosGbk + kEastGateGbk, kEditPosGbk + kBingGbk}));
}

TEST_F(RoundTrip, People) {
  DAL_PatrolServer dal;
  const int id = test_support::Answer(dal.DAL_People_Add(kZhangSanGbk, "P01", 6, 1010, "138", "--"));
  ASSERT_GT(id, 0);
  const auto listed = test_support::Looked(dal.DAL_People_Get()).TakeValue();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed.front().iGroup, 1010);
  EXPECT_EQ(listed.front().iIdentity, 6);
  EXPECT_EQ(listed.front().UserID, "P01");

  EXPECT_EQ(test_support::Answer(dal.DAL_People_Update(id, kBingGbk, "P01", 7, 1, "--", "--")), id);
  const PeopleInfo changed = test_support::Looked(dal.DAL_People_GetByID(id)).TakeValue();
  EXPECT_EQ(changed.iID, id);
  EXPECT_EQ(changed.strName, kBingGbk);
  EXPECT_EQ(changed.iGroup, 1);
  EXPECT_EQ(changed.iIdentity, 7);

  // This delete takes the id as a string.
  EXPECT_EQ(test_support::Answer(dal.DAL_People_Delete(std::to_string(id))), 1);
  EXPECT_EQ(test_support::Looked(dal.DAL_People_GetByID(id)).TakeValue().iID, 0);  // the server answers null
  // No failure line was written during the whole round trip, not even for the read of the deleted
  // person.
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(AuditEvents(), (Strings{kAddPeopleGbk + kZhangSanGbk, kEditPeopleGbk + kBingGbk}));
}

TEST_F(RoundTrip, ReadersAndFingerprints) {
  DAL_PatrolServer dal;
  const int person = test_support::Answer(dal.DAL_People_Add(kZhangSanGbk, "P01", 6, 1, "138", "--"));
  // The person is cached before the reader is added, so the fingerprint read at 415 can give the
  // person's name.
  g_mapPeople.Put(person, test_support::Looked(dal.DAL_People_GetByID(person)).TakeValue());
  const int reader = test_support::Answer(dal.DAL_InspectDevice_Add("A1", "D01", "2024-05-06 07:08:09", person, "139", 1, 3, 2, 0, 1,
                                               "10.0.0.1:9468"));
  ASSERT_GT(reader, 0);
  // The time argument goes out as the request's time field and is read back as strReserve at 411.
  EXPECT_EQ(m_server.readers().request_of(reader)["time"].asString(), "2024-05-06 07:08:09");
  const int fingerprint = test_support::Answer(dal.DAL_Fingerprint_Add(reader, person, "F1"));
  ASSERT_GT(fingerprint, 0);

  auto readers = test_support::Looked(dal.DAL_InspectDevice_Get()).TakeValue();
  ASSERT_EQ(readers.size(), 1u);
  EXPECT_EQ(readers.front().strReserve, "2024-05-06 07:08:09");
  EXPECT_EQ(readers.front().iPeopleID, person);
  EXPECT_EQ(readers.front().iVoice, 3);
  ASSERT_EQ(readers.front().listFingerprint.size(), 1u);
  EXPECT_EQ(readers.front().listFingerprint.front().strPeopleName, kZhangSanGbk);
  EXPECT_EQ(readers.front().listFingerprint.front().iDeviceID, reader);

  // Passing -1 unlinks the reader's person, and ServerType changes from 1 to 2.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectDevice_Update(reader, "A2", "D01", "2024-05-06 07:08:09", -1, "--", 0, 0, 0, 0, 2, "")),
            reader);
  EXPECT_EQ(test_support::Answer(dal.DAL_Fingerprint_Delete(fingerprint)), 1);
  readers = test_support::Looked(dal.DAL_InspectDevice_Get()).TakeValue();
  ASSERT_EQ(readers.size(), 1u);
  EXPECT_EQ(readers.front().strName, "A2");
  EXPECT_EQ(readers.front().iPeopleID, -1);
  EXPECT_EQ(readers.front().ServerType, 2);
  EXPECT_TRUE(readers.front().listFingerprint.empty());

  EXPECT_EQ(test_support::Answer(dal.DAL_InspectDevice_Delete(reader)), 1);
  EXPECT_TRUE(test_support::Looked(dal.DAL_InspectDevice_Get()).TakeValue().empty());
  // Fingerprint writes and the reader delete leave no audit entry; the person's add is the first
  // event here.
  EXPECT_EQ(AuditEvents(), (Strings{kAddPeopleGbk + kZhangSanGbk, kAddReaderGbk + "A1", kEditReaderGbk + "A2"}));
}

TEST_F(RoundTrip, DeviceRecords) {
  {
    g_mapInspectPosDevice.Change([&](auto& cached) { cached[2].strCode = "C001"; });
    g_mapInspectPosDevice.Change([&](auto& cached) { cached[2].strName = kEastGateGbk; });
  }
  // Reader 4 carries code D01 and fingerprint F1. The record added below names only codes, so its
  // reader, person and checkpoint names at 453-455 must come from these cache entries.
  g_mapInspectDevice.Change([&](auto& cached) { cached[4].strCode = "D01"; });
  g_mapInspectDevice.Change([&](auto& cached) { cached[4].strName = "A1"; });
  FingerprintInfo fingerprint;
  fingerprint.strCode = "F1";
  fingerprint.strPeopleName = kZhangSanGbk;
  g_mapInspectDevice.Change([&](auto& cached) { cached[4].listFingerprint.push_back(fingerprint); });

  DAL_PatrolServer dal;
  const int id = test_support::Answer(dal.DAL_DeviceRecord_Add(5, "D01", "F1", "C001", "240506070809", "--"));
  ASSERT_GT(id, 0);
  const auto records = test_support::Looked(dal.DAL_DeviceRecord_Get()).TakeValue();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front().iID, id);
  EXPECT_EQ(records.front().iType, 5);
  EXPECT_EQ(records.front().strTime, "240506070809");
  EXPECT_EQ(records.front().strDeviceName, "A1");
  EXPECT_EQ(records.front().strPeopleName, kZhangSanGbk);
  EXPECT_EQ(records.front().strPositionName, kEastGateGbk);
  // Adding a device record also sends one patrol record. Its time 240506070809 is read as year,
  // month, day, hour, minute and second, two digits each, and is sent as 2024-05-06&07:08:09.
  const Json::Value patrol = m_server.patrol_records().all();
  ASSERT_EQ(patrol.size(), 1u);
  EXPECT_EQ(patrol[0]["strTime"].asString(), "2024-05-06&07:08:09");
  EXPECT_EQ(patrol[0]["strInspectPositionDeviceCode"].asString(), "C001");
}

TEST_F(RoundTrip, ExceptionRecords) {
  DAL_PatrolServer dal;
  const std::string run = "2024-05-06_08:00-09:00";
  // Exception records are found by plan ID and run; before any add, or under another plan as at
  // 473, the read gives a record with iID 0.
  EXPECT_EQ(test_support::Looked(dal.DAL_ExceptionRecord_Get(3, run)).TakeValue().iID, 0);
  const int id = test_support::Answer(dal.DAL_ExceptionRecord_Add(3, run, kBingGbk));
  ASSERT_GT(id, 0);
  ExceptionRecordInfo stored = test_support::Looked(dal.DAL_ExceptionRecord_Get(3, run)).TakeValue();
  EXPECT_EQ(stored.iID, id);
  EXPECT_EQ(stored.iPlanID, 3);
  EXPECT_EQ(stored.strTime, run);
  EXPECT_EQ(stored.strRemark, kBingGbk);
  EXPECT_EQ(test_support::Looked(dal.DAL_ExceptionRecord_Get(4, run)).TakeValue().iID, 0);

  EXPECT_EQ(test_support::Answer(dal.DAL_ExceptionRecord_Update(id, 3, run, "fixed")), id);
  EXPECT_EQ(test_support::Looked(dal.DAL_ExceptionRecord_Get(3, run)).TakeValue().strRemark, "fixed");
  // Updating an id the server does not hold answers -1.
  EXPECT_EQ(test_support::Answer(dal.DAL_ExceptionRecord_Update(id + 1, 3, run, "x")), -1);
}

TEST_F(RoundTrip, Pictures) {
  test_support::ScratchFolder folder;
  const std::string first = folder.file("first.jpg");
  const std::string second = folder.file("second.jpg");
  test_support::ScratchFolder::write(first, "ONE");
  test_support::ScratchFolder::write(second, "TWO");
  DAL_PatrolServer dal;
  const std::string run = "2024-05-06 08:00";  // the upload escapes the blank

  // Each upload answers 1, and the pictures are kept per plan and run in upload order.
  EXPECT_EQ(test_support::Answer(dal.DAL_UploadPic(first, 3, run, 1, "a.jpg")), 1);
  EXPECT_EQ(test_support::Answer(dal.DAL_UploadPic(second, 3, run, 1, "b.jpg")), 1);
  EXPECT_EQ(m_server.pictures().names(3, run), (Strings{"a.jpg", "b.jpg"}));
  EXPECT_EQ(m_server.pictures().bytes(3, run, "b.jpg"), "TWO");
  // The same call with 16 in place of 1 removed a.jpg, leaving only b.jpg.
  EXPECT_EQ(test_support::Answer(dal.DAL_UploadPic(first, 3, run, 16, "a.jpg")), 1);
  EXPECT_EQ(m_server.pictures().names(3, run), (Strings{"b.jpg"}));

  m_server.pictures().store(5, "20240506", "x.jpg", "X");
  m_server.pictures().store(5, "20240506", "y.jpg", "Y");
  // Names are listed per plan and date; plan 6 has none and gives an empty list.
  EXPECT_EQ(test_support::Looked(dal.DAL_UploadPic_GetNames(5, "20240506")).TakeValue(), (Strings{"x.jpg", "y.jpg"}));
  EXPECT_TRUE(test_support::Looked(dal.DAL_UploadPic_GetNames(6, "20240506")).TakeValue().empty());
}

TEST_F(RoundTrip, LoginRecords) {
  // Before any login is stored, the read gives an empty SchoolName.
  EXPECT_EQ(DAL_LoginInfo_Get().SchoolName, "");
  LoginSessionInfo info;
  info.UserID = "u1";
  info.UserName = kZhangSanGbk;
  info.SchoolID = "S01";
  info.SchoolName = kBingGbk;
  info.Token = "t0k";
  info.Time = "2024-05-06 07:08:09";
  DAL_LoginInfo_Add(info);
  const LoginSessionInfo stored = DAL_LoginInfo_Get();
  EXPECT_GT(stored.ID, 0);
  EXPECT_EQ(stored.UserName, kZhangSanGbk);
  EXPECT_EQ(stored.SchoolName, kBingGbk);
  EXPECT_EQ(stored.Token, "t0k");
  EXPECT_EQ(stored.Time, "2024-05-06 07:08:09");
  EXPECT_TRUE(Lines().empty());
}

TEST_F(RoundTrip, Rights) {
  DAL_PatrolServer dal;
  const std::string types = "\xb0\xb2\xb7\xc0,\xcf\xfb\xb7\xc0";  // 安防,消防
  EXPECT_GT(test_support::Answer(dal.Authority_Add("u2", kZhangSanGbk, types, "--", "")), 0);
  EXPECT_GT(test_support::Answer(dal.Authority_Add("u1", "n1", "--", "--", "")), 0);
  const auto rights = test_support::Looked(dal.Authority_Get()).TakeValue();
  ASSERT_EQ(rights.size(), 2u);
  // The map is ordered by user ID, so u1 comes first although it was added second; the
  // comma-separated types come back split into a list.
  EXPECT_EQ(rights.begin()->first, "u1");
  EXPECT_EQ(rights.at("u2").TypeAuthority, (Strings{"\xb0\xb2\xb7\xc0", "\xcf\xfb\xb7\xc0"}));

  // The update replaces both lists: TypeAuthority becomes just the placeholder, and the modules
  // are split on the comma.
  EXPECT_GT(test_support::Answer(dal.Authority_Update("u2", kZhangSanGbk, "--", "m1,m2", "r")), 0);
  const AuthorityInfo changed = test_support::Looked(dal.Authority_Get_ByID("u2")).TakeValue();
  EXPECT_EQ(changed.TypeAuthority, (Strings{"--"}));
  EXPECT_EQ(changed.strModuleAuthority, (Strings{"m1", "m2"}));
  // An unknown user ID gives an empty record, with no failure line.
  EXPECT_EQ(test_support::Looked(dal.Authority_Get_ByID("u9")).TakeValue().strUserID, "");
  EXPECT_TRUE(Lines().empty());

  // A second add for u2 answers -1 and writes one line that carries the server's -1 reply.
  EXPECT_EQ(test_support::Answer(dal.Authority_Add("u2", "again", "--", "--", "")), -1);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].text, "[Authority_Add]出错，错误信息为:-1");
}

}  // namespace
