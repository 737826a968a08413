#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tavrin::Templates {

// Reads the rows of the table "Tabelle1" of one Access file through ODBC. Every read opens and
// closes handles of its own, so readers on different threads need no lock.
class LIBTEMPLATES_EXPORT MdbReader
{
public:
    explicit MdbReader(const QString &filePath);

    // All rows, ten texts each, in the driver's order; empty on any failure.
    QList<QStringList> read();
    // The column's value of the current row; a null text for NULL or on failure.
    static QString getColData(void *statement, int column);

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
