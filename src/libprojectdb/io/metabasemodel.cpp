/*
 * Serves the rows of a meta table as a Qt list model and keeps them in step with the database.
 * Statements are built from the table descriptors and run as asynchronous tasks against the
 * global, project or imported database; their results come back to handler methods that change the
 * record list. Writes go one at a time: the pending flag marks the running one, later ones wait in
 * a queue, and the handler that ends a write clears the flag, which starts the next. An import
 * model is filled by prepareTransfer, after which mergeContactsTo passes on the rows its target
 * does not yet hold.
 */
#include "libprojectdb/io/metabasemodel.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/datfileparser.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/sqlglobalmetatask.h"
#include "libprojectdb/sql/sqlimportedmetatask.h"
#include "libprojectdb/sql/sqlmetatask.h"
#include "libprojectdb/sql/sqlresult.h"

#include "liblogging/clogger.h"
#include "libsharedbase/tasks/async.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

namespace Tavrin::Database {
namespace {

// A load's rows as records, in the model's order.
struct LoadedRecords
{
    QList<Record> records;
};

} // namespace
} // namespace Tavrin::Database

// Needed so that the row reader can return the struct inside a QVariant. The macro has to stand in
// the global namespace and before the first use with QVariant, which is why the namespace is
// closed and opened again around it.
Q_DECLARE_METATYPE(Tavrin::Database::LoadedRecords)

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString metaModelLogSource = QStringLiteral("MetaBaseModel");

// The column of the meta table of the type; a null text for other types.
QString metaColumn(ObjectType type, const QLatin1String &participant,
                   const QLatin1String &operatorColumn, const QLatin1String &equipment)
{
    switch (type) {
    case ObjectTypeParticipant:
        return MetaBaseModel::sqlColumnToPlaceholderKey(participant);
    case ObjectTypeOperator:
        return MetaBaseModel::sqlColumnToPlaceholderKey(operatorColumn);
    case ObjectTypeEquipment:
        return MetaBaseModel::sqlColumnToPlaceholderKey(equipment);
    default:
        return QString();
    }
}

// SQLite allows some hundred values in one statement on older builds; longer key lists are
// read in several statements.
constexpr int maxKeysPerStatement = 500;

// These are the queries that run under the pending flag, so a failed start has to release it for
// them.
bool isWrite(MetaBaseModel::QueryType type)
{
    return type == MetaBaseModel::AddRow || type == MetaBaseModel::UpdateRow
           || type == MetaBaseModel::RemoveRow;
}

} // namespace

MetaBaseModel::MetaBaseModel(QObject *parent)
    : QAbstractListModel(parent), m_async(new Shared::Async(Shared::Async::Queued))
{
    m_async->setParent(this);
    // The error type is an argument of sqlErrorOccurred, and Qt can carry it through a queued
    // connection only once it is registered. The static makes that happen once per process.
    static const int errorType = qRegisterMetaType<QSqlError::ErrorType>("QSqlError::ErrorType");
    Q_UNUSED(errorType)
}

MetaBaseModel::~MetaBaseModel() = default;

QString MetaBaseModel::sqlColumnToPlaceholderKey(const QString &column)
{
    // The same text serves as the key in record maps and as the placeholder in statements, so a
    // record's values can be bound by name without translation. ROWID, for example, becomes
    // :rowid.
    return QLatin1Char(':') + column.toLower();
}

QString MetaBaseModel::keyColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_KEY_COLUMN, OPERATOR_KEY_COLUMN, EQUIPMENT_KEY_COLUMN);
}

QString MetaBaseModel::pkColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_PK_COLUMN, OPERATOR_PK_COLUMN, EQUIPMENT_PK_COLUMN);
}

QString MetaBaseModel::timestampColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_TIMESTAMP_COLUMN, OPERATOR_TIMESTAMP_COLUMN,
                      EQUIPMENT_TIMESTAMP_COLUMN);
}

QString MetaBaseModel::sortOrderColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_SORTORDER_COLUMN, OPERATOR_SORTORDER_COLUMN,
                      EQUIPMENT_SORTORDER_COLUMN);
}

int MetaBaseModel::rowCount(const QModelIndex &) const
{
    return m_records.size();
}

