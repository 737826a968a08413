#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace Tavrin::QmlWrapper {

// Lookups by one bound ":id" on the calling thread's connection to a project database, each
// statement prepared once and bound again on the next call. The statements come from the code
// (table descriptors), never from outside. Kept by one object on one thread; a new connection
// (another project) starts over.
class LIBQMLBRIDGE_EXPORT PreparedLookup
{
public:
    // The first column of every row in the named database file; empty on a failed statement
    // (logged) and without a file: several projects may be loaded, the caller names its own.
    QVariantList firstColumn(const QString &databaseFileName, const QString &statement,
                             const QVariant &id);
    QVariant firstValue(const QString &databaseFileName, const QString &statement,
                        const QVariant &id);
    void clear();

private:
    QSqlDatabase m_database;
    QHash<QString, QSqlQuery> m_queries;
};

} // namespace Tavrin::QmlWrapper
