/*
 * Keeps the last ParseEnd separately for each thread, starting as Read, so parses on different
 * threads never see each other's result.
 */
#include "data/parsers/ParseEnd.h"

namespace dal {

namespace {

thread_local ParseEnd t_lastEnd = ParseEnd::Read;

}  // namespace

ParseEnd LastParseEnd() { return t_lastEnd; }

void RecordParseEnd(ParseEnd end) { t_lastEnd = end; }

}  // namespace dal