Qt::ItemFlags MetaBaseModel::flags(const QModelIndex &) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QVariant MetaBaseModel::modelDataByRoleNameString(int index, const QString &roleName)
{
    if (index < 0)
        return QVariant(QString(QLatin1String("")));
    const QByteArray name = roleName.toUtf8();
    const QHash<int, QByteArray> roles = roleNames();
    // A name that no role has leaves 0, which is Qt::DisplayRole, so data() is still asked.
    int role = 0;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == name) {
            role = it.key();
            break;
        }
    }
    return data(this->index(index, 0), role);
}

QVariant MetaBaseModel::newRecord(int) const
{
    return QVariant();
}

void MetaBaseModel::setProjectPath(const QString &path)
{
    m_projectPath = path;
    // Path and location are set together: an empty path means the global database.
    // setMetaStorageLocation does the reverse and clears the path when it is given GLOBAL.
    m_metaStorageLocation = path.isEmpty() ? MetaEnums::GLOBAL : MetaEnums::ACTIVE_PROJECT;
}

void MetaBaseModel::setMetaDatabaseFileName(const QString &fileName)
{
    if (m_metaDatabaseFileName == fileName)
        return;
    m_metaDatabaseFileName = fileName;
    emit metaDatabaseFileNameChanged();
}

void MetaBaseModel::setMetaStorageLocation(MetaEnums::MetaStorageLocation location)
{
    m_metaStorageLocation = location;
    if (location == MetaEnums::GLOBAL)
        m_projectPath.clear();
}

void MetaBaseModel::setPendingModelReload(bool pending)
{
    if (m_pendingModelReload == pending)
        return;
    m_pendingModelReload = pending;
    emit pendingModelReloadChanged();
}

void MetaBaseModel::setPendingDBwrite(bool pending)
{
    if (m_pendingDBwrite == pending)
        return;
    // Clearing the flag while writes wait starts the next one instead, and the flag stays true
    // with no signal. Three inserts in a row therefore send pendingDBwriteChanged twice: at the
    // start of the first and at the end of the third.
    if (!pending && !m_pendingWrites.isEmpty()) {
        // Taken off the queue before it runs, because a write that cannot start calls this method
        // again, which must then find the one after it.
        const PendingWrite next = m_pendingWrites.takeFirst();
        runQueryForRecordMap(next.map, next.type, next.projectMetaFile);
        return;
    }
    m_pendingDBwrite = pending;
    emit pendingDBwriteChanged();
}

void MetaBaseModel::setTableType(const DBTableType &tableType)
{
    if (tableType == m_tableType)
        return;
    m_tableType = tableType;
    // An empty name marks the cached names as stale. The call below fetches them at once; if the
    // descriptors have no name yet, it stays empty and the next call tries again.
    m_tableName.clear();
    tableColumns();
}

// The table's names come from the table descriptors, which may be installed after the model
// was made; they are taken on first use.
QStringList MetaBaseModel::tableColumns() const
{
    auto *self = const_cast<MetaBaseModel *>(this);
    if (m_tableName.isEmpty() && m_tableType != DBTableTypeNone) {
        self->m_tableName = CTableDescriptors::tableNameFromTableType(m_tableType);
        self->m_pkField = CTableDescriptors::primaryKeyFieldFromTable(m_tableType);
        self->m_typeField = CTableDescriptors::typeFieldFromTable(m_tableType);
        self->m_pkPlaceholder = sqlColumnToPlaceholderKey(m_pkField);
        self->m_typePlaceholder = sqlColumnToPlaceholderKey(m_typeField);
    }
    if (m_tableName.isEmpty())
        return QStringList();
    QStringList columns = CTableDescriptors::columnNamesFromTable(m_tableType);
    // parseDATFile takes the same column out of the records it parses; the two removals must stay
    // in step.
    columns.removeAll(QString(PARTICIPANT_LANID_COLUMN));
    return columns;
}

