#pragma once
// While a thread fills a StartupCacheSet, the data access on that thread names what its
// parsers read (a checkpoint's building, a route's checkpoints, a plan's route and people,
// a fingerprint's person) from that set, never from the caches in use, which it is about to
// replace and which may still be empty. Scoped to the thread and nested like a stack.
#include "data/access/StartupCacheSet.h"

namespace dal {

class LoadingCaches {
 public:
  explicit LoadingCaches(const StartupCacheSet& set);
  ~LoadingCaches();
  LoadingCaches(const LoadingCaches&) = delete;
  LoadingCaches& operator=(const LoadingCaches&) = delete;

  // The set this thread is filling; null on a thread that fills none.
  static const StartupCacheSet* OnThisThread();

 private:
  const StartupCacheSet* previous_;
};

}  // namespace dal
