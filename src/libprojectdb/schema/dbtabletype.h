/*
 * Numbers the domain tables from 0 to 22 without gaps, so a value can be used directly as an
 * index, while -1 stands for no table.
 */
#pragma once

#include <cstdint>

namespace Tavrin::Database {

// The 23 tables that hold domain objects; the index of the table descriptors.
enum DBTableType : int32_t {
    DBTableTypeNone = -1,
    DBTableTypeProject = 0,
    DBTableTypeJob = 1,
    DBTableTypeSection = 2,
    DBTableTypeSecInsp = 3,
    DBTableTypeSecObs = 4,
    DBTableTypeNode = 5,
    DBTableTypeNodInsp = 6,
    DBTableTypeMetaVer = 7,
    DBTableTypeParticipant = 8,
    DBTableTypeContact = 9,
    DBTableTypeOperator = 10,
    DBTableTypeEquipment = 11,
    DBTableTypeSecObsMm = 12,
    DBTableTypeNodObsMm = 13,
    DBTableTypeLocation = 14,
    DBTableTypeSecMes = 15,
    DBTableTypeSecMP = 16,
    DBTableTypeJobPx = 17,
    DBTableTypeUsrVer = 18,
    DBTableTypeDocu = 19,
    DBTableTypeNodObs = 20,
    DBTableTypeNodPart = 21,
    DBTableTypeNodEntry = 22
};

// Has to stay one above the highest enumerator: a table added as 23 fails isValidTableType() until
// this becomes 24.
constexpr int DBTableTypeCount = 23;

// Takes a plain int, so a raw number can be tested before it is cast to DBTableType; 0 and 22
// pass, -1 and 23 do not.
constexpr bool isValidTableType(int tableType)
{
    return tableType >= 0 && tableType < DBTableTypeCount;
}

} // namespace Tavrin::Database
