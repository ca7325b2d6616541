#pragma once
// The busy pattern, which every long job of the program follows: the job runs on a
// window worker while the calling (UI) thread sits in the busy window's modal loop,
// painting and running its timers. The job's end, handed back to the calling thread,
// closes the busy window with 2 when it is still there; a job that ends before the loop
// starts still closes it (the hand-over waits in the queue). When the busy window's time-out closes it first, the
// caller's window stays disabled and the caller keeps pumping its messages until the
// job has ended, so a job that shows a message box or sends to a UI-thread window is
// served; what the job produced is applied only after it has ended.
//
// Jobs never touch controls: a job computes and returns, and the step given with it
// applies the result on the calling thread. Nor do they show the program's messages: a
// check that needs no server or device runs before the job, and what the job finds is
// told by the apply step. A box shown from the job would run on the job's thread, which
// stays busy until somebody answers it.
#include <functional>
#include <optional>
#include <utility>

#include "app/shell/dialogs/BusyProgress.h"
#include "platform/win32.h"

// The busy window's settings the program uses: (180000, 1), (180000, 0), and
// (600000, 1) while a fingerprint is captured. Returns the busy window's result (2,
// however it closed). An exception the job threw is thrown here once the job has
// ended.
UINT RunBusy(HWND hwndParent, int timeout, int showText, const std::function<void()>& job);

// The same for a job that tells the busy window how far it has come.
UINT RunBusyWithProgress(HWND hwndParent, int timeout, int showText,
                         const std::function<void(const BusyProgress&)>& job);

// The same, then `apply` on the calling thread with what the job returned.
template <class Job, class Apply>
UINT RunBusy(HWND hwndParent, int timeout, int showText, Job job, Apply apply) {
  std::optional<decltype(job())> result;
  const UINT closed = RunBusy(hwndParent, timeout, showText, [&] { result.emplace(job()); });
  if (result) apply(*result);
  return closed;
}

template <class Job, class Apply>
UINT RunBusyWithProgress(HWND hwndParent, int timeout, int showText, Job job, Apply apply) {
  std::optional<decltype(job(std::declval<const BusyProgress&>()))> result;
  const UINT closed = RunBusyWithProgress(hwndParent, timeout, showText,
                                          [&](const BusyProgress& progress) { result.emplace(job(progress)); });
  if (result) apply(*result);
  return closed;
}