// Builds the statement from the table's columns, with the placeholders that record maps use as
// keys. For a table T with key ID and a column NAME, UpdateRow gives UPDATE T SET NAME=:name WHERE
// ID=:id. The result is a null text while the table is unknown, so callers look at tableColumns()
// first.
QString MetaBaseModel::prepareQuery(QueryType type, int count) const
{
    const QStringList columns = tableColumns();
    if (columns.isEmpty())
        return QString();
    QString columnList;
    QString placeholderList;
    QString assignments;
    for (const QString &column : columns) {
        const QString key = sqlColumnToPlaceholderKey(column);
        columnList += QLatin1Char(' ') + column + QLatin1Char(',');
        placeholderList += QLatin1Char(' ') + key + QLatin1Char(',');
        // The primary key only selects the row; leaving it out here means an update cannot change
        // it.
        if (column != m_pkField)
            assignments += column + QLatin1Char('=') + key + QLatin1Char(',');
    }
    // Each text was built with a comma after every entry, and the last one would be a syntax
    // error.
    columnList.chop(1);
    placeholderList.chop(1);
    assignments.chop(1);
    const QString getRows = QStringLiteral("SELECT %1 FROM %2").arg(columnList, m_tableName);
    switch (type) {
    case GetRows:
        return getRows;
    case GetRowsOfType:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4")
                .arg(columnList, m_tableName, m_typeField, m_typePlaceholder);
    case UpdateRow:
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4")
                .arg(m_tableName, assignments, m_pkField, m_pkPlaceholder);
    case RemoveRow:
        return QStringLiteral("DELETE FROM %1 WHERE %2=%3")
                .arg(m_tableName, m_pkField, m_pkPlaceholder);
    case AddRow:
        return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                .arg(m_tableName, columnList, placeholderList);
    case GetRowByPK:
        return QStringLiteral("%1 WHERE %2=%3").arg(getRows, m_pkField, m_pkPlaceholder);
    // An insert reports SQLite's row id and not the primary key of the table, so updateAfterInsert
    // reads the new row by ROWID.
    case GetRowByRowId:
        return QStringLiteral("%1 WHERE %2=%3")
                .arg(getRows, QStringLiteral("ROWID"), QStringLiteral(":rowid"));
    case GetRowsByMultiPK: {
        QString numbered;
        // Numbers the placeholders from 0: for the key ID and a count of 2 the list is :id0, :id1.
        // prepareSqlValues makes the same names, so both must number alike.
        for (int i = 0; i < count; ++i)
            numbered += QLatin1Char(' ') + m_pkPlaceholder + QString::number(i) + QLatin1Char(',');
        numbered.chop(1);
        return QStringLiteral("%1 WHERE %2 IN (%3)").arg(getRows, m_pkField, numbered);
    }
    }
    return QString();
}

QVariantMap MetaBaseModel::prepareSqlValues(const QString &key, const QStringList &values)
{
    QVariantMap map;
    for (int i = 0; i < values.size(); ++i)
        map.insert(key + QString::number(i), values.at(i));
    return map;
}

// Returns true when a task was handed over, and then the handler is expected to run. On false
// nothing was started, no handler will follow, and the caller must undo what it set up for the
// result. The file name matters only in the project case. With a receiver the handler runs on that
// other model, which is how an export delivers its rows.
bool MetaBaseModel::runAsyncTaskUponStorageType(const QString &statement, const QVariantMap &values,
                                                ResultHandler handler, MetaBaseModel *receiver,
                                                SqlTask::RowReader rowReader,
                                                const QString &projectMetaFile)
{
    SqlTask *task = nullptr;
    try {
        switch (m_metaStorageLocation) {
        case MetaEnums::GLOBAL:
            task = new SqlGlobalMetaTask(statement, values);
            break;
        case MetaEnums::IMPORT_DB:
            task = new SqlImportedMetaTask(statement, m_importFilePath, values);
            break;
        default:
            // The locations without a case of their own use the project's meta database.
            task = new SqlMetaTask(statement, values, projectMetaFile);
            break;
        }
    } catch (const ConnectionManager::ConnectionManagerException &exception) {
        CLogger::logMessage(CLogger::Error, metaModelLogSource, exception.getMessage());
        return false;
    }
    if (rowReader)
        task->setRowReader(std::move(rowReader));
    // Each task hands its result to its own handler only, however many are in flight.
    m_async->run<SqlResult, MetaBaseModel>(task, receiver ? receiver : this, handler);
    return true;
}

