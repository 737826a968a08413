/*
 * Reads, inserts, updates and deletes rows with SQL text built from a table type and column names.
 * Values are bound as parameters, while column names from a change set enter the text only after a
 * check against the table's fixed column list. Writers that take a hash pass over it twice, once
 * for the statement and once for the values, and both passes must skip the same keys. Single-row
 * operations run through a per-thread cache of prepared queries; batch reads prepare their own. An
 * empty statement string means refusal and makes the operation return false.
 */
#include "libprojectdb/io/cdatabaseio.h"

#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/databaseloader.h"

#include "liblogging/clogger.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <array>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Pointers to constant text and a function pointer allow the array below to be constexpr; a column
// list is built only when columns() is called.
struct TableKey
{
    const char *table;
    const char *primaryKey;
    QStringList (*columns)();
};

// Indexed by table type; fixed, so the key condition and the row query need no
// initialised descriptor registry.
constexpr TableKey s_tables[DBTableTypeCount] = {
        {"PROJECT", "PRJ_PK", GetTableColumnList_PROJECT},
        {"JOB", "JOB_PK", GetTableColumnList_JOB},
        {"SECTION", "OBJ_PK", GetTableColumnList_SECTION},
        {"SECINSP", "INS_PK", GetTableColumnList_SECINSP},
        {"SECOBS", "OBS_PK", GetTableColumnList_SECOBS},
        {"NODE", "OBJ_PK", GetTableColumnList_NODE},
        {"NODINSP", "INS_PK", GetTableColumnList_NODINSP},
        {"METAVER", "VER_PK", GetTableColumnList_METAVER},
        {"PARTICIPANT", "P_PK", GetTableColumnList_PARTICIPANT},
        {"CONTACT", "C_PK", GetTableColumnList_CONTACT},
        {"OPERATOR", "OP_PK", GetTableColumnList_OPERATOR},
        {"EQUIPMENT", "EQ_PK", GetTableColumnList_EQUIPMENT},
        {"SECOBSMM", "OMM_PK", GetTableColumnList_SECOBSMM},
        {"NODOBSMM", "OMM_PK", GetTableColumnList_NODOBSMM},
        {"LOCATION", "LOC_PK", GetTableColumnList_LOCATION},
        {"SECMES", "MES_PK", GetTableColumnList_SECMES},
        {"SECMP", "MP_PK", GetTableColumnList_SECMP},
        {"JOBPX", "JPX_PK", GetTableColumnList_JOBPX},
        {"USRVER", "VER_PK", GetTableColumnList_USRVER},
        {"DOCU", "DOC_PK", GetTableColumnList_DOCU},
        {"NODOBS", "OBS_PK", GetTableColumnList_NODOBS},
        {"NODPART", "NOP_PK", GetTableColumnList_NODPART},
        {"NODENTRY", "NOE_PK", GetTableColumnList_NODENTRY},
};

const QString &ioLogSource()
{
    static const QString source = QStringLiteral("DatabaseIO");
    return source;
}

// Builds the sets of all tables once, on first use. The type indexes the array unchecked, so
// callers must test isValidTableType() first, as isTableColumn() does.
const QSet<QString> &tableColumns(DBTableType tableType)
{
    static const auto sets = [] {
        std::array<QSet<QString>, DBTableTypeCount> result;
        for (int type = 0; type < DBTableTypeCount; ++type) {
            const QStringList columns = s_tables[type].columns();
            result[type] = QSet<QString>(columns.cbegin(), columns.cend());
        }
        return result;
    }();
    return sets[tableType];
}

// Change-set keys may come from templates, QML and imported files: only the
// table's own columns may ever reach the text of a statement.
bool checkColumn(DBTableType tableType, const QString &column)
{
    if (CDatabaseIO::isTableColumn(tableType, column))
        return true;
    CLogger::logMessage(CLogger::Error, ioLogSource(),
                        QStringLiteral("Unknown column %1 refused for table type %2")
                                .arg(column)
                                .arg(int(tableType)));
    return false;
}

// Prepared statements of the calling thread, by connection and text: preparing
// the same statement again for every row costs more than running it. A
// statement whose connection was closed or replaced is prepared afresh.
class StatementCache
{
public:
    // The returned pointer leads into the cache and may be used only until the next insert or
    // remove on this thread.
    QSqlQuery *find(const QSqlDatabase &database, const QString &key)
    {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return nullptr;
        // An entry counts only while the connection still has the driver it was prepared with: a
        // connection registered again under the same name gets another driver object, and the old
        // entry is dropped.
        if (it->driver != database.driver() || !it->query.driver()) {
            m_entries.erase(it);
            return nullptr;
        }
        return &it->query;
    }

