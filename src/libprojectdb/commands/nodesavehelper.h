#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libsettings/autonamingkeyformats.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// Default values of a new node. Stateless; runs on the executor thread inside the running
// operation, with the connection that holds its transaction.
class LIBPROJECTDB_EXPORT NodeSaveHelper
{
public:
    using Values = QHash<QString, QVariant>;

    NodeSaveHelper() = delete;

    static QString getDefaultKey(const Shared::AutoNamingKeyFormats &formats, const Values &values);
    // Fills key, type, project, time stamp and sort order; false, and the create must fail,
    // when no sort order can be had.
    static bool defaultNodeValues(const Shared::AutoNamingKeyFormats &formats, Values &values,
                                  QSqlDatabase database, const QString &projectId, bool connection);
};

} // namespace Tavrin::Database