// Serves the queries that go through runQueryForRecordMap. Loads, exports and the read after an
// insert name their handlers themselves, so a read that ends up here would only be logged.
MetaBaseModel::ResultHandler MetaBaseModel::slotForQueryType(QueryType type)
{
    switch (type) {
    case UpdateRow:
        return &MetaBaseModel::onUpdateResultsReady;
    case RemoveRow:
        return &MetaBaseModel::onRemoveResultsReady;
    case AddRow:
        return &MetaBaseModel::onInsertResultsReady;
    default:
        return &MetaBaseModel::emptyActionSlot;
    }
}

void MetaBaseModel::runQueryForRecordMap(const QVariantMap &map, QueryType type,
                                         const QString &projectMetaFile)
{
    const Record record(map);
    // updateAfterInsert reads the new row back from this file, even if the model has been pointed
    // at another one meanwhile. One member is enough because writes do not overlap.
    m_writeMetaFile = projectMetaFile;
    if (runAsyncTaskUponStorageType(prepareQuery(type), record.toSqlValues(),
                                    slotForQueryType(type), nullptr, {}, projectMetaFile)) {
        return;
    }
    // No handler will release a write that never ran. The error comes first, so that a caller
    // that ends on it does not see the next queued write start.
    if (isWrite(type)) {
        emit sqlErrorOccurred(QSqlError::ConnectionError);
        setPendingDBwrite(false);
    }
}

void MetaBaseModel::emptyActionSlot(const SqlResult &)
{
    CLogger::logMessage(CLogger::Error, metaModelLogSource,
                        QStringLiteral("Sqlite query execution not connected to a slot."));
}

void MetaBaseModel::load()
{
    if (m_pendingDBwrite) {
        // A load during a write would miss its result, so it waits for the flag to fall. As the
        // flag is true now, its next change is to false, which comes only when the queue is empty.
        // The unique connection folds several waiting loads into one.
        connect(this, &MetaBaseModel::pendingDBwriteChanged, this, &MetaBaseModel::load,
                Qt::UniqueConnection);
        return;
    }
    disconnect(this, &MetaBaseModel::pendingDBwriteChanged, this, &MetaBaseModel::load);
    if (tableColumns().isEmpty())
        return;
    QVariantMap values;
    values.insert(m_typePlaceholder, metaEntryTypes().value(m_metaEntryType, QString()));
    // Relies on the order of the enum: the entry types up to MANAGER share one table and are told
    // apart by its type column, and the later ones read their table whole.
    const QueryType type = m_metaEntryType <= MetaEnums::MANAGER ? GetRowsOfType : GetRows;
    // An import of all types mixes them in one result, so each record must take its type from its
    // own row; otherwise the model's entry type holds for all of them.
    const bool typeFromRow =
            m_metaEntryType == MetaEnums::ALL && m_metaStorageLocation == MetaEnums::IMPORT_DB;
    if (runAsyncTaskUponStorageType(prepareQuery(type), values, &MetaBaseModel::onLoadResultsReady,
                                    nullptr, loadedRecordsReader(typeFromRow, m_metaEntryType),
                                    m_metaDatabaseFileName)) {
        // A load that could not start leaves no reload pending that no result would end.
        setPendingModelReload(true);
    }
}

// The records are made and put in order on the pool thread as the rows are read; the model's
// thread only takes them over.
SqlTask::RowReader MetaBaseModel::loadedRecordsReader(bool typeFromRow,
                                                      MetaEnums::MetaEntryType entryType)
{
    // Captures plain values and not the model, because it runs on another thread while the model
    // may change.
    return [typeFromRow, entryType](QSqlQuery &query) {
        QList<Record> records;
        QVector<QString> names;
        Record::RowShape shape;
        int typeField = -1;
        int nameField = -1;
        bool first = true;
        while (query.next()) {
            // The field positions are the same for the whole result, so they are looked up once,
            // at the first row. An empty result never gets here.
            if (first) {
                const QSqlRecord fields = query.record();
                shape = Record::rowShape(fields);
                typeField = fields.indexOf(PARTICIPANT_TYPE_COLUMN);
                nameField = shape.fieldOf(sqlColumnToPlaceholderKey(PARTICIPANT_NAME1_COLUMN));
                first = false;
            }
            const MetaEnums::MetaEntryType type =
                    typeFromRow ? Record::metaTypeForString(query.value(typeField).toString())
                                : entryType;
            records.append(Record(shape, query, type));
            names.append(nameField < 0 ? QString() : query.value(nameField).toString());
        }
        LoadedRecords loaded;
        loaded.records.reserve(records.size());
        // orderByName gives each index exactly once, so a record can be moved out without being
        // needed again.
        for (int i : orderByName(names))
            loaded.records.append(std::move(records[i]));
        return QVariant::fromValue(loaded);
    };
}

