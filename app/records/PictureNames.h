#pragma once
// The picture names a run's listing gives, as the program keeps them. The service lists
// each name as it is stored, joined by "&", and the transport has made the listing GBK:
// a piece is the name the user sees and the local copy takes, nothing to decode ("%41" in
// a name is those three characters). A listing with a piece no stored file could be
// named (a separator, a drive, a control character: an error page, a cut or garbled
// reply) does not read, and names nothing at all. A name that reads but cannot be kept
// (empty, "..", a device name, or the same as a name kept before it, which would
// overwrite that picture's copy) is left out with a logged reason.
#include <string>
#include <vector>

#include "data/exchange/DalResult.h"

class PictureNames {
 public:
  using Names = std::vector<std::string>;

  // The listing as DAL_UploadPic_GetNames gives it; a failed listing stays failed, one
  // that does not read fails as Unreadable.
  static DalResult<Names> Read(DalResult<Names> listed);
  // False when the piece cannot be the name of a stored file.
  static bool Reads(const std::string& piece);
};
