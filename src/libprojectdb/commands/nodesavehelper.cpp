/*
 * Prepares the column values of a new node in place, before the row is written. Key and type are
 * filled in only when they are empty, while project, time stamp and sort order are set over
 * whatever was there.
 */
#include "libprojectdb/commands/nodesavehelper.h"

#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "libsettings/autonaming.h"

namespace Tavrin::Database {

using Shared::AutoNaming;

QString NodeSaveHelper::getDefaultKey(const Shared::AutoNamingKeyFormats &formats,
                                      const Values &values)
{
    AutoNaming::Values naming;
    for (const char *column : {AutoNaming::ASSET_NUMBER, AutoNaming::GROUP}) {
        const QLatin1String name(column);
        // A missing column is still entered, with a null string, so the naming code gets both
        // names each time.
        naming.insert(name, values.contains(name) ? values.value(name) : QVariant(QString()));
    }
    return AutoNaming::getDefaultNodeKey(formats.nodeFormat, naming);
}

bool NodeSaveHelper::defaultNodeValues(const Shared::AutoNamingKeyFormats &formats, Values &values,
                                       QSqlDatabase database, const QString &projectId,
                                       bool connection)
{
    const QString key = values.value(NODE_KEY_COLUMN).toString();
    // Point coordinates belong to the POINT table, not to the node row.
    for (auto it = values.begin(); it != values.end();) {
        // erase() returns the following entry, so the iterator advances only when nothing was
        // removed.
        if (it.key().startsWith(QLatin1String("POINT_")))
            it = values.erase(it);
        else
            ++it;
    }
    if (key.isEmpty())
        values.insert(NODE_KEY_COLUMN, getDefaultKey(formats, values));
    if (values[NODE_TYPE_COLUMN].toString().isEmpty())
        values.insert(NODE_TYPE_COLUMN, connection ? QStringLiteral("CON") : QStringLiteral("NOD"));
    values.insert(NODE_PROJECT_FK_COLUMN, projectId);
    values.insert(NODE_TIMESTAMP_COLUMN, CDatabaseHelper::createTimeStamp());
    const int sortOrder =
            CDBSortOrderHelper::getNewSortOrderValue(database, DBTableTypeNode, QString());
    // Zero is a valid sort order; only a negative one signals failure. By then the other values
    // have been changed, so a caller that gets false should not go on using them.
    if (sortOrder < 0)
        return false;
    values.insert(NODE_SORTORDER_COLUMN, sortOrder);
    return true;
}

} // namespace Tavrin::Database
