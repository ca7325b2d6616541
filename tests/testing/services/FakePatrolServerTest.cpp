/*
 * Checks the fake patrol server through the program's own HTTP helper and downloader, as the
 * client reaches a server. Writes post JSON to api paths and compare the text reply, "1" for
 * accepted and "-1" for refused. Pictures stored in the fake are fetched into a temporary file
 * whose bytes are compared, or whose absence shows a 404.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CommonTools/net/HttpDownload.h"
#include "CommonTools/net/HttpHelper.h"
#include "testing/services/FakePatrolServer.h"

namespace {

using test_support::FakePatrolServer;

// One posted write with the reply text it must get.
struct WriteCase {
  const char* what;
  std::string path;
  std::string body;
  std::string reply;
};

// Posts body to base_url() plus path with kPost; the reply text is all the tests compare.
std::string Post(const FakePatrolServer& server, const std::string& path, std::string body) {
  std::string url = server.base_url() + path;
  std::string reply;
  CommonTools::http_helper::instance()->request(url, body, CommonTools::http_helper::kPost, reply);
  return reply;
}

// A round trip only proves something if the fake refuses what the real server would not
// understand: every field present, none extra, each in its JSON form.
TEST(FakePatrolServer, RefusesWritesThatDoNotMatchTheServerInterface) {
  // The fields every add and update share, each value sent as a JSON string.
  const std::string person =
      "\"strName\":\"n\",\"UserID\":\"P\",\"iIdentity\":\"6\",\"strTelephone\":\"1\",\"strReserve\":\"--\"";
  // The cases run in order against one server: the first add creates record 1, which the last case
  // deletes, and each refused write changes nothing.
  const WriteCase cases[] = {
      {"a well-formed add", "api/InspectPeople/Add", "{\"iGroup\":\"1\"," + person + "}", "1"},
      {"an integer sent as a number where text is due", "api/InspectPeople/Add", "{\"iGroup\":1," + person + "}", "-1"},
      {"a key missing", "api/InspectPeople/Add", "{" + person + "}", "-1"},
      {"a key too many", "api/InspectPeople/Add", "{\"iGroup\":\"1\",\"x\":\"\"," + person + "}", "-1"},
      {"not JSON", "api/InspectPeople/Add", "iGroup=1", "-1"},
      {"an update of a missing record", "api/InspectPeople/Update", "{\"iID\":\"9\",\"iGroup\":\"1\"," + person + "}",
       "-1"},
      {"an update with its id in the wrong form", "api/InspectPeople/Update",
       "{\"iID\":1,\"iGroup\":\"1\"," + person + "}", "-1"},
      {"a delete with its id in the wrong form", "api/InspectPeople/Delete", "{\"iID\":1}", "-1"},
      {"a delete of the record added above", "api/InspectPeople/Delete", "{\"iID\":\"1\"}", "1"},
  };
  FakePatrolServer server;
  for (const WriteCase& c : cases) {
    EXPECT_EQ(Post(server, c.path, c.body), c.reply) << c.what;
  }
  // The only accepted add was undone by the only accepted delete.
  EXPECT_EQ(server.people().size(), 0u);
}

// The pictures a client downloads are the bytes the upload stored, under the plan, the run
// and the name; anything else is a 404, which leaves the client no file.
TEST(FakePatrolServer, ServesStoredPicturesUnderTheirRunAndName) {
  FakePatrolServer server;
  // A picture is stored under its plan, run and name.
  server.pictures().store(3, "2024050108000900", "a.jpg", "JPEG-A");
  server.pictures().store(3, "2024050108000900", "\xcd\xbc.png", "PNG-GBK");  // "图.png" in GBK
  const struct {
    const char* what;
    std::string path;
    std::string bytes;  // "" for a 404
  } cases[] = {
      {"a stored picture", "ResPic/3/2024050108000900/a.jpg", "JPEG-A"},
      {"a name sent in UTF-8 finds its GBK form", "ResPic/3/2024050108000900/%E5%9B%BE.png", "PNG-GBK"},
      {"another run", "ResPic/3/2024050109000900/a.jpg", ""},
      {"another plan", "ResPic/4/2024050108000900/a.jpg", ""},
      {"an unknown name", "ResPic/3/2024050108000900/b.jpg", ""},
      {"no name", "ResPic/3/2024050108000900", ""},
  };
  // One target file is reused and removed before each case, so a leftover can never pass a 404
  // check.
  const std::filesystem::path target = std::filesystem::temp_directory_path() / "fake-patrol-picture.bin";
  for (const auto& c : cases) {
    std::filesystem::remove(target);
    // http_download returns 0 on success.
    const int result = http_download((server.base_url() + c.path).c_str(), target.string().c_str());
    if (c.bytes.empty()) {
      EXPECT_NE(result, 0) << c.what;
      EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
      continue;
    }
    ASSERT_EQ(result, 0) << c.what;
    std::ifstream file(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.bytes) << c.what;
  }
  std::filesystem::remove(target);
}

}  // namespace
