/*
 * Works out sort orders for new rows and for the rows that an addition or removal shifts by one.
 * The statement builders take table and column names from the table descriptors and add a parent
 * condition where the numbering runs per parent; the methods that run them bind the parent id
 * under the same test. Observations are placed by distance or depth, so adding one shifts those
 * behind it, while other new rows go to the end. Shifts reach the caller as value changes in a
 * recorder or as lists of ids and values, failures as -1 or false.
 */
#include "libprojectdb/commands/cdbsortorderhelper.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdbquery.h"

#include "liblogging/clogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

using Logging::CLogger;

namespace {

// Both observation tables use the same OBS_ column names, so one statement text serves them; only
// the table and the distance or depth column differ.
bool sortOrderIsObservation(ObjectType objectType)
{
    return objectType == ObjectTypePipeObservation || objectType == ObjectTypeNodeObservation;
}

// An empty field name in the descriptors means that the table has no sort order. DBTableTypeJobPx
// is ruled out whatever the descriptors say.
bool tableHasSortOrder(DBTableType tableType)
{
    return tableType != DBTableTypeJobPx
           && !CTableDescriptors::sortOrderFieldFromTable(tableType).isEmpty();
}

// The observation table's name and its distance (pipe) or depth (node) column.
QString sortOrderObservationTable(ObjectType objectType)
{
    return CTableDescriptors::tableNameFromTableType(
            CDatabaseHelper::tableTypeFromObjectType(objectType));
}

// Any type other than a pipe observation gets the depth column, so the caller has to check
// sortOrderIsObservation first.
QString sortOrderDistanceColumn(ObjectType objectType)
{
    return objectType == ObjectTypePipeObservation ? QString(SECOBS_DISTANCE_COLUMN)
                                                   : QString(NODOBS_DEPTH_COLUMN);
}

} // namespace

// This list decides both whether a statement gets a parent placeholder and whether a parent id is
// bound. If the two sides used different lists, the bound values would no longer match the
// placeholders.
bool CDBSortOrderHelper::sortOrderQueryNeedsParentId(DBTableType tableType)
{
    switch (tableType) {
    case DBTableTypeSecInsp:
    case DBTableTypeSecObs:
    case DBTableTypeNodInsp:
    case DBTableTypeContact:
    case DBTableTypeSecObsMm:
    case DBTableTypeNodObsMm:
    case DBTableTypeSecMP:
    case DBTableTypeNodObs:
    case DBTableTypeNodPart:
    case DBTableTypeNodEntry:
        return true;
    default:
        return false;
    }
}

// An empty string means that there is no such statement for the table. Tables outside the parent
// list are numbered across all their rows, so their statement has no condition and no placeholder.
QString CDBSortOrderHelper::getNewSortOrderQueryString(DBTableType tableType)
{
    // Observations take their place from their distance instead.
    if (!tableHasSortOrder(tableType) || tableType == DBTableTypeSecObs
        || tableType == DBTableTypeNodObs)
        return QString();
    QString statement = QStringLiteral("SELECT MAX(%1) FROM %2")
                                .arg(CTableDescriptors::sortOrderFieldFromTable(tableType),
                                     CTableDescriptors::tableNameFromTableType(tableType));
    if (sortOrderQueryNeedsParentId(tableType))
        statement += QStringLiteral(" WHERE (%1 = ?)")
                             .arg(CTableDescriptors::parentKeyFieldFromTable(tableType));
    return statement + QLatin1Char(';');
}

// Selects the rows behind a removed one. The removed sort order is the first placeholder and the
// parent id, where needed, the second; queryShiftedObjects binds them in this order. Observations
// are not excluded here, because a gap in their numbering is closed like any other.
QString CDBSortOrderHelper::getDeleteSortOrderQueryString(DBTableType tableType)
{
    if (!tableHasSortOrder(tableType))
        return QString();
    const QString sortColumn = CTableDescriptors::sortOrderFieldFromTable(tableType);
    // The bracket opened here is closed in the return statement, after the optional parent
    // condition.
    QString statement =
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%2 > ?")
                    .arg(CTableDescriptors::primaryKeyFieldFromTable(tableType), sortColumn,
                         CTableDescriptors::tableNameFromTableType(tableType));
    if (sortOrderQueryNeedsParentId(tableType))
        statement += QStringLiteral(" AND %1 = ?")
                             .arg(CTableDescriptors::parentKeyFieldFromTable(tableType));
    return statement + QStringLiteral(") ORDER BY %1;").arg(sortColumn);
}

