/*
 * Offers completions for a typed beginning, taken from the active project's databases and, if a
 * path is set, from an external list. The bound column must be set first, because it decides the
 * table and so the statement. setNameStart() then numbers a request and starts a task; its answer
 * comes back through a mailbox for the model's thread, and takeAnswer() lets only the latest
 * number through to onResultsReady(). That step fills two lists: all rows, which the id lookups
 * search, and the shown rows, which the view sees.
 */
#include "libprojectdb/models/autocompletemodel.h"

#include "libprojectdb/accessors/stranghelper.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/sqlmetatask.h"
#include "libprojectdb/sql/sqlusertask.h"

#include "liblogging/clogger.h"
#include "libsettings/appstate.h"
#include "libsharedbase/tasks/async.h"
#include "libtemplates/externallistreader.h"

#include <QPointer>
#include <QSqlRecord>

#include <mutex>

namespace Tavrin::Database {

namespace {

// Bound columns with this ending are completed from the key column of a table, not from their own
// values.
const QString refSuffix = QStringLiteral("_REF");

// Whether the column belongs to the table; only such a name is put into a statement.
bool isColumnOf(DBTableType tableType, const QString &column)
{
    if (CTableDescriptors::columnNamesFromTable(tableType).contains(column))
        return true;
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("AutocompleteModel"),
                                 QStringLiteral("Column refused for completion: ") + column);
    return false;
}

} // namespace

AutocompleteModel::AutocompleteModel(QObject *parent)
    : QAbstractListModel(parent), m_async(new Shared::Async(Shared::Async::Parallel))
{
    // The runner becomes a child of the model and is deleted with it.
    m_async->setParent(this);
}

AutocompleteModel::~AutocompleteModel() = default;

int AutocompleteModel::rowCount(const QModelIndex &parent) const
{
    // A list: the rows belong to the root alone.
    return parent.isValid() ? 0 : m_shownRows.size();
}

QVariant AutocompleteModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, so this test covers it as well as rows that a reset has taken
    // away.
    if (index.row() < 0 || index.row() >= m_shownRows.size())
        return QVariant();
    const Record &record = m_shownRows.at(index.row());
    switch (role) {
    case RoleName:
        return record.name;
    case RoleId:
        return record.id;
    default:
        return QVariant();
    }
}