void MetaBaseModel::onLoadResultsReady(const SqlResult &result)
{
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        return;
    }
    QList<Record> loaded = result.readRows().value<LoadedRecords>().records;
    beginResetModel();
    // The old records go into the local list and are destroyed when the method ends, after the
    // views have been told of the reset.
    m_records.swap(loaded);
    endResetModel();
    emit modelUpdateRequest();
    setPendingModelReload(false);
    // Sent last, when the records are in place and the reload is no longer pending, so a listener
    // can merge them straight away. Other locations load for display and have no transfer to
    // announce.
    if (m_metaStorageLocation == MetaEnums::IMPORT_DB
        || m_metaStorageLocation == MetaEnums::IMPORT_DAT) {
        emit transferPrepared();
    }
}

// By name, without regard to case; an empty name first. Equal names keep no defined order.
void MetaBaseModel::sortRecords()
{
    const QString nameKey = sqlColumnToPlaceholderKey(PARTICIPANT_NAME1_COLUMN);
    QVector<QString> names;
    names.reserve(m_records.size());
    for (const Record &record : qAsConst(m_records))
        names.append(record.value(nameKey).toString());
    QList<Record> sorted;
    sorted.reserve(m_records.size());
    for (int i : orderByName(names))
        sorted.append(m_records.at(i));
    m_records.swap(sorted);
}

// Sorts indices and leaves the names alone, so the caller moves each record once. For the names
// beta, Alpha and an empty one the result is 2, 1, 0. It uses no member, so the row reader can
// call it on the pool thread as well.
QVector<int> MetaBaseModel::orderByName(const QVector<QString> &names)
{
    QVector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&names](int a, int b) {
        return names.at(a).compare(names.at(b), Qt::CaseInsensitive) < 0;
    });
    return order;
}

QVariant MetaBaseModel::recordData(const QModelIndex &index, int role,
                                   const QHash<int, QString> &roleKeys, int recordRole) const
{
    if (index.row() < 0 || index.row() >= m_records.size())
        return QVariant();
    const Record &record = m_records.at(index.row());
    // The record role gives the whole record as a map; other roles are looked up in roleKeys and
    // give one value. A row outside the list, an unknown role or a missing value gives an invalid
    // QVariant.
    if (role == recordRole)
        return record.toSqlValues();
    const auto key = roleKeys.constFind(role);
    if (key == roleKeys.constEnd() || !record.hasValue(*key))
        return QVariant();
    return record.value(*key);
}

bool MetaBaseModel::setRecordData(const QModelIndex &index, const QVariant &value, int role,
                                  int recordRole)
{
    // Accepts a whole record under the record role and refuses single fields. The change stays in
    // memory; update() is what writes to the database.
    if (role != recordRole || index.row() < 0 || index.row() >= m_records.size())
        return false;
    m_records[index.row()] = Record(value.toMap());
    return true;
}

QVariant MetaBaseModel::newRecordOfType(int type, const QVariantMap &emptyRecord,
                                        const QString &typeKey) const
{
    const auto entryType = static_cast<MetaEnums::MetaEntryType>(type);
    Record record(entryType);
    const QHash<MetaEnums::MetaEntryType, QString> types = metaEntryTypes();
    // A known type starts from the given empty record, so its columns are present, and gets the
    // type code under typeKey. For other types the plain record made above is returned.
    if (types.contains(entryType)) {
        QVariantMap values = emptyRecord;
        values.insert(typeKey, types.value(entryType));
        record = Record(values);
        record.setMetaType(entryType);
    }
    return record.toSqlValues();
}

MetaEnums::MetaEntryType MetaBaseModel::recordMetaType(const QVariantMap &map)
{
    return Record(map).metaType();
}

int MetaBaseModel::recordObjectType(const QVariantMap &map)
{
    return Record(map).objectType();
}

