#pragma once

#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

#include <cstdint>

namespace Tavrin::Database {

// What deleting the referenced row does to the rows that refer to it.
enum DBRelationKind : int32_t {
    RelationProjectLink = 0,
    RelationClearOnDelete = 1,
    RelationReference = 2,
    RelationCascadeDelete = 3
};

// One reference column between two tables that hold domain objects.
struct DBTableRelation
{
    QString sourceTable;
    QString sourceColumn;
    QString referencedTable;
    QString referencedColumn;
    DBTableType sourceTableType;
    DBTableType referencedTableType;
    DBRelationKind relationKind;
};

} // namespace Tavrin::Database
