#pragma once
// Text from outside (a reply, a name a server listed, a broker message) written into a
// log line. A line break or another control character in it would start a line of its
// own that reads as the program's; each is written as an escape instead ("\n", "\r",
// "\t", "\xNN"), so one logged event stays one line. Only bytes below 0x20 and 0x7F are
// touched: no GBK character holds one, so the text's characters come through whole.
#include <string>
#include <string_view>

namespace CommonTools {

std::string logged_text(std::string_view outside);

}  // namespace CommonTools
