/*
 * Task memory is the C heap; a zero request becomes one byte, so malloc's implementation-defined
 * answer for zero never arises.
 */
#include "platform/com/runtime/TaskMemory.h"

#include <cstdlib>

LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb == 0 ? 1 : cb); }

void CoTaskMemFree(LPVOID pv) { std::free(pv); }
