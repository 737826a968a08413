/*
 * Extends a form model with the two nodes a pipe ends at, read through the reference columns of
 * the data accessor. Two paths fill the map of an end: notifyAboutNodesReference without arguments
 * takes the stored ids, and setData hands each successful edit to the overload with a column,
 * which builds a new map. Both paths set isNew and id; an edit also adds the values that name the
 * node. Without a data accessor, names and types read as invalid.
 */
#include "libqmlbridge/models/cmvsectioncontentlistmodel.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/accessors/stranghelper.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"
#include "libtemplates/ctemplatecolumn.h"

using Tavrin::Database::StrangHelper;

namespace {

const QString fromNodeReference = QStringLiteral("OBJ_FromNode_REF");
const QString toNodeReference = QStringLiteral("OBJ_ToNode_REF");
// Entries of the published maps; the OBJ_ names below are both columns of a node, read behind a
// reference and a dot, and map entries.
const QString isNewKey = QStringLiteral("isNew");
const QString idKey = QStringLiteral("id");
const QString keyKey = QStringLiteral("OBJ_Key");
const QString assetNumberKey = QStringLiteral("OBJ_AssetNumber");
const QString groupKey = QStringLiteral("OBJ_Group");

bool isNodeKeyColumn(const QString &column, const QString &part)
{
    return StrangHelper::isKeyColumn(column) && column.contains(part, Qt::CaseSensitive);
}

} // namespace

CMVSectionContentListModel::CMVSectionContentListModel(QObject *parent)
    : CMVObjectContentListModel(parent)
{ }

CMVSectionContentListModel::~CMVSectionContentListModel() = default;

QVariant CMVSectionContentListModel::readValue(const QString &column, bool raw) const
{
    Tavrin::Database::CBaseDomainObjectDataAccessor *accessor = dataAccessor();
    return accessor ? accessor->readValue(column, raw) : QVariant();
}

QVariant CMVSectionContentListModel::nodeName(const QString &referenceColumn) const
{
    // Without this check the compound form would give "__" instead of an invalid value.
    if (!dataAccessor())
        return QVariant();
    const QString prefix = referenceColumn + QLatin1Char('.');
    // Asset number 12 and group A give "12__A". Both values go into one arg call, so a percent
    // sign in the first is not taken for a placeholder.
    if (m_compoundNodeKeys)
        return QStringLiteral("%1__%2").arg(readValue(prefix + assetNumberKey, false).toString(),
                                            readValue(prefix + groupKey, false).toString());
    return readValue(prefix + keyKey, false);
}

QVariant CMVSectionContentListModel::upstreamNodeName() const
{
    return nodeName(fromNodeReference);
}

QVariant CMVSectionContentListModel::downstreamNodeName() const
{
    return nodeName(toNodeReference);
}

QVariant CMVSectionContentListModel::upstreamNodeType() const
{
    return readValue(fromNodeReference + QStringLiteral(".OBJ_Type"), false);
}

QVariant CMVSectionContentListModel::downstreamNodeType() const
{
    return readValue(toNodeReference + QStringLiteral(".OBJ_Type"), false);
}

void CMVSectionContentListModel::refreshFromStorage(QVariantMap &map,
                                                    const QString &referenceColumn, bool upstream)
{
    map.insert(isNewKey, false);
    const QVariant id = readValue(referenceColumn, true);
    // The map is updated even when no signal follows. Unlike in replaceMap, an unchanged id is
    // announced again.
    map.insert(idKey, id);
    // An end that reads as nothing at all is not announced; an empty text is.
    if (!id.isValid())
        return;
    if (upstream)
        emit upstreamNodeIdChanged(map);
    else
        emit downstreamNodeIdChanged(map);
}

void CMVSectionContentListModel::notifyAboutNodesReference()
{
    if (!dataAccessor())
        return;
    refreshFromStorage(m_upstreamNodeId, fromNodeReference, true);
    refreshFromStorage(m_downstreamNodeId, toNodeReference, false);
}

void CMVSectionContentListModel::replaceMap(bool upstream, const QVariantMap &map)
{
    QVariantMap &current = upstream ? m_upstreamNodeId : m_downstreamNodeId;
    // Only the id counts: a map with the same id is dropped whole and no signal is sent.
    if (current.value(idKey) == map.value(idKey))
        return;
    current = map;
    if (upstream)
        emit upstreamNodeIdChanged(current);
    else
        emit downstreamNodeIdChanged(current);
}

void CMVSectionContentListModel::notifyAboutNodesReference(
        const Tavrin::Templates::CTemplateColumn *column, int role, const QVariant &value)
{
    if (!column)
        return;
    const QString bound = column->boundColumn();
    if (!StrangHelper::isKeyColumn(bound))
        return;
    QVariantMap map;
    map.insert(isNewKey, role == RoleNewObjectReference);
    map.insert(idKey, dataReferenceId(*column, dataAccessor()));
    if (StrangHelper::isStrangKey(bound)) {
        // Set before the end is known, so it also takes effect for a pair column that belongs to
        // neither reference.
        m_compoundNodeKeys = true;
        for (const QString &reference : {fromNodeReference, toNodeReference}) {
            if (!bound.contains(reference))
                continue;
            const QString prefix = reference + QLatin1Char('.');
            // Both halves are read back although only one column was edited, so the map holds the
            // complete pair.
            map.insert(assetNumberKey, readValue(prefix + assetNumberKey, false));
            map.insert(groupKey, readValue(prefix + groupKey, false));
            replaceMap(reference == fromNodeReference, map);
            return;
        }
        return;
    }
    // A typed key is passed on only for a node still to be created; for an existing one the entry
    // is there but invalid, and the id stands for the node.
    map.insert(keyKey, role == RoleNewObjectReference ? value : QVariant());
    if (bound.contains(fromNodeReference))
        replaceMap(true, map);
    else if (bound.contains(toNodeReference))
        replaceMap(false, map);
}

bool CMVSectionContentListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The base has to run first: the id and the pair are then read back through the accessor.
    const bool changed = CMVObjectContentListModel::setData(index, value, role);
    if (changed)
        notifyAboutNodesReference(d_ptr->columnFromIndex(index.row()), role, QVariant(value));
    return changed;
}

// A reference field the base leaves empty shows the referenced object's value.
QVariant CMVSectionContentListModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = CMVObjectContentListModel::data(index, role);
    // An empty text counts as a valid value and is returned as it is; only an invalid one leads to
    // the lookup below.
    if (value.isValid() || !index.isValid() || index.row() >= rowCount() || !dataAccessor())
        return value;
    const Tavrin::Templates::CTemplateColumn *column = d_ptr->columnFromIndex(index.row());
    if (!column || !StrangHelper::isKeyColumn(column->boundColumn()))
        return value;
    return readValue(column->boundColumn(), false);
}

bool CMVSectionContentListModel::isUpstreamNodeKeyColumn(const QString &column) const
{
    return isNodeKeyColumn(column, QStringLiteral("FromNode"));
}

// "ToNode" does not occur in "OBJ_FromNode_REF", so that reference is never taken for the
// downstream end.
bool CMVSectionContentListModel::isDownstreamNodeKeyColumn(const QString &column) const
{
    return isNodeKeyColumn(column, QStringLiteral("ToNode"));
}
