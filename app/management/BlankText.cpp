/*
 * Scans the GBK bytes, skipping ASCII blanks and the two-byte full-width space; any other byte
 * makes the text non-blank.
 */
#include "app/management/BlankText.h"

namespace {

// The full-width space in GBK.
const unsigned char kWideSpaceLead = 0xA1;
const unsigned char kWideSpaceTrail = 0xA1;

bool IsNarrowBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool BlankText::IsBlank(const std::string& gbk) {
  for (size_t i = 0; i < gbk.size(); ++i) {
    if (IsNarrowBlank(gbk[i])) continue;
    // A lead byte without its trail, such as a lead byte at the very end, counts as a non-blank
    // character.
    const bool wideSpace = static_cast<unsigned char>(gbk[i]) == kWideSpaceLead && i + 1 < gbk.size() &&
                           static_cast<unsigned char>(gbk[i + 1]) == kWideSpaceTrail;
    if (!wideSpace) return false;
    // Steps over the trail byte of the full-width space.
    ++i;
  }
  return true;
}
