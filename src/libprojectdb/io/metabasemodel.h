#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>

namespace Tavrin::Database {

// The column helpers of the meta list models that meta records depend on. Stateless.
class LIBPROJECTDB_EXPORT MetaBaseModel
{
public:
    MetaBaseModel() = delete;

    // ":" and the column name in lower case: the key of the column in a record and its named
    // placeholder in the models' statements.
    static QString sqlColumnToPlaceholderKey(const QString &column);
    static QString keyColumn(ObjectType type);
    static QString pkColumn(ObjectType type);
    static QString timestampColumn(ObjectType type);
    static QString sortOrderColumn(ObjectType type);
};

} // namespace Tavrin::Database
