/*
 * Keeps, for each thread, the StartupCacheSet being filled; each LoadingCaches saves the previous
 * pointer and restores it when destroyed, so scopes nest.
 */
#include "data/access/LoadingCaches.h"

namespace dal {

namespace {

thread_local const StartupCacheSet* t_loading = nullptr;

}  // namespace

LoadingCaches::LoadingCaches(const StartupCacheSet& set) : previous_(t_loading) { t_loading = &set; }

LoadingCaches::~LoadingCaches() { t_loading = previous_; }

const StartupCacheSet* LoadingCaches::OnThisThread() { return t_loading; }

}  // namespace dal