    QSqlQuery *insert(const QString &key, QSqlQuery &&query, const QSqlDatabase &database)
    {
        // At 64 entries the whole cache is emptied before the new one goes in, which bounds the
        // number of prepared statements without tracking their use.
        if (m_entries.size() >= MaxEntries)
            m_entries.clear();
        return &m_entries.insert(key, Entry{std::move(query), database.driver()})->query;
    }

    void remove(const QString &key) { m_entries.remove(key); }

private:
    struct Entry
    {
        QSqlQuery query;
        // Compared by address only and never dereferenced, as the driver may be gone by then.
        const QSqlDriver *driver;
    };
    static constexpr int MaxEntries = 64;
    QHash<QString, Entry> m_entries;
};

thread_local StatementCache t_statements;

// Runs `statement` with `values` bound in order; on success the query stays
// positioned for reading until the caller finishes it.
QSqlQuery *prepareAndExecute(QSqlDatabase &database, const QString &statement,
                             const QVariantList &values, bool forwardOnly = false)
{
    // The connection name is part of the key, since the same text on two connections needs two
    // statements. forwardOnly is not, so it takes effect only when a text is first prepared, and
    // callers must use the same setting for the same text.
    const QString key = database.connectionName() + QLatin1Char('\n') + statement;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery *query = t_statements.find(database, key);
        const bool cached = query != nullptr;
        if (!query) {
            QSqlQuery fresh(database);
            fresh.setForwardOnly(forwardOnly);
            if (!fresh.prepare(statement)) {
                CDatabaseLogger::logQueryPreparationFailure(fresh);
                return nullptr;
            }
            query = t_statements.insert(key, std::move(fresh), database);
        }
        // Qt starts positional binding at the first placeholder again after each exec(), so a
        // cached query needs no clearing. The values must match the placeholders in number and
        // order.
        for (const QVariant &value : values)
            query->addBindValue(value);
        if (query->exec())
            return query;
        // A statement prepared in this round cannot be stale, so its failure is final. A cached
        // one gets a second round: it is removed below, find() then returns null, and the loop
        // prepares it anew.
        if (!cached || attempt > 0) {
            CDatabaseLogger::logQueryExecutionFailure(*query);
            t_statements.remove(key);
            return nullptr;
        }
        // A statement prepared on a connection that was closed since: once more, fresh.
        t_statements.remove(key);
    }
    return nullptr;
}

bool execute(QSqlDatabase &database, const QString &statement, const QVariantList &values)
{
    QSqlQuery *query = prepareAndExecute(database, statement, values);
    if (!query)
        return false;
    // Resets the cached query so that it holds no open result, yet keeps it prepared for the next
    // use.
    query->finish();
    return true;
}

} // namespace

bool CDatabaseIO::setupDatabasePragmas(QSqlDatabase &database)
{
    return DatabaseLoader::setupDatabasePragmas(database);
}

// The placeholder is left for the caller to bind. It comes last in the statements built here, so
// in an update the key follows the column values.
QString CDatabaseIO::whereQueryPartForTable(DBTableType tableType)
{
    if (!isValidTableType(tableType))
        return QString();
    return QStringLiteral("WHERE (%1 = ?)").arg(QLatin1String(s_tables[tableType].primaryKey));
}

QString CDatabaseIO::objectContentQueryStringFromTable(DBTableType tableType)
{
    if (!isValidTableType(tableType))
        return QString();
    return QStringLiteral("SELECT * FROM %1 %2 LIMIT 1;")
            .arg(QLatin1String(s_tables[tableType].table), whereQueryPartForTable(tableType));
}

// Empty keys and keys that begin with V_ stay out of the SQL. Statement building and value
// collection share this test, which keeps placeholders and bound values in step.
bool CDatabaseIO::skipKey(const QString &key)
{
    return key.isEmpty() || key.startsWith(QLatin1String("V_"));
}

bool CDatabaseIO::isTableColumn(DBTableType tableType, const QString &column)
{
    return isValidTableType(tableType) && tableColumns(tableType).contains(column);
}

