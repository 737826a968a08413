/*
 * Moves records of type T between memory and their table. Reads build a SELECT, and readRow turns
 * each result row into a record through the virtual hooks; writes probe for the row by id, let the
 * hook fill a QSqlRecord and hand it to SqlComonTools for an update or an insert. The outcome is
 * reported through the error argument, so callers must look at it and not only at the returned
 * value.
 */
#pragma once

#include "liblogdb/abstracttablesignals.h"
#include "liblogdb/dbtypes.h"
#include "liblogdb/sqlcomontools.h"
#include "liblogdb/sqldatabasemanager.h"

#include <QList>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace Velk::LoggingDatabase {

// Reads rows of one table into records of type T and writes records back. Holds no rows:
// every operation runs on the calling thread's own connection, so any thread may call it.
template<typename T>
class AbstractTableModel : public AbstractTableSignals
{
public:
    using AbstractTableSignals::AbstractTableSignals;

    int insertOrUpdateComponent(T &record, bool keepId, DbErrors &error,
                                bool withSubComponents) const;
    // Costs one more SELECT than insertOrUpdateComponent but skips the write when the stored
    // record equals this one. T needs an operator== for it.
    int insertOrUpdateIfChanged(T &record, bool keepId, DbErrors &error,
                                bool withSubComponents) const;
    QList<T> getComponentsByColumn(const QString &column, const QString &value,
                                   DbErrors &error) const;
    T getComponentById(int id, DbErrors &error) const;
    QList<T> getComponentsByCondition(const QString &condition, DbErrors &error) const;

protected:
    virtual void removeSubComponents(int id, DbErrors &error) const;
    // On an update, row arrives with the stored values, so a column the override leaves alone
    // still carries its old value; on an insert the values are null.
    virtual void insertOrUpdateDbData(T &record, bool isUpdate, QSqlRecord &row) const = 0;
    virtual void setComponentData(const QSqlRecord &row, T &record) const = 0;
    // Runs after the main row was written without error, so on an insert the record already has
    // its id.
    virtual void insertOrUpdateSubComponents(T &record, bool isUpdate, DbErrors &error) const;
    virtual void setSubComponentData(T &record, DbErrors &error) const;

private:
    // A record of the row the query stands on, or an id of 0 when the row has none.
    T readRow(const QSqlRecord &row, DbErrors &error) const;
};

template<typename T>
void AbstractTableModel<T>::removeSubComponents(int, DbErrors &) const
{ }

template<typename T>
void AbstractTableModel<T>::insertOrUpdateSubComponents(T &, bool, DbErrors &) const
{ }

template<typename T>
void AbstractTableModel<T>::setSubComponentData(T &, DbErrors &) const
{ }

template<typename T>
int AbstractTableModel<T>::insertOrUpdateComponent(T &record, bool keepId, DbErrors &error,
                                                   bool withSubComponents) const
{
    error = UNDEFINED;
    QSqlDatabase db = m_manager->getDatabase();
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return 0;
    }
    const int id = record.getId();
    // The probe serves two ends: it tells whether the id is stored, and its result supplies the
    // column layout for the row. With id 0 there is nothing to look up, so the statement has no
    // WHERE and no row is fetched.
    QString probe = QStringLiteral("SELECT * from ") + getTableName();
    if (id != 0)
        probe += QStringLiteral(" WHERE id = ") + QString::number(id);
    probe += QLatin1Char(';');
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(probe)) {
        error = DATABASE_ERROR;
        return 0;
    }
    const bool exists = query.isActive() && id != 0 && query.next();
    // Taken after next(), so that an existing row brings its values along; without a current row,
    // the record holds the column names with null values.
    QSqlRecord row = query.record();
    query.finish();

    const QString idColumn = QLatin1String(ColId);
    // A column marked as not generated is left out of SQL built from the record, which lets the
    // database assign the id on an insert.
    if (keepId && id != 0)
        row.setValue(idColumn, QString::number(id));
    else
        row.setGenerated(idColumn, false);
    insertOrUpdateDbData(record, exists, row);

    if (exists) {
        DbErrors updateError = UNDEFINED;
        SqlComonTools::updateRecordInTable(db, keepId, getTableName(), row, updateError);
        if (updateError != Ok) {
            error = UPDATE_ERROR;
            return 0;
        }
        // The main row is stored at this point; a hook that fails afterwards changes error, yet
        // the id is still returned.
        error = Ok;
        if (withSubComponents)
            insertOrUpdateSubComponents(record, true, error);
        return record.getId();
    }
    const int newId = SqlComonTools::insertRecordIntoTable(db, keepId, getTableName(), row, error);
    // Without force, this fills in the id only when the record came with 0.
    record.setId(newId, false);
    if (withSubComponents && error == Ok)
        insertOrUpdateSubComponents(record, false, error);
    return newId;
}

