// Every committed input of every fuzz target, seeds and the reproducers of what the
// fuzzers found, run through its target in the normal suite: a fault that comes back
// fails here, under the sanitizers or as a plain crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

// One fuzz target: the name of its corpus folder under FUZZ_CORPUS_DIR, which also serves
// unchanged as the test's name, and the entry function that each of its inputs is fed to.
struct Target {
  const char* name;  // the corpus folder
  int (*run)(const uint8_t*, size_t);
};

// Lets gtest show a parameter by its folder name in test output and failures, rather than as raw
// bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class CorpusReplay : public ::testing::TestWithParam<Target> {};

// Each file in the target's folder is read whole, in binary, and passed to the target. A nonzero
// return fails only that input, while a crash or sanitizer report stops the whole run.
TEST_P(CorpusReplay, EveryInputRunsThrough) {
  const std::filesystem::path folder = std::filesystem::path(FUZZ_CORPUS_DIR) / GetParam().name;
  // Checked first, so a missing or misnamed folder fails with its path. Otherwise the directory
  // iterator below would throw a filesystem exception.
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int inputs = 0;
  // Entries come in no set order, and subfolders are not descended into.
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(file.path(), std::ios::binary);
    // The extra parentheses keep this a variable rather than a function declaration. An empty file
    // yields zero bytes, which the target must accept like any other input.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Puts the file's name on every failure reported in this iteration.
    SCOPED_TRACE(file.path().filename().string());
    EXPECT_EQ(0, GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ++inputs;
  }
  // An empty or wrongly filled folder would otherwise pass without running anything.
  EXPECT_GT(inputs, 0) << "a target without seeds";
}

// Each name must be both an existing corpus folder and a valid gtest name (letters, digits,
// underscores), since the naming lambda returns it as it is.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"markup_parser", &fuzz::FuzzMarkupParser},
                                           Target{"dialog_builder", &fuzz::FuzzDialogBuilder},
                                           Target{"reply_list", &fuzz::FuzzReplyList},
                                           Target{"reply_record", &fuzz::FuzzReplyRecord},
                                           Target{"zip_reader", &fuzz::FuzzZipReader},
                                           Target{"profile_reader", &fuzz::FuzzProfileReader},
                                           Target{"value_parsers", &fuzz::FuzzValueParsers},
                                           Target{"markup_text", &fuzz::FuzzMarkupText},
                                           Target{"records_file", &fuzz::FuzzRecordsFile},
                                           Target{"plans", &fuzz::FuzzPlans},
                                           Target{"routes", &fuzz::FuzzRoutes},
                                           Target{"route_checkpoints", &fuzz::FuzzRouteCheckpoints},
                                           Target{"checkpoints", &fuzz::FuzzCheckpoints},
                                           Target{"readers", &fuzz::FuzzReaders},
                                           Target{"fingerprints", &fuzz::FuzzFingerprints},
                                           Target{"rights", &fuzz::FuzzRights},
                                           Target{"audit_log", &fuzz::FuzzAuditLog},
                                           Target{"device_records", &fuzz::FuzzDeviceRecords},
                                           Target{"exception_record", &fuzz::FuzzExceptionRecord},
                                           Target{"people", &fuzz::FuzzPeople},
                                           Target{"record_forms", &fuzz::FuzzRecordForms},
                                           Target{"write_reply", &fuzz::FuzzWriteReply},
                                           Target{"login_reply", &fuzz::FuzzLoginReply},
                                           Target{"platform_replies", &fuzz::FuzzPlatformReplies},
                                           Target{"platform_users", &fuzz::FuzzPlatformUsers},
                                           Target{"campus", &fuzz::FuzzCampus},
                                           Target{"address_xml", &fuzz::FuzzAddressXml},
                                           Target{"image_decoder", &fuzz::FuzzImageDecoder},
                                           Target{"picture_tile", &fuzz::FuzzPictureTile},
                                           Target{"broker_message", &fuzz::FuzzBrokerMessage},
                                           Target{"command_line", &fuzz::FuzzCommandLine},
                                           Target{"picture_names", &fuzz::FuzzPictureNames}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
