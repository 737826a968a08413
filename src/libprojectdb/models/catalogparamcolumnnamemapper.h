#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// Turns the parameter column id a catalog input field is bound to (such as "COL_ID_CLK1") into the
// column name of the pipe or node observation table. The tables are filled once, on first use
// from any thread, and only read afterwards.
class LIBPROJECTDB_EXPORT CatalogParamColumnNameMapper
{
public:
    CatalogParamColumnNameMapper() = delete;

    // Empty, with an error line, for an id that is not in the table.
    static QString pipeObservationColumnIdToColumnName(const QString &id);
    static QString nodeObservationColumnIdToColumnName(const QString &id);
};

} // namespace Tavrin::Database
