#pragma once
// The picture names a run's listing gives, as the program keeps them. The service lists
// each name percent-encoded, so that "&" (which joins the listing), "%", "#", "+" and a
// blank reach the program as the name they are; the bytes are the name in UTF-8 or, for a
// picture an older client stored, in GBK. A name kept is the GBK name the user sees and
// the local copy takes. A name that cannot be kept (no text in either code page, no plain
// file name, or the same as a name kept before it, which would overwrite that picture's
// copy) is left out with a logged reason.
#include <string>
#include <vector>

class PictureNames {
 public:
  // The listing's pieces in order, as DAL_UploadPic_GetNames gives them.
  static std::vector<std::string> Keep(const std::vector<std::string>& listed);
  // One piece as a GBK name; "" when it has no text in either code page.
  static std::string Decode(const std::string& piece);
};