int CDBSortOrderHelper::getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                             const CDomainObjectPointer &parent)
{
    // A missing parent is an error and must not look like a group without rows, which would give
    // 1.
    if (sortOrderQueryNeedsParentId(tableType) && !parent)
        return -1;
    return getNewSortOrderValue(database, tableType, parent ? parent->id() : QString());
}

int CDBSortOrderHelper::getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                             const QString &parentId)
{
    QSqlQuery query(database);
    // Stays empty for tables numbered as a whole, whose statement has no placeholder.
    QVariantList values;
    if (sortOrderQueryNeedsParentId(tableType))
        values.append(parentId);
    QVariant maximum;
    if (!CDBQuery::firstValue(query, getNewSortOrderQueryString(tableType), values, maximum))
        return -1;
    // A table or group without rows gives a null maximum: the first sort order is 1.
    return maximum.toInt() + 1;
}

int CDBSortOrderHelper::getObservationSortOrderValue(QSqlDatabase &database, ObjectType objectType,
                                                     const QString &inspectionId, double distance)
{
    if (!sortOrderIsObservation(objectType))
        return -1;
    // The comparison includes equal distances, so a new observation lands behind those already at
    // its place. With distances 0, 5 and 5 at sort orders 1, 2 and 3, a new one at 5 gets 4 and a
    // new one at 3 gets 2.
    const QString statement =
            QStringLiteral("SELECT MAX(OBS_SortOrder) FROM %1 WHERE (OBS_Inspection_FK = ? AND "
                           "%2 <= ? AND OBS_Deleted IS NULL);")
                    .arg(sortOrderObservationTable(objectType),
                         sortOrderDistanceColumn(objectType));
    QSqlQuery query(database);
    QVariant maximum;
    if (!CDBQuery::firstValue(query, statement, {inspectionId, distance}, maximum))
        return -1;
    // With no observation at or before the distance the maximum is null, which reads as 0 and
    // gives 1.
    return maximum.toInt() + 1;
}

// For an observation, sortOrder is set before the rows behind it are read, so it can hold a new
// value although the call returns false. Use it only after a true return.
bool CDBSortOrderHelper::queryDisplacedObjectsByAddition(
        QSqlDatabase &database, ObjectType objectType, const QVariant &distance,
        const CDomainObjectPointer &parent, int &sortOrder, CDBChangeRecorder &recorder)
{
    if (sortOrderIsObservation(objectType)) {
        // The parent selects the group and the distance the place in it; neither can be replaced
        // by a default.
        if (!distance.isValid() || !parent)
            return false;
        const int newSortOrder = getObservationSortOrderValue(database, objectType, parent->id(),
                                                              distance.toDouble());
        if (newSortOrder == -1)
            return false;
        sortOrder = newSortOrder;
        // The row that now holds the new place moves as well. With sort orders 1, 2 and 3 and a
        // new order of 2, the records change 2 to 3 and 3 to 4, which leaves 2 free.
        const QString statement =
                QStringLiteral("SELECT OBS_PK, OBS_SortOrder FROM %1 WHERE (OBS_Inspection_FK = "
                               "? AND OBS_SortOrder >= ? AND OBS_Deleted IS NULL) ORDER BY "
                               "OBS_SortOrder ASC;")
                        .arg(sortOrderObservationTable(objectType));
        QSqlQuery query(database);
        if (!CDBQuery::run(query, statement, {parent->id(), newSortOrder}))
            return false;
        // Collected first, so that the number of records is known before the recorder reserves
        // room for them.
        QList<QPair<QString, int>> shifted;
        while (query.next())
            shifted.append(qMakePair(query.value(0).toString(), query.value(1).toInt()));
        recorder.reserveValueChangeRecords(shifted.size());
        for (const auto &row : qAsConst(shifted))
            recorder.addObjectValueChange(objectType, row.first, QStringLiteral("OBS_SortOrder"),
                                          row.second + 1);
        return true;
    }
    // These types are refused here, so that they do not fall through to the numbering at the end
    // of a table.
    switch (objectType) {
    case ObjectTypeInvalid:
    case ObjectTypeProject:
    case ObjectTypeMetaDatabase:
    case ObjectTypeUserVersion:
    case ObjectTypeJobParticipantLink:
        return false;
    default:
        break;
    }
    // Every other new row goes to the end of its table or group: nothing moves.
    const int newSortOrder = getNewSortOrderValue(
            database, CDatabaseHelper::tableTypeFromObjectType(objectType), parent);
    if (newSortOrder == -1)
        return false;
    sortOrder = newSortOrder;
    return true;
}

