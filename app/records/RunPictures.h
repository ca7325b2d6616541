#pragma once
// The pictures of one plan run: their names on the picture service and the local copy
// under "<program folder>\res\<plan id>\<time key>", which every fetch empties and
// refills. A name the service lists that is no plain file name (a separator, "..", a
// character Windows refuses) is logged as a failed download and left out: it never
// becomes a local path.
#include <string>
#include <vector>

#include "CommonTools/net/RequestFailure.h"

class RunPictures {
 public:
  RunPictures(int planId, std::string timeKey);

  const std::wstring& RunFolder() const { return m_runFolder; }
  // The names of the pictures the last fetch brought, in the service's order.
  const std::vector<std::string>& Names() const { return m_names; }
  // Why the last fetch could not list the pictures (it then has no names, which is no
  // run without pictures); no failure when it could.
  const CommonTools::RequestFailure& ListFailure() const { return m_listFailure; }
  // Run folder + "\" + name.
  std::wstring LocalPath(const std::string& name) const;
  // False when the time key is no plain file name or a local folder could not be made
  // (then nothing local is touched). A listing that failed or did not read leaves the
  // names and the local copies as they were; ListFailure says which it was.
  bool Fetch();

 private:
  bool PrepareFolders() const;

  int m_nPlanId;
  std::string m_strTimeKey;
  std::wstring m_resFolder;
  std::wstring m_planFolder;
  std::wstring m_runFolder;
  std::vector<std::string> m_names;
  CommonTools::RequestFailure m_listFailure;
};