// Builds one placeholder per kept column, in the iteration order of the hash: columns A and B of a
// table T give "INSERT INTO T(A, B) VALUES (?, ?);". A skipped key only logs a warning, while one
// unknown column refuses the whole statement. The result is also empty when no usable column
// remains or CTableDescriptors gives no table name.
QString CDatabaseIO::createInsertStatement(DBTableType tableType, const ValueHash &values)
{
    QString columns;
    QString placeholders;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (skipKey(it.key())) {
            CLogger::logMessage(CLogger::Warning, ioLogSource(),
                                QStringLiteral("Template Error: \"\nColumn name string: ") + columns
                                        + QStringLiteral("\nValues ") + placeholders);
            continue;
        }
        if (!checkColumn(tableType, it.key()))
            return QString();
        columns += it.key() + QLatin1String(", ");
        placeholders += QLatin1String("?, ");
    }
    columns.chop(2);
    placeholders.chop(2);
    const QString table = CTableDescriptors::tableNameFromTableType(tableType);
    if (columns.isEmpty() || placeholders.isEmpty() || table.isEmpty())
        return QString();
    return QLatin1String("INSERT INTO ") + table + QLatin1Char('(') + columns
           + QLatin1String(") VALUES (") + placeholders + QLatin1String(");");
}

QString CDatabaseIO::createUpdateStatement(DBTableType tableType, const QString &column)
{
    const QString where = whereQueryPartForTable(tableType);
    const QString table = CTableDescriptors::tableNameFromTableType(tableType);
    if (column.isEmpty() || where.isEmpty() || table.isEmpty())
        return QString();
    if (!checkColumn(tableType, column))
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 %3;").arg(table, column + QLatin1String(" = ?"), where);
}

QString CDatabaseIO::createUpdateStatement(DBTableType tableType, const ValueHash &values)
{
    QString assignments;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Unlike in the insert statement, skipped keys pass without a log entry.
        if (skipKey(it.key()))
            continue;
        if (!checkColumn(tableType, it.key()))
            return QString();
        assignments += it.key() + QLatin1String(" = ?, ");
    }
    assignments.chop(2);
    const QString where = whereQueryPartForTable(tableType);
    const QString table = CTableDescriptors::tableNameFromTableType(tableType);
    if (assignments.isEmpty() || where.isEmpty() || table.isEmpty())
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 %3;").arg(table, assignments, where);
}

QString CDatabaseIO::createDeleteStatement(DBTableType tableType)
{
    const QString table = CTableDescriptors::tableNameFromTableType(tableType);
    const QString primaryKey = CTableDescriptors::primaryKeyFieldFromTable(tableType);
    if (table.isEmpty() || primaryKey.isEmpty())
        return QString();
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, primaryKey);
}

bool CDatabaseIO::writeNewObjectToDatabase(DBTableType tableType, const ValueHash &values,
                                           QSqlDatabase &database)
{
    const QString statement = createInsertStatement(tableType, values);
    if (statement.isEmpty())
        return false;
    QVariantList bound;
    bound.reserve(values.size());
    // The hash is unchanged since the statement was built, and a QHash keeps its iteration order
    // until it is modified, so value n meets placeholder n.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!skipKey(it.key()))
            bound.append(it.value());
    }
    return execute(database, statement, bound);
}

bool CDatabaseIO::writeObjectDataToDatabase(DBTableType tableType, const QString &primaryKey,
                                            const QString &column, const QVariant &value,
                                            QSqlDatabase &database)
{
    // A key that is not stored counts as written, so this returns true without touching the
    // database. The hash overload differs: with nothing but skipped keys its statement is empty
    // and it returns false.
    if (skipKey(column))
        return true;
    const QString statement = createUpdateStatement(tableType, column);
    if (primaryKey.isEmpty() || statement.isEmpty())
        return false;
    return execute(database, statement, {value, primaryKey});
}

bool CDatabaseIO::writeObjectDataToDatabase(DBTableType tableType, const QString &primaryKey,
                                            const ValueHash &values, QSqlDatabase &database)
{
    const QString statement = createUpdateStatement(tableType, values);
    if (primaryKey.isEmpty() || statement.isEmpty())
        return false;
    QVariantList bound;
    bound.reserve(values.size() + 1);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!skipKey(it.key()))
            bound.append(it.value());
    }
    // The key is bound last because the WHERE part follows the assignments; the extra place in
    // reserve() is for it.
    bound.append(primaryKey);
    return execute(database, statement, bound);
}

