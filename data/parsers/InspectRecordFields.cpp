/*
 * Fills an InspectRecordInfo from one JSON object for every record parser of this family. Each
 * field is assigned as soon as it is read.
 */
#include "data/parsers/InspectRecordFields.h"

#include "data/parsers/JsonFields.h"

namespace dal {

void ReadInspectRecord(const Json::Value& element, InspectRecordInfo& record, bool timeBeforeDate) {
  record.iID = ReadInt(element, "iID");
  record.iType = ReadInt(element, "iType");
  record.iPlanID = ReadInt(element, "iPlanID");
  record.iPositionID = ReadInt(element, "iPositionID");
  record.iState = ReadInt(element, "iState");
  record.iResult = ReadInt(element, "iResult");
  record.iAbnormal = ReadInt(element, "iAbnormal");
  record.strInspectPeopleID = ReadText(element, "strInspectPeopleID");
  // Only the order of the two reads differs. If one of them throws, the flag decides whether the
  // other had already been assigned.
  if (timeBeforeDate) {
    record.strTime = ReadText(element, "strTime");
    record.strDate = ReadText(element, "strDate");
  } else {
    record.strDate = ReadText(element, "strDate");
    record.strTime = ReadText(element, "strTime");
  }
  record.strPhoto = ReadText(element, "strPhoto");
  record.strSound = ReadText(element, "strSound");
  record.strReserve = ReadText(element, "strReserve");
}

}  // namespace dal
