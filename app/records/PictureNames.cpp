#include "app/records/PictureNames.h"

#include <set>

#include "CommonTools/files/FileNameCheck.h"
#include "data/exchange/DalLog.h"
#include "platform/base/text/CodePage.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string PercentDecoded(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
      continue;
    }
    bytes += text[i];
  }
  return bytes;
}

// The line of a picture that was not fetched, with why when it was refused for more than
// being no plain file name.
void Refuse(const std::string& name, const char* why) {
  DalLog::InfoLine("下载图片失败，" + name + (why[0] != 0 ? std::string("：") + why : std::string()) + "\n");
}

}  // namespace

std::string PictureNames::Decode(const std::string& piece) {
  const std::string bytes = PercentDecoded(piece);
  bool complete = false;
  const std::wstring wide = platform::codepage::Utf8ToWide(bytes, platform::codepage::Policy::Skip, &complete);
  if (complete) {
    const std::string gbk = platform::codepage::WideToGbk(wide, platform::codepage::Policy::Skip, &complete);
    if (complete) return gbk;
  }
  platform::codepage::GbkToWide(bytes, platform::codepage::Policy::Skip, &complete);
  return complete ? bytes : std::string();
}

std::vector<std::string> PictureNames::Keep(const std::vector<std::string>& listed) {
  std::vector<std::string> kept;
  std::set<std::string> seen;
  for (const std::string& piece : listed) {
    const std::string name = Decode(piece);
    if (name.empty()) {
      Refuse(piece, "名称无法识别");
    } else if (!CommonTools::is_plain_file_name(name)) {
      Refuse(name, "");
    } else if (!seen.insert(name).second) {
      Refuse(name, "与另一图片同名");
    } else {
      kept.push_back(name);
    }
  }
  return kept;
}
