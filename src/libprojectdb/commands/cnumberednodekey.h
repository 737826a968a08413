#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

// Node keys made of a prefix and a running number, such as a lateral's connection node "S1-AP08":
// the number after the highest that a node key with the prefix carries, two digits at least, gaps
// not reused. Stateless; runs on the given connection, so inside a transaction it counts the
// nodes that transaction has written.
class LIBPROJECTDB_EXPORT CNumberedNodeKey
{
public:
    CNumberedNodeKey() = delete;

    // False, logged, with key untouched, when the count fails.
    static bool next(QSqlDatabase database, const QString &prefix, QString &key);
};

} // namespace Tavrin::Database