// Returns every equal row, not just the first; mergeContactsTo needs that to leave out duplicates
// inside an import too.
QList<int> MetaBaseModel::findIndexes(const QVariantMap &rec)
{
    const Record wanted(rec);
    QList<int> rows;
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i) == wanted)
            rows.append(i);
    }
    return rows;
}

int MetaBaseModel::indexByKey(const QString &pKey)
{
    const QString key = pkColumn();
    const QVariant wanted(pKey);
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).value(key) == wanted)
            return i;
    }
    return -1;
}

QString MetaBaseModel::keyByIndex(int index)
{
    if (index < 0 || index >= m_records.size())
        return QString();
    return m_records.at(index).value(pkColumn()).toString();
}

void MetaBaseModel::startWrite(const QVariantMap &map, QueryType type)
{
    if (m_pendingDBwrite) {
        // The file name is stored with the write, so a queued write still goes to the project it
        // was asked for when the model moves on to another.
        m_pendingWrites.append({map, type, m_metaDatabaseFileName});
        return;
    }
    // Must come before the start: a write that cannot start clears the flag at once, and setting
    // it afterwards would leave it true with nothing running.
    setPendingDBwrite(true);
    runQueryForRecordMap(map, type, m_metaDatabaseFileName);
}

void MetaBaseModel::insert(const QVariantMap &map)
{
    QVariantMap values = map;
    // Key and timestamp are replaced whatever the map holds, so a record copied from another model
    // becomes a row of its own and cannot collide with the key of its source.
    values.insert(pkColumn(), CGuidHelper::createGuid());
    values.insert(timestampColumn(), CDatabaseHelper::createTimeStamp());
    startWrite(values, AddRow);
}

void MetaBaseModel::update(const QVariantMap &map)
{
    startWrite(map, UpdateRow);
}

void MetaBaseModel::remove(const QVariantMap &map)
{
    startWrite(map, RemoveRow);
}

void MetaBaseModel::onInsertResultsReady(const SqlResult &result)
{
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        setPendingDBwrite(false);
        return;
    }
    // The write stays pending until the stored row has been read back, so the next queued insert
    // cannot slip in between and replace m_writeMetaFile.
    updateAfterInsert(result.lastInsertedId().toInt());
}

void MetaBaseModel::updateAfterInsert(int rowId)
{
    QVariantMap values;
    values.insert(QStringLiteral(":rowid"), rowId);
    if (tableColumns().isEmpty()
        || !runAsyncTaskUponStorageType(prepareQuery(GetRowByRowId), values,
                                        &MetaBaseModel::onUpdateAfterInsertReady, nullptr, {},
                                        m_writeMetaFile)) {
        emit sqlErrorOccurred(QSqlError::ConnectionError);
        setPendingDBwrite(false);
    }
}

// Adds the rows at the end, typed with this model's entry type. It sends no model signals, so the
// caller has to put it inside a reset.
void MetaBaseModel::appendRows(const SqlResult &result)
{
    const Record::RowShape shape =
            result.data().isEmpty() ? Record::RowShape() : Record::rowShape(result.data().first());
    for (const QSqlRecord &row : result.data())
        m_records.append(Record(shape, row, m_metaEntryType));
}

void MetaBaseModel::onUpdateAfterInsertReady(const SqlResult &result)
{
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        setPendingDBwrite(false);
        return;
    }
    // A full reset, because the sort that follows can move the new row anywhere in the list.
    beginResetModel();
    const int first = m_records.size();
    appendRows(result);
    // Taken before sorting, while the new record is still the last one. If the row was not found,
    // the key is an invalid QVariant.
    const QVariant createdKey =
            m_records.size() > first ? m_records.last().value(pkColumn()) : QVariant();
    sortRecords();
    endResetModel();
    emit newRecordCreated(createdKey);
    emit modelUpdateRequest();
    // Released last: listeners of newRecordCreated find the row in the list before the next queued
    // write starts.
    setPendingDBwrite(false);
}

