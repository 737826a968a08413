/*
 * Finds the sort order for a new row as the highest existing value plus one. A static table maps
 * each table type to its SQL names, from which the MAX query is built; types with a group column
 * are numbered separately within each parent. The value is only read, not reserved, so two calls
 * without an insert between them return the same number.
 */
#include "libprojectdb/cdbsortorderhelper.h"

#include "libprojectdb/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// Names are inserted into the SQL text as they stand, so they must match the schema exactly.
struct SortOrderTable
{
    DBTableType tableType;
    const char *table;
    const char *sortColumn;
    const char *groupColumn; // null for one sequence per database
};

// Observations take their sort order from their distance and have no new-value query.
const SortOrderTable sortOrderTables[] = {
        {DBTableTypeJob, "JOB", "JOB_SortOrder", nullptr},
        {DBTableTypeSection, "SECTION", "OBJ_SortOrder", nullptr},
        {DBTableTypeSecInsp, "SECINSP", "INS_SortOrder", "INS_Section_FK"},
        {DBTableTypeNode, "NODE", "OBJ_SortOrder", nullptr},
        {DBTableTypeNodInsp, "NODINSP", "INS_SortOrder", "INS_Node_FK"},
        {DBTableTypeParticipant, "PARTICIPANT", "P_SortOrder", nullptr},
        {DBTableTypeContact, "CONTACT", "C_SortOrder", "C_Participant_FK"},
        {DBTableTypeOperator, "OPERATOR", "OP_SortOrder", nullptr},
        {DBTableTypeEquipment, "EQUIPMENT", "EQ_SortOrder", nullptr},
        {DBTableTypeSecObsMm, "SECOBSMM", "OMM_SortOrder", "OMM_Observation_FK"},
        {DBTableTypeNodObsMm, "NODOBSMM", "OMM_SortOrder", "OMM_Observation_FK"},
        {DBTableTypeLocation, "LOCATION", "LOC_SortOrder", nullptr},
        {DBTableTypeSecMes, "SECMES", "MES_SortOrder", nullptr},
        {DBTableTypeSecMP, "SECMP", "MP_SortOrder", "MP_Measurement_FK"},
        {DBTableTypeDocu, "DOCU", "DOC_SortOrder", nullptr},
        {DBTableTypeNodPart, "NODPART", "NOP_SortOrder", "NOP_Node_FK"},
        {DBTableTypeNodEntry, "NODENTRY", "NOE_SortOrder", "NOE_Node_FK"},
};

// Returns a pointer into the static array, or null for a type without an entry.
const SortOrderTable *findTable(DBTableType tableType)
{
    for (const SortOrderTable &table : sortOrderTables) {
        if (table.tableType == tableType)
            return &table;
    }
    return nullptr;
}

} // namespace

// DBTableTypeContact gives "SELECT MAX(C_SortOrder) FROM CONTACT WHERE C_Participant_FK = ?;",
// while DBTableTypeJob gets no WHERE part. A type without an entry gives an empty string.
QString CDBSortOrderHelper::getNewSortOrderQueryString(DBTableType tableType)
{
    const SortOrderTable *table = findTable(tableType);
    if (!table)
        return QString();
    QString query = QStringLiteral("SELECT MAX(%1) FROM %2")
                            .arg(QLatin1String(table->sortColumn), QLatin1String(table->table));
    if (table->groupColumn)
        query += QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(table->groupColumn));
    return query + QLatin1Char(';');
}

// Must agree with the group columns in sortOrderTables: a type listed here gets one value bound,
// which needs the "?" that a group column adds. A new grouped table therefore has to be entered in
// both places. The two observation types are listed although they have no query.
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

int CDBSortOrderHelper::getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                             const CDomainObjectPointer &parent)
{
    // A grouped type without a parent has no sequence to continue, so it ends here with -1, the
    // same value as for a failed query. For other types the parent may be null and its id is not
    // used.
    if (sortOrderQueryNeedsParentId(tableType) && !parent)
        return -1;
    return getNewSortOrderValue(database, tableType, parent ? parent->id() : QString());
}

int CDBSortOrderHelper::getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                             const QString &parentId)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // An empty query string, as for observations, fails in prepare() and so also ends as -1.
    if (!query.prepare(getNewSortOrderQueryString(tableType))) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return -1;
    }
    if (sortOrderQueryNeedsParentId(tableType))
        query.addBindValue(parentId);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return -1;
    }
    if (!query.next())
        return -1;
    // MAX over no rows still returns one row, holding NULL, which toInt() turns into 0. The first
    // entry therefore gets 1, and a highest value of 7 gives 8.
    return query.value(0).toInt() + 1;
}

} // namespace Tavrin::Database