template<typename T>
int AbstractTableModel<T>::insertOrUpdateIfChanged(T &record, bool keepId, DbErrors &error,
                                                   bool withSubComponents) const
{
    const T stored = getComponentById(record.getId(), error);
    // A missing row is no error: the lookup then gives Ok and a record with id 0, and the code
    // goes on to insert.
    if (error != Ok)
        return 0;
    // The id test matters for new records: one with id 0 and untouched fields equals the T(0) that
    // stands for "not found", and would otherwise be reported as stored and never inserted. An
    // equal record also returns before its sub-components are written.
    if (stored.getId() != 0 && stored == record) {
        error = Ok;
        return record.getId();
    }
    return insertOrUpdateComponent(record, keepId, error, withSubComponents);
}

// An id column that is absent, NULL or not a number converts to 0, which both callers treat as a
// database error. The sub-component hook comes last so that it can use the id and fields already
// set.
template<typename T>
T AbstractTableModel<T>::readRow(const QSqlRecord &row, DbErrors &error) const
{
    T record(0);
    record.setId(row.value(QLatin1String(ColId)).toInt(), false);
    setComponentData(row, record);
    setSubComponentData(record, error);
    return record;
}

template<typename T>
QList<T> AbstractTableModel<T>::getComponentsByColumn(const QString &column, const QString &value,
                                                      DbErrors &error) const
{
    QSqlDatabase db = m_manager->getDatabase();
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return {};
    }
    // The value is bound, never spliced into the statement; the column must be one of the table.
    if (!db.record(getTableName()).contains(column)) {
        // A table that does not exist ends here too, because its record has no columns.
        error = DATABASE_ERROR;
        return {};
    }
    // Identifiers cannot be bound as values, so the driver quotes them. With double quotes as its
    // style, column "comment" gives SELECT * FROM "application_versions" WHERE "comment" = :value;
    QSqlDriver *driver = db.driver();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = QStringLiteral("SELECT * FROM ")
                              + driver->escapeIdentifier(getTableName(), QSqlDriver::TableName)
                              + QStringLiteral(" WHERE ")
                              + driver->escapeIdentifier(column, QSqlDriver::FieldName)
                              + QStringLiteral(" = :value;");
    if (!query.prepare(statement)) {
        error = DATABASE_ERROR;
        return {};
    }
    query.bindValue(QStringLiteral(":value"), value);
    if (!query.exec()) {
        error = DATABASE_ERROR;
        return {};
    }
    // Every matching row is read, not only a first batch: a list cut short would look whole.
    QList<T> records;
    while (query.next()) {
        const T record = readRow(query.record(), error);
        if (record.getId() == 0) {
            // Reading stops at the first row without an id and hands back the records before it;
            // getComponentsByCondition skips such a row and reads on.
            error = DATABASE_ERROR;
            return records;
        }
        records.append(record);
    }
    error = Ok;
    return records;
}

// Returns a record with id 0 both when nothing matches and when the query fails; only error tells
// the two apart.
template<typename T>
T AbstractTableModel<T>::getComponentById(int id, DbErrors &error) const
{
    const QList<T> records =
            getComponentsByColumn(QLatin1String(ColId), QString::number(id), error);
    return records.isEmpty() ? T(0) : records.first();
}

template<typename T>
QList<T> AbstractTableModel<T>::getComponentsByCondition(const QString &condition,
                                                         DbErrors &error) const
{
    error = Ok;
    QSqlDatabase db = m_manager->getDatabase();
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return {};
    }
    // The condition is SQL text placed after the table name, so it can start with WHERE or with a
    // JOIN; the %1.* keeps columns of joined tables, above all their id, out of the row. For
    // "application_versions" and "WHERE id > 5" the result is SELECT application_versions.* FROM
    // application_versions, a line break, then WHERE id > 5;
    QString statement = QStringLiteral("SELECT %1.* FROM %1 \n %2");
    if (!condition.endsWith(QLatin1Char(';')))
        statement += QLatin1Char(';');
    // The two-argument arg replaces both places in one pass, so a "%1" inside the condition stays
    // as it is.
    statement = statement.arg(getTableName(), condition);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        error = DATABASE_ERROR;
        return {};
    }
    QList<T> records;
    while (query.next()) {
        const T record = readRow(query.record(), error);
        if (record.getId() == 0)
            error = DATABASE_ERROR;
        else
            records.append(record);
    }
    return records;
}

} // namespace Velk::LoggingDatabase
