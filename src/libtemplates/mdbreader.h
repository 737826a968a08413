#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

namespace Tavrin::Templates {

// Reads the rows of the table "Tabelle1" of one Access file through Qt's ODBC driver. Every read
// opens and closes a connection of its own, so readers on different threads need no lock.
class LIBTEMPLATES_EXPORT MdbReader
{
public:
    explicit MdbReader(const QString &filePath);

    // All rows, ten texts each, in the driver's order; empty on any failure.
    QList<QStringList> read();
    // The column's value (1 to 10) of the query's current row as text, cut to 1023 bytes of
    // UTF-8; a null text for NULL or on failure.
    static QString getColData(const QSqlQuery &query, int column);

    // The driver (a registered name or a library path) and the connection attribute that names
    // the database file. Without an override the Access driver is looked for on the machine.
    static void setDriver(const QString &driver, const QString &databaseAttribute);
    // Empty when the path cannot be written safely (a ";" would start a new attribute).
    static QString connectionString(const QString &driver, const QString &databaseAttribute,
                                    const QString &filePath);

private:
    QString m_filePath;
};

} // namespace Tavrin::Templates
