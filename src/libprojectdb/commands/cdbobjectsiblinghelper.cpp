/*
 * Looks up the id of the row after which an object belongs. Most types are found by the sort order
 * one below the object's own, within the same parent where the type needs one. Photos and videos
 * of observations instead take two queries, one for the highest sort order of their kind and one
 * for the row that has it. Rows marked as deleted are passed over.
 */
#include "libprojectdb/commands/cdbobjectsiblinghelper.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdbquery.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// The media table of a photo or video type and whether the type is a photo.
QString siblingMediaQuery(bool pipe, bool photos, bool maximum)
{
    const QString table = pipe ? QStringLiteral("SECOBSMM") : QStringLiteral("NODOBSMM");
    if (!maximum)
        return QStringLiteral("SELECT OMM_PK FROM %1 WHERE (OMM_Observation_FK = ? AND "
                              "OMM_SortOrder = ? AND OMM_Deleted IS NULL) LIMIT 1;")
                .arg(table);
    return QStringLiteral("SELECT MAX(OMM_SortOrder) FROM %1 WHERE (OMM_Observation_FK = ? AND "
                          "%2 AND OMM_Deleted IS NULL);")
            .arg(table, photos ? QStringLiteral("OMM_Type IN ('PI1', 'PI2')")
                               : QStringLiteral("OMM_Type = 'CLI'"));
}

} // namespace

// The placeholders come in a fixed order, the parent id first if there is one, then the sort
// order; determineSibling binds its values in that order. A type not listed gives an empty string,
// which determineSibling treats as a failure.
QString CDBObjectSiblingHelper::getSiblingQueryString(ObjectType objectType)
{
    switch (objectType) {
    case ObjectTypeJob:
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypePipeInspection:
    case ObjectTypePipeObservation:
    case ObjectTypeNode:
    case ObjectTypeNodeInspection:
    case ObjectTypeParticipant:
    case ObjectTypeContact:
    case ObjectTypeOperator:
    case ObjectTypeEquipment:
    case ObjectTypeLocation:
    case ObjectTypeInclinationMeasurement:
    case ObjectTypePipeMeasurementPoint:
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
    case ObjectTypeNodeObservation:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        break;
    default:
        return QString();
    }
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(objectType);
    QString condition;
    if (queryNeedsParentId(objectType))
        condition =
                CTableDescriptors::parentKeyFieldFromTable(tableType) + QStringLiteral(" = ? AND ");
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%3%4 = ? AND %5 IS NULL) LIMIT 1;")
            .arg(CTableDescriptors::primaryKeyFieldFromTable(tableType),
                 CTableDescriptors::tableNameFromTableType(tableType), condition,
                 CTableDescriptors::sortOrderFieldFromTable(tableType),
                 CDBQuery::deletionColumn(tableType));
}

// Decides both whether the statement has a parent placeholder and whether a parent id is bound.
// Both sides ask this function, so the number of values matches the statement; a type added here
// changes both together.
bool CDBObjectSiblingHelper::queryNeedsParentId(ObjectType objectType)
{
    switch (objectType) {
    case ObjectTypePipeInspection:
    case ObjectTypePipeObservation:
    case ObjectTypeNodeInspection:
    case ObjectTypeContact:
    case ObjectTypePipeMeasurementPoint:
    case ObjectTypeNodeObservation:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        return true;
    default:
        return false;
    }
}

// True means that the lookup ran, not that a sibling was found. Callers should set siblingId to a
// known value first, since it can come back untouched.
bool CDBObjectSiblingHelper::determineSibling(ObjectType objectType, QSqlDatabase &database,
                                              int sortOrder, const CParentRef &parent,
                                              QString &siblingId)
{
    switch (objectType) {
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo: {
        // The four media types come down to two choices: pipe or node selects the table, photo or
        // video the type filter of the maximum.
        const bool pipe = objectType == ObjectTypePipeObservationPhoto
                          || objectType == ObjectTypePipeObservationVideo;
        const bool photos = objectType == ObjectTypePipeObservationPhoto
                            || objectType == ObjectTypeNodeObservationPhoto;
        return determineMediaSibling(database, siblingMediaQuery(pipe, photos, true),
                                     siblingMediaQuery(pipe, photos, false), parent, siblingId);
    }
    // These links have no sibling to look for, so the id is cleared and no query runs.
    case ObjectTypeJobParticipantLink:
        siblingId.clear();
        return true;
    default:
        break;
    }
    const bool needsParent = queryNeedsParentId(objectType);
    // Without a usable parent id the query could not be limited to one group, so the lookup fails
    // before reaching the database.
    if (needsParent && !parent.isResolvable())
        return false;
    const QString statement = getSiblingQueryString(objectType);
    if (statement.isEmpty())
        return false;
    QVariantList values;
    if (needsParent)
        values.append(parent.id());
    // The match is exact: an object at 4 looks for the row at 3. If no live row has that order,
    // the next lower one is not tried.
    values.append(sortOrder - 1);
    QSqlQuery query(database);
    if (!CDBQuery::run(query, statement, values))
        return false;
    if (query.next())
        siblingId = query.value(0).toString();
    return true;
}

// Both statements take the observation's id as their first value, and the second also takes the
// maximum found by the first.
bool CDBObjectSiblingHelper::determineMediaSibling(QSqlDatabase &database,
                                                   const QString &maximumQuery,
                                                   const QString &siblingQuery,
                                                   const CParentRef &parent, QString &siblingId)
{
    QSqlQuery query(database);
    QVariant maximum;
    if (!CDBQuery::firstValue(query, maximumQuery, {parent.id()}, maximum))
        return false;
    QSqlQuery sibling(database);
    // MAX over no rows is NULL, which toInt() turns into 0. For the first photo of an observation
    // the query thus looks for sort order 0, and without such a row siblingId stays unchanged.
    if (!CDBQuery::run(sibling, siblingQuery, {parent.id(), maximum.toInt()}))
        return false;
    if (sibling.next())
        siblingId = sibling.value(0).toString();
    return true;
}

} // namespace Tavrin::Database