bool CDatabaseIO::deleteObjectFromDatabase(DBTableType tableType, const QString &primaryKey,
                                           QSqlDatabase &database)
{
    const QString statement = createDeleteStatement(tableType);
    if (primaryKey.isEmpty() || statement.isEmpty())
        return false;
    // True means that the statement ran: a key that matches no row also gives true, here and in
    // the update functions.
    return execute(database, statement, {primaryKey});
}

bool CDatabaseIO::readObjectDataFromDatabase(DBTableType tableType, const QString &primaryKey,
                                             ValueHash &values, QSqlDatabase &database)
{
    // Cleared before any check, so a false result leaves no values of an earlier object behind.
    values.clear();
    const QString statement = objectContentQueryStringFromTable(tableType);
    if (primaryKey.isEmpty() || statement.isEmpty())
        return false;
    QSqlQuery *query = prepareAndExecute(database, statement, {primaryKey}, true);
    if (!query)
        return false;
    // At most one row (LIMIT 1). last() on a forward-only query reports a row
    // even when there is none, so step to it instead.
    const bool found = query->next();
    if (found)
        values = valuesFromContentRecord(query->record());
    // An open read would hold the file's shared lock against other connections.
    query->finish();
    return found;
}

bool CDatabaseIO::readObjectsDataFromDatabase(DBTableType tableType, const QStringList &primaryKeys,
                                              QHash<QString, ValueHash> &rows,
                                              QSqlDatabase &database)
{
    // Reads through the compact overload and expands the rows afterwards, even those gathered
    // before a later batch failed, so rows may be partly filled when this returns false.
    rows.clear();
    QHash<QString, CRowValues> compact;
    const bool read = readObjectsDataFromDatabase(tableType, primaryKeys, compact, database);
    for (auto it = compact.cbegin(); it != compact.cend(); ++it)
        rows.insert(it.key(), it.value().toHash());
    return read;
}

bool CDatabaseIO::readObjectsDataFromDatabase(DBTableType tableType, const QStringList &primaryKeys,
                                              QHash<QString, CRowValues> &rows,
                                              QSqlDatabase &database)
{
    // Keys without a row are simply absent from the result and do not make the call fail. An empty
    // key list runs no query and returns true for a valid table type.
    rows.clear();
    if (!isValidTableType(tableType))
        return false;
    const QLatin1String table(s_tables[tableType].table);
    const QLatin1String primaryKey(s_tables[tableType].primaryKey);
    // Well under the number of parameters a statement may have.
    constexpr int chunk = 500;
    // mid() shortens the last batch: 1200 keys are read as 500, 500 and 200.
    for (int first = 0; first < primaryKeys.size(); first += chunk) {
        const QStringList keys = primaryKeys.mid(first, chunk);
        QStringList marks;
        for (int i = 0; i < keys.size(); ++i)
            marks.append(QStringLiteral("?"));
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3);")
                                   .arg(table, primaryKey, marks.join(QLatin1Char(','))))) {
            CDatabaseLogger::logQueryPreparationFailure(query);
            return false;
        }
        for (const QString &key : keys)
            query.addBindValue(key);
        if (!query.exec()) {
            CDatabaseLogger::logQueryExecutionFailure(query);
            return false;
        }
        // Each query of its own makes the driver build its column list again: one for all rows.
        const QSqlRecord record = query.record();
        // Rows are filed under the key as the database returns it, so the position of the key
        // column is needed; without it no row is read and the call returns false after finish().
        const int keyIndex = record.indexOf(primaryKey);
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        // One layout per batch describes the columns and is handed to every row of that batch.
        CRowValues::Layout layout(names);
        while (keyIndex >= 0 && query.next()) {
            CRowValues values(layout);
            for (int i = 0; i < names.size(); ++i)
                values.setColumn(layout, i, query.value(i));
            values.squeeze();
            rows.insert(query.value(keyIndex).toString(), values);
        }
        // An open read would hold the file's shared lock against other connections.
        query.finish();
        if (keyIndex < 0)
            return false;
    }
    return true;
}

// A NULL column stays in the hash as an entry with a null value, so a key that is absent means
// that the record has no such column.
CDatabaseIO::ValueHash CDatabaseIO::valuesFromContentRecord(const QSqlRecord &record)
{
    ValueHash values;
    values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i), record.value(i));
    return values;
}

} // namespace Tavrin::Database