void MetaBaseModel::onUpdateResultsReady(const SqlResult &result)
{
    setPendingDBwrite(false);
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        return;
    }
    // The result carries the values bound to the statement, so the row need not be read again.
    const QVariantMap written = result.queryValues();
    const QString key = pkColumn();
    const QString writtenKey = written.value(key).toString();
    bool matched = false;
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).value(key).toString() != writtenKey)
            continue;
        matched = true;
        const MetaEnums::MetaEntryType before = m_records.at(i).metaType();
        m_records[i] = Record(written);
        const MetaEnums::MetaEntryType after = m_records.at(i).metaType();
        // The same type means the row stays and just shows new values. A changed type means it
        // belongs in another list, so a signal names the new type and the row is taken out here.
        if (after == before) {
            emit dataChanged(index(i), index(i));
            continue;
        }
        if (after == MetaEnums::CLIENT)
            emit participantTypeChangedToClient();
        else if (after == MetaEnums::CONTRACTOR)
            emit participantTypeChangedToContractor();
        else if (after == MetaEnums::MANAGER)
            emit participantTypeChangedToManager();
        beginRemoveRows(QModelIndex(), i, i);
        m_records.removeAt(i);
        endRemoveRows();
        // The row after the removed one has moved into its place. Removing row 1 makes old row 2
        // the new row 1; stepping back to 0 lets the loop visit 1 again.
        --i;
    }
    sortRecords();
    if (matched)
        emit modelUpdateRequest();
}

void MetaBaseModel::onRemoveResultsReady(const SqlResult &result)
{
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        setPendingDBwrite(false);
        return;
    }
    const QString key = pkColumn();
    // The key comes from the values of the statement, not from the current list, which may have
    // been loaded anew since. If no row has it, nothing changes and no update is requested.
    const QVariant removedKey = result.queryValues().value(key);
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).value(key) == removedKey) {
            beginRemoveRows(QModelIndex(), i, i);
            m_records.removeAt(i);
            endRemoveRows();
            emit modelUpdateRequest();
            break;
        }
    }
    setPendingDBwrite(false);
}

// Runs on the model that receives the rows, although the source model started the read, so entry
// type, queue and error signal are the target's. The first insert starts a write at once if none
// is running, and the others queue behind it.
void MetaBaseModel::onTransferRecordsReceived(const SqlResult &result)
{
    if (!result.isValid()) {
        emit sqlErrorOccurred(result.error().type());
        return;
    }
    const Record::RowShape shape =
            result.data().isEmpty() ? Record::RowShape() : Record::rowShape(result.data().first());
    for (const QSqlRecord &row : result.data())
        insert(Record(shape, row, m_metaEntryType).toSqlValues());
}

void MetaBaseModel::exportRecord(const QString &recordId, MetaBaseModel *otherModel)
{
    if (tableColumns().isEmpty())
        return;
    QVariantMap values;
    values.insert(m_pkPlaceholder, recordId);
    // The statement reads from this model's database, while otherModel is the receiver that
    // inserts the row.
    runAsyncTaskUponStorageType(prepareQuery(GetRowByPK), values,
                                &MetaBaseModel::onTransferRecordsReceived, otherModel, {},
                                m_metaDatabaseFileName);
}

bool MetaBaseModel::exportRecords(const QStringList &recordIds, MetaBaseModel *otherModel)
{
    if (tableColumns().isEmpty())
        return false;
    int start = 0;
    do {
        // The placeholder numbers start at 0 again for each part. With 1200 keys this gives parts
        // of 500, 500 and 200, each a task of its own.
        const QStringList part = recordIds.mid(start, maxKeysPerStatement);
        if (!runAsyncTaskUponStorageType(prepareQuery(GetRowsByMultiPK, part.size()),
                                         prepareSqlValues(m_pkPlaceholder, part),
                                         &MetaBaseModel::onTransferRecordsReceived, otherModel, {},
                                         m_metaDatabaseFileName))
            return false;
        start += maxKeysPerStatement;
    } while (start < recordIds.size());
    return true;
}

bool MetaBaseModel::insertInto(MetaBaseModel *target, const Record &record)
{
    // A start that fails clears the pending flag before insert returns, so the flag below tells
    // whether the target has a write running or waiting.
    target->insert(record.toSqlValues());
    // A write that could not even start was told by the target; each row after it would be
    // refused and told again.
    return target->pendingDBwrite();
}

