#include "data/parsers/ParseFailureLog.h"

#include <atomic>

namespace {

// Constant-initialised, so a log handed while other files are being initialised stays.
std::atomic<ParseFailureLog*> g_handed{nullptr};

}  // namespace

void ParseFailureLog::Hand(ParseFailureLog* log) { g_handed.store(log, std::memory_order_release); }

ParseFailureLog* ParseFailureLog::Handed() { return g_handed.load(std::memory_order_acquire); }
