/*
 * Copies the checkpoint and reader caches once, indexed by code, then fills device records' names
 * from those copies. The constructor reads each cache inside its Read call, appending each entry
 * to a vector and indexing its code in a CodeTable. Resolve looks up the record's checkpoint code
 * and reader code, then searches the matched reader's fingerprints for the person.
 */
#include "data/access/DeviceRecordNames.h"

#include <map>

#include "data/access/StartupCaches.h"

DeviceRecordNames::DeviceRecordNames() {
  g_mapInspectPosDevice.Read([this](const std::map<int, InspectPosDeviceInfo>& positions) {
    // The table is sized to the entry count before any insert, and the vector is reserved so that
    // no push_back reallocates the codes the table views.
    m_positionCodes = CodeTable(positions.size());
    m_positions.reserve(positions.size());
    // Ascending id, and the table keeps the first: the smallest id names a shared code.
    for (const auto& entry : positions) {
      const InspectPosDeviceInfo& position = entry.second;
      m_positions.push_back(PositionNames{position.strCode, position.strName, position.strAreaName});
      // A duplicate code fails Insert, and its entry is removed again, so table indices stay equal
      // to vector positions. For example, if ids 3 and 5 share code "A", id 3 is kept at index 0,
      // while id 5 is appended at index 1, rejected and popped.
      if (!m_positionCodes.Insert(m_positions.back().strCode, int(m_positions.size()) - 1)) m_positions.pop_back();
    }
  });
  g_mapInspectDevice.Read([this](const std::map<int, InspectDeviceInfo>& devices) {
    m_deviceCodes = CodeTable(devices.size());
    m_devices.reserve(devices.size());
    for (const auto& entry : devices) {
      m_devices.push_back(entry.second);
      if (!m_deviceCodes.Insert(m_devices.back().strCode, int(m_devices.size()) - 1)) m_devices.pop_back();
    }
  });
}

void DeviceRecordNames::Resolve(DeviceRecordInfo& record) const {
  const int position = m_positionCodes.Find(record.strInspectPositionDeviceCode);
  if (position >= 0) {
    record.strPositionName = m_positions[position].strName;
    record.strAreaName = m_positions[position].strAreaName;
  }
  const int device = m_deviceCodes.Find(record.strDeviceCode);
  // Without a reader match, the device and person names keep whatever they held before.
  if (device < 0) return;
  const InspectDeviceInfo& reader = m_devices[device];
  record.strDeviceName = reader.strName;
  // Only the matched reader's fingerprints name the person.
  for (const FingerprintInfo& fingerprint : reader.listFingerprint) {
    // The first matching fingerprint wins, and the search stops there.
    if (fingerprint.strCode == record.strPeopleCode) {
      record.strPeopleName = fingerprint.strPeopleName;
      return;
    }
  }
}