// Passes on the rows that have the target's entry type and equal none of its records. True means
// that rows are on their way and the caller can wait for the target's writes; false also covers
// the case where there was nothing to pass on.
bool MetaBaseModel::mergeContactsTo(MetaBaseModel *target)
{
    if (!target)
        return false;
    QList<int> excluded;
    const QList<Record> present = target->records();
    // Collects the rows here that the target already has. An index may be listed twice when the
    // target holds equal records; that does no harm, as the loop below visits each row once.
    for (const Record &record : present)
        excluded += findIndexes(record.toSqlValues());
    bool result = false;
    QStringList keys;
    QList<int> rows;
    bool keyMissing = false;
    for (int i = 0; i < m_records.size(); ++i) {
        if (excluded.removeOne(i))
            continue;
        const Record &record = m_records.at(i);
        if (record.metaType() != target->metaEntryType())
            continue;
        // Rows of an imported database are gathered first and read again by key in few statements.
        // Records from an entity file exist only in memory, so they are inserted directly.
        if (m_metaStorageLocation == MetaEnums::IMPORT_DB) {
            keys.append(keyByIndex(i));
            rows.append(i);
            // One missing key switches the whole transfer to the records in memory, so keys and
            // rows are filled side by side.
            keyMissing = keyMissing || keys.last().isEmpty();
        } else if (m_metaStorageLocation == MetaEnums::IMPORT_DAT) {
            if (!insertInto(target, record))
                return false;
            result = true;
        } else {
            return false;
        }
    }
    // A row without a primary key cannot be read again by its key: the target would wait for a
    // row that never comes. Such a transfer goes over as the rows were read.
    if (keyMissing) {
        for (int i : qAsConst(rows)) {
            if (!insertInto(target, m_records.at(i)))
                return false;
        }
        return true;
    }
    if (!keys.isEmpty()) {
        // The caller would wait for rows that never come.
        if (!exportRecords(keys, target)) {
            emit sqlErrorOccurred(QSqlError::ConnectionError);
            return false;
        }
        result = true;
    }
    return result;
}

void MetaBaseModel::dropPendingWrites()
{
    // Affects waiting writes only. The one already running still ends in its handler, which then
    // finds an empty queue and clears the flag.
    m_pendingWrites.clear();
}

// Ends in transferPrepared by different ways: after a database load it comes later, from
// onLoadResultsReady, while an entity file is parsed within this call. A listener therefore has to
// be connected beforehand. Without an import path nothing happens and no signal comes.
void MetaBaseModel::prepareTransfer()
{
    if (m_importFilePath.isEmpty())
        return;
    if (m_metaStorageLocation == MetaEnums::IMPORT_DB)
        load();
    else if (m_metaStorageLocation == MetaEnums::IMPORT_DAT)
        parseDATFile();
    else
        emit transferPrepared();
}

void MetaBaseModel::closeImportDB()
{
    ConnectionManager::instance()->closeImportedMetaDB();
}

void MetaBaseModel::parseDATFile()
{
    setPendingModelReload(true);
    beginResetModel();
    m_records.clear();
    DatFileParser parser;
    m_records = parser.parseRecordsFromFile(m_importFilePath);
    const MetaEnums::Error error = parser.error();
    if (error != MetaEnums::NoError) {
        emit parserError(error);
    } else {
        const QString typeKey = sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN);
        // No statement reads or writes the language column; a key that no loaded row holds
        // would make every entity record differ from the stored contacts.
        const QString languageKey = sqlColumnToPlaceholderKey(PARTICIPANT_LANID_COLUMN);
        for (Record &record : m_records) {
            // The parser stores the type only as a column value; mergeContactsTo compares the meta
            // type, so it is derived from that column here.
            record.setMetaType(Record::metaTypeForString(record.value(typeKey).toString()));
            record.removeValue(languageKey);
        }
    }
    endResetModel();
    emit modelUpdateRequest();
    // The reload ends before the last signals, so their listeners see a finished model.
    setPendingModelReload(false);
    if (error != MetaEnums::NoError)
        return;
    // A warning takes the place of transferPrepared: the records are loaded, but the transfer is
    // not announced as ready.
    if (parser.warning() != MetaEnums::NoWarning)
        emit parserWarning(parser.warning());
    else
        emit transferPrepared();
}

} // namespace Tavrin::Database