Qt::ItemFlags AutocompleteModel::flags(const QModelIndex &index) const
{
    // The root is no item: views and Qt's model checks expect no flags there.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> AutocompleteModel::roleNames() const
{
    return {{RoleName, "modelData_Name"}, {RoleId, "modelData_Id"}};
}

void AutocompleteModel::setBoundColumnName(const QString &columnName)
{
    setBoundColumnName(columnName, QString());
}

void AutocompleteModel::setBoundColumnName(const QString &columnName,
                                           const QString &sourceTableName)
{
    m_boundColumn = columnName;
    // Cleared first, so that a column without a known table does not keep the table of an earlier
    // binding.
    m_tableType = DBTableTypeNone;
    // In a dotted name the part before the dot picks the table and the part after it is the column
    // to complete: "A_REF.B" looks up the table for "A_REF" and binds "B".
    if (columnName.contains(QLatin1String("_REF."))) {
        m_boundColumn = columnName.section(QLatin1Char('.'), 1, 1);
        m_tableType = CTableDescriptors::queryExternalTableTypeFromRefName(
                columnName.section(QLatin1Char('.'), 0, 0));
        return;
    }
    if (columnName.endsWith(refSuffix) || columnName.endsWith(QLatin1String("_FK"))) {
        m_tableType = CTableDescriptors::queryExternalTableTypeFromRefName(columnName);
        return;
    }
    if (!sourceTableName.isEmpty())
        m_tableType = CTableDescriptors::tableTypeFromTableName(sourceTableName);
    // The column itself is the last resort, when no source table was named or its name is not
    // known.
    if (m_tableType == DBTableTypeNone)
        m_tableType = CTableDescriptors::queryExternalTableTypeFromRefName(m_boundColumn);
}

void AutocompleteModel::setExternalDataSource(const QString &path)
{
    m_externalDataSource = path;
}

// Column names cannot be bound as values, so they are put into the text, and isColumnOf() must
// accept them first. The statements with fixed columns need no such test. A refused column or a
// table without a case gives an empty statement.
QString AutocompleteModel::requestStatement() const
{
    switch (m_tableType) {
    case DBTableTypeSection:
        // This reference may only name sections of type 'LAT'; the other section columns are
        // completed from all sections not deleted.
        if (m_boundColumn == QLatin1String("OBS_LateralSection_REF"))
            return QStringLiteral("SELECT OBJ_PK, OBJ_KEY FROM SECTION WHERE OBJ_Type = 'LAT' AND "
                                  "OBJ_Deleted IS NULL AND OBJ_KEY LIKE :name ORDER BY OBJ_KEY "
                                  "LIMIT 10");
        return QStringLiteral("SELECT OBJ_PK, OBJ_KEY FROM SECTION WHERE OBJ_Deleted IS NULL AND "
                              "OBJ_KEY LIKE :name ORDER BY OBJ_KEY LIMIT 10");
    case DBTableTypeNode:
        if (m_boundColumn.endsWith(refSuffix))
            return QStringLiteral("SELECT OBJ_PK, OBJ_KEY FROM NODE WHERE OBJ_Deleted IS NULL AND "
                                  "OBJ_KEY LIKE :name ORDER BY OBJ_KEY LIMIT 10");
        if (!isColumnOf(DBTableTypeNode, m_boundColumn))
            return QString();
        // A plain column offers its distinct, non-empty values. GROUP BY leaves one row per value,
        // so the primary key beside it belongs to one of the rows that share the value. The single
        // arg() fills every %1.
        return QStringLiteral("SELECT OBJ_PK, %1 FROM NODE WHERE OBJ_Deleted IS NULL AND %1<>'' "
                              "AND %1 LIKE :name GROUP BY %1 ORDER BY %1 LIMIT 10")
                .arg(m_boundColumn);
    case DBTableTypeOperator: {
        const QString column =
                m_boundColumn.endsWith(refSuffix) ? QStringLiteral("OP_Key") : m_boundColumn;
        if (!isColumnOf(DBTableTypeOperator, column))
            return QString();
        return QStringLiteral("SELECT OP_PK, %1 FROM OPERATOR WHERE OP_Deleted IS NULL AND %1<>'' "
                              "AND OP_KEY LIKE :name GROUP BY %1 ORDER BY %1 LIMIT 10")
                .arg(column);
    }
    case DBTableTypeEquipment:
        // The camera reference lists equipment of type 'CAM' only, and the other equipment columns
        // list everything else, so the two sets do not overlap.
        if (m_boundColumn == QLatin1String("INS_Camera_REF"))
            return QStringLiteral("SELECT EQ_PK, EQ_KEY FROM EQUIPMENT WHERE EQ_Type = 'CAM' AND "
                                  "EQ_Deleted IS NULL AND EQ_KEY LIKE :name ORDER BY EQ_KEY "
                                  "LIMIT 10");
        return QStringLiteral("SELECT EQ_PK, EQ_KEY FROM EQUIPMENT WHERE NOT (EQ_Type = 'CAM') AND "
                              "EQ_Deleted IS NULL AND EQ_KEY LIKE :name ORDER BY EQ_KEY LIMIT 10");
    default:
        return QString();
    }
}

void AutocompleteModel::setNameStart(const QString &nameStart)
{
    // Without a table nothing is requested: the rows stay as they were and modelReady is not
    // emitted.
    if (m_tableType == DBTableTypeNone)
        return;
    // Kept for when the answer arrives: the exact match and the external entries are judged
    // against it.
    m_nameStart = nameStart;
    const QString statement = requestStatement();
    // The keys of the active project, whose objects the operator edits: another loaded project
    // may be the one the data and meta roles name. Without one no key is offered.
    const QSharedPointer<CProjectObject> project =
            AppState::instance()->getActiveProject().dynamicCast<CProjectObject>();
    const bool projectTable = CDatabaseHelper::isProjectDatabaseTable(DBTableType(m_tableType));
    const QString database = !project       ? QString()
                             : projectTable ? project->databaseFileName()
                                            : project->metaDatabaseFileName();
    if (database.isEmpty()) {
        // Answered later like a statement, so that a caller hears of it the same way.
        const quint64 request = ++m_lastRequest;
        // The empty result still passes through onResultsReady(), so old rows are cleared and
        // external entries can be offered. It has a request number of its own, which outdates
        // tasks still running. With this as context, the queued call is dropped if the model is
        // deleted first.
        QMetaObject::invokeMethod(
                this, [this, request] { takeAnswer(request, SqlResult()); }, Qt::QueuedConnection);
        return;
    }
    SqlTask *task = projectTable ? static_cast<SqlTask *>(new SqlUserTask(statement, {}, database))
                                 : static_cast<SqlTask *>(new SqlMetaTask(statement, {}, database));
    // The typed text is only ever a bound value.
    task->boundValue(QStringLiteral(":name"), nameStart + QLatin1Char('%'));

    // Each answer carries the number of its request, so a slow earlier answer cannot replace
    // the answer to what was typed last.
    const quint64 request = ++m_lastRequest;
    const QPointer<AutocompleteModel> guard(this);
    const auto mailbox = Shared::AsyncMailbox::forThread(thread());
    // The delivery uses only captured copies and does not touch the model itself. The guard is
    // tested inside the posted call, where it shows whether the model still exists. It has to be
    // set before the task starts, or an answer could come with nowhere to go.
    task->setDelivery([mailbox, guard, request](const SqlResult &result) {
        Shared::AsyncMailbox::post(mailbox, [guard, request, result]() {
            if (guard)
                guard->takeAnswer(request, result);
        });
    });
    task->setRunner(m_async);
    // The runner's mutex is held while the task is handed over.
    std::lock_guard<std::mutex> lock(m_async->mutex());
    m_async->startTask(task);
}

void AutocompleteModel::takeAnswer(quint64 request, const SqlResult &result)
{
    // If requests 4 and 5 are under way and the answer to 4 comes last, it is dropped here and the
    // rows of 5 stay.
    if (request == m_lastRequest)
        onResultsReady(result);
}

void AutocompleteModel::onResultsReady(const SqlResult &result)
{
    beginResetModel();
    m_shownRows.clear();
    m_allRows.clear();
    const QVector<QSqlRecord> &rows = result.data();
    // The statements select the primary key first and the text second; false marks the row as
    // coming from the database.
    for (const QSqlRecord &row : rows)
        m_allRows.append({row.value(0).toString(), row.value(1).toString(), false});
    if (!m_externalDataSource.isEmpty())
        loadAndMergeExternalData();

    // Only database rows count as a match, and the comparison respects case. If "S12" is typed and
    // is the sole row, nothing is left to suggest and the shown list stays empty. If "S1" finds
    // both "S1" and "S12", there is no match and both are shown.
    m_hasMatch = rows.size() == 1 && rows.first().value(1).toString() == m_nameStart;
    m_matchedId = m_hasMatch ? rows.first().value(0).toString() : QStringLiteral("");
    if (!m_hasMatch)
        m_shownRows = m_allRows;
    endResetModel();
    // Emitted after the reset has ended, so that listeners already see the new rows.
    emit modelReady();
}

// Runs inside the reset in onResultsReady(), after the database rows are in place, because they
// take precedence. The list is read again for each answer, and its entries are not held to the
// limit of ten.
void AutocompleteModel::loadAndMergeExternalData()
{
    const QList<Templates::ExternalListItem> entries =
            Templates::ExternalListReader::readList(m_externalDataSource, 0);
    for (const Templates::ExternalListItem &entry : entries) {
        if (!entry.caption.startsWith(m_nameStart, Qt::CaseInsensitive))
            continue;
        // An entry is left out if its id or, ignoring case, its caption is already there. Entries
        // added earlier in this loop count too, so repeats within the list are dropped as well.
        const bool known =
                std::any_of(m_allRows.cbegin(), m_allRows.cend(), [&entry](const Record &record) {
                    return record.id == entry.uniqueId
                           || record.name.compare(entry.caption, Qt::CaseInsensitive) == 0;
                });
        if (!known)
            m_allRows.append({entry.uniqueId, entry.caption, true});
    }
}

// Searches all rows and not just the shown ones, so the id of an exact match is found although the
// list is empty. The name must agree in case; the first hit wins, and an unknown name gives a null
// string.
QString AutocompleteModel::getID(const QString &name) const
{
    for (const Record &record : m_allRows) {
        if (record.name == name)
            return record.id;
    }
    return QString();
}

// An id that is not among the current rows counts as not external.
bool AutocompleteModel::isExternal(const QString &id) const
{
    for (const Record &record : m_allRows) {
        if (record.id == id)
            return record.external;
    }
    return false;
}

QString AutocompleteModel::getComplexID(const QString &assetNumber,
                                        const QString &objectGroup) const
{
    // Only these two columns take part in the combined key; for others the result is empty, which
    // is also the answer without an active project or a matching object.
    if (m_boundColumn != QLatin1String("OBJ_Group")
        && m_boundColumn != QLatin1String("OBJ_AssetNumber"))
        return QString();
    const QSharedPointer<CProjectObject> project =
            AppState::instance()->getActiveProject().dynamicCast<CProjectObject>();
    if (!project)
        return QString();
    QString primaryKey;
    // Asks the active project directly, so the result does not depend on the rows last loaded. The
    // asset number has to come before the group.
    if (!StrangHelper::findComplexKey({assetNumber, objectGroup}, primaryKey, project))
        return QString();
    return primaryKey;
}

} // namespace Tavrin::Database
