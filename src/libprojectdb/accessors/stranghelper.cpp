/*
 * Recognises key columns by name and turns an asset number and group into a primary key by
 * scanning the project's nodes one after another.
 */
#include "libprojectdb/accessors/stranghelper.h"

#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

bool StrangHelper::isStrangKey(const QString &column)
{
    return column == QLatin1String("OBJ_FromNode_REF.OBJ_Group")
           || column == QLatin1String("OBJ_FromNode_REF.OBJ_AssetNumber")
           || column == QLatin1String("OBJ_ToNode_REF.OBJ_Group")
           || column == QLatin1String("OBJ_ToNode_REF.OBJ_AssetNumber");
}

bool StrangHelper::isKeyColumn(const QString &column)
{
    // "OBJ_FromNode_REF" passes by its suffix; "OBJ_FromNode_REF.OBJ_Group" does not end that way
    // and passes through the exact list.
    return column.endsWith(QLatin1String("_REF")) || isStrangKey(column);
}

bool StrangHelper::findComplexKey(const QPair<QVariant, QVariant> &assetNumberAndGroup,
                                  QString &primaryKey,
                                  const QSharedPointer<CProjectObject> &project)
{
    if (!project)
        return false;
    const int count = project->nodeCount();
    for (int i = 0; i < count; ++i) {
        const QSharedPointer<CNodeObject> node = project->node(i);
        // The pair's order matters: first is compared with the asset number, second with the
        // group. Null nodes are skipped, and the scan stops at the first match, so later
        // duplicates are not seen.
        if (node && node->readValue(QStringLiteral("OBJ_AssetNumber")) == assetNumberAndGroup.first
            && node->readValue(QStringLiteral("OBJ_Group")) == assetNumberAndGroup.second) {
            primaryKey = node->readValue(QStringLiteral("OBJ_PK")).toString();
            return true;
        }
    }
    return false;
}

} // namespace Tavrin::Database