// Fills two parallel lists: the value at an index is the new sort order of the id at the same
// index. Rows are appended, so the lists must be of equal length on entry. No row behind the
// removed one is a success that adds nothing.
bool CDBSortOrderHelper::queryShiftedObjects(QSqlDatabase &database, int removedSortOrder,
                                             DBTableType tableType, const CParentRef &parent,
                                             QStringList &ids, QList<int> &values)
{
    QVariantList bound{removedSortOrder};
    if (sortOrderQueryNeedsParentId(tableType)) {
        // Without its parent the query would find no row and leave the gap unclosed.
        if (!parent.isResolvable()) {
            const QVariant table = CTableDescriptors::tableNameFromTableType(tableType);
            CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                QStringLiteral("Sort orders not shifted: the removed row's "
                                               "parent is unknown"),
                                &table);
            return false;
        }
        bound.append(parent.id());
    }
    QSqlQuery query(database);
    if (!CDBQuery::run(query, getDeleteSortOrderQueryString(tableType), bound))
        return false;
    // Each row moves down by one: after 2 is removed from 1, 2, 3 and 4, the rows at 3 and 4 get 2
    // and 3.
    while (query.next()) {
        ids.append(query.value(0).toString());
        values.append(query.value(1).toInt() - 1);
    }
    return true;
}

bool CDBSortOrderHelper::queryDisplacedObjectsByDeletion(QSqlDatabase &database,
                                                         ObjectType objectType,
                                                         int removedSortOrder,
                                                         const CParentRef &parent,
                                                         CDBChangeRecorder &recorder)
{
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(objectType);
    QStringList ids;
    QList<int> values;
    if (!queryShiftedObjects(database, removedSortOrder, tableType, parent, ids, values))
        return false;
    // Taken from the descriptors because the column name differs between tables, unlike on the
    // addition path, which shifts only observations.
    const QString column = CTableDescriptors::sortOrderFieldFromTable(tableType);
    recorder.reserveValueChangeRecords(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        recorder.addObjectValueChange(objectType, ids.at(i), column, values.at(i));
    return true;
}

// Returns the index of the first object whose sort order is not below the given one, which
// requires a list in ascending order. Without such an object the result is the list size, good for
// inserting but not for reading an element.
int CDBSortOrderHelper::findInsertionIndex(const CDomainObjectList &objects, int sortOrder)
{
    for (int i = 0; i < objects.size(); ++i) {
        const CDomainObjectPointer &object = objects.at(i);
        if (!object)
            continue;
        const QVariant value = object->readValue(QStringLiteral("OBS_SortOrder"));
        // An object without a sort order counts as standing at 0, so it ends the search only for a
        // sort order of 0 or less. Null entries are passed over.
        if (value.isNull()) {
            if (sortOrder <= 0)
                return i;
            continue;
        }
        // With sort orders 1, 3 and 5, looking for 3 gives index 1 and looking for 6 gives index
        // 3, the end.
        if (value.toInt() >= sortOrder)
            return i;
    }
    return objects.size();
}

// Makes room at a sort order using the inspection's object list instead of a statement of its own.
// The records go to the same recorder as on the other paths.
bool CDBSortOrderHelper::increaseObservationSortOrder(int sortOrder, ObjectType objectType,
                                                      const CDomainObjectPointer &inspection,
                                                      CDBChangeRecorder &recorder)
{
    if (!sortOrderIsObservation(objectType) || !inspection)
        return false;
    const CDomainObjectListPointer list = inspection->requestObjectList(
            objectType == ObjectTypePipeObservation ? ObjectListTypePipeObservations
                                                    : ObjectListTypeNodeObservations);
    if (!list)
        return false;
    // From the insertion index on, objects are recorded without comparing their sort orders again;
    // this too relies on the ascending order of the list.
    for (int i = findInsertionIndex(*list, sortOrder); i < list->size(); ++i) {
        const CDomainObjectPointer &object = list->at(i);
        recorder.addObjectValueChange(objectType, object->id(), QStringLiteral("OBS_SortOrder"),
                                      object->readValue(QStringLiteral("OBS_SortOrder")).toInt()
                                              + 1);
    }
    return true;
}

} // namespace Tavrin::Database
