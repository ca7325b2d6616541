/*
 * Keeps each accelerator table as a copy of its entries in a process-wide map, keyed by an
 * invented handle value, under one mutex. The entries are never read back: DestroyAcceleratorTable
 * only erases them. A handle is therefore valid from its creation until the first destroy.
 */
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/core/Error.h"
#include "platform/user/input/Accelerator.h"

namespace {

// Tables are made on any thread; handles count up and are never used twice.
struct AcceleratorTables {
  std::mutex lock;
  // Starts at 0x100 and steps by 4, so no handle is null.
  uintptr_t next = 0x100;
  std::map<uintptr_t, std::vector<ACCEL>> tables;
};

AcceleratorTables& Tables() {
  static AcceleratorTables tables;
  return tables;
}

}  // namespace

HACCEL CreateAcceleratorTableW(LPACCEL paccel, int cAccel) {
  if (paccel == nullptr || cAccel < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  AcceleratorTables& all = Tables();
  std::lock_guard<std::mutex> guard(all.lock);
  const uintptr_t handle = all.next;
  all.next += 4;
  // The count is trusted: cAccel entries are copied from paccel.
  all.tables.emplace(handle, std::vector<ACCEL>(paccel, paccel + cAccel));
  return reinterpret_cast<HACCEL>(handle);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  AcceleratorTables& all = Tables();
  std::lock_guard<std::mutex> guard(all.lock);
  // Erasing a handle that is absent, including one already destroyed, reports an invalid handle.
  if (all.tables.erase(reinterpret_cast<uintptr_t>(hAccel)) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
