#include "libprojectdb/models/catalogparamcolumnnamemapper.h"

#include "liblogging/clogger.h"

#include <QHash>

namespace Tavrin::Database {

namespace {

struct ParamColumnRow
{
    const char *id;
    const char *pipeColumn;
    const char *nodeColumn;
};

const ParamColumnRow paramColumnRows[] = {
#include "libprojectdb/models/catalogparamcolumns.inc"
};

struct ParamColumnTables
{
    ParamColumnTables()
    {
        for (const ParamColumnRow &row : paramColumnRows) {
            const QString id = QString::fromLatin1(row.id);
            if (row.pipeColumn)
                pipe.insert(id, QString::fromLatin1(row.pipeColumn));
            if (row.nodeColumn)
                node.insert(id, QString::fromLatin1(row.nodeColumn));
        }
    }
    QHash<QString, QString> pipe;
    QHash<QString, QString> node;
};

// A function-local static: the first caller fills it, concurrent first callers wait.
const ParamColumnTables &tables()
{
    static const ParamColumnTables instance;
    return instance;
}

QString lookUp(const QHash<QString, QString> &table, const QString &id)
{
    const auto found = table.constFind(id);
    if (found != table.constEnd())
        return *found;
    Logging::CLogger::logMessage(
            Logging::CLogger::Error, QStringLiteral("CatalogParamColumnNameMapper"),
            QStringLiteral("Catalog param to database map doesn contains ") + id);
    return QString();
}

} // namespace

QString CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName(const QString &id)
{
    return lookUp(tables().pipe, id);
}

QString CatalogParamColumnNameMapper::nodeObservationColumnIdToColumnName(const QString &id)
{
    return lookUp(tables().node, id);
}

} // namespace Tavrin::Database
