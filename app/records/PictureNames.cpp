/*
 * Reads each piece of a picture listing and fails the whole listing when any piece holds a
 * forbidden file-name character. Otherwise it keeps the pieces that are plain file names, each the
 * first time it appears. Every piece left out is logged with a reason.
 */
#include "app/records/PictureNames.h"

#include <algorithm>
#include <set>

#include "CommonTools/files/FileNameCheck.h"
#include "data/exchange/DalLog.h"
#include "platform/base/text/CodePage.h"

namespace {

// The line of a picture that was not fetched, with why when it was refused for more than
// being no plain file name.
void Refuse(const std::string& name, const char* why) {
  // An empty reason gives a line with only the name.
  DalLog::InfoLine("下载图片失败，" + name +
                   (why[0] != 0 ? std::string("：") + why : std::string()) + "\n");
}

}  // namespace

bool PictureNames::Reads(const std::string& piece) {
  const std::wstring wide = platform::codepage::GbkToWide(piece, platform::codepage::Policy::Replacement);
  return std::none_of(wide.begin(), wide.end(), CommonTools::is_forbidden_file_name_char);
}

DalResult<PictureNames::Names> PictureNames::Read(DalResult<Names> listed) {
  // A failed listing is returned unchanged, with its own failure.
  if (!listed.Ok()) return listed;
  const Names pieces = listed.TakeValue();
  if (!std::all_of(pieces.begin(), pieces.end(), Reads)) {
    DalLog::InfoLine("图片列表无法识别\n");
    return DalResult<Names>::Failed(DalFailure::Unreadable, "图片列表无法识别");
  }
  Names kept;
  std::set<std::string> seen;
  for (const std::string& name : pieces) {
    if (!CommonTools::is_plain_file_name(name)) {
      Refuse(name, "");
    } else if (!seen.insert(name).second) {
      Refuse(name, "与另一图片同名");
    } else {
      kept.push_back(name);
    }
  }
  return DalResult<Names>::Found(std::move(kept));
}
