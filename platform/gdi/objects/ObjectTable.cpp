/*
 * Keeps the set of live object addresses under a mutex. GdiObject's constructor and destructor add
 * and remove each address, and Find answers a handle only while its address is in the set.
 */
#include "platform/gdi/objects/ObjectTable.h"

#include <mutex>
#include <unordered_set>

#include "platform/gdi/objects/GdiObject.h"

namespace platform::gdi {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_set<const void*> live;
};

Table& TheTable() {
  static Table* table = new Table;  // outlives every static object that holds handles
  return *table;
}

}  // namespace

void ObjectTable::Add(GdiObject* object) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.live.insert(object);
}

void ObjectTable::Remove(GdiObject* object) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.live.erase(object);
}

GdiObject* ObjectTable::Find(const void* handle) {
  if (!handle) return nullptr;
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (table.live.count(handle) == 0) return nullptr;
  // A handle is the GdiObject address that Add stored, so casting it back gives that same object.
  return static_cast<GdiObject*>(const_cast<void*>(handle));
}

DWORD ObjectTable::TypeOf(const GdiObject* object) { return object->Type(); }

}  // namespace platform::gdi
