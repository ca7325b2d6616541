/*
 * Posts done and total only when the whole percent changes or the job reaches total; for example
 * 150 of 1000 posts 15.
 */
#include "app/shell/dialogs/BusyProgress.h"

void BusyProgress::Report(std::size_t done, std::size_t total) const {
  if (m_hwndBusy == nullptr || total == 0) return;
  const int percent = static_cast<int>(done * 100 / total);
  if (m_shownPercent.exchange(percent) == percent && done != total) return;
  ::PostMessageW(m_hwndBusy, WM_BUSY_PROGRESS, static_cast<WPARAM>(done), static_cast<LPARAM>(total));
}
