/*
 * Builds INSERT and UPDATE statements from whatever fields a record has, and deletes single rows
 * through a table model. Values are bound, but table and field names go into the text as they are,
 * so they must be real identifiers and never user input. The outcome is told through error, which
 * some paths leave as it was; callers should set it before the call.
 */
#include "liblogdb/sqlcomontools.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStringList>

namespace Velk::LoggingDatabase {

namespace {

// Tells where the written fields start: 0 includes the id, 1 skips it. With keepId an id of 7
// gives 0, while an id of 0 or NULL gives 1 and leaves the numbering to the database.
int firstFieldIndex(bool keepId, const QSqlRecord &record)
{
    return keepId && record.value(0).toInt() != 0 ? 0 : 1;
}

// Numbered by the field's place in the record, so that statement and bindFields() agree whether
// they start at 0 or 1.
QString placeholder(int index)
{
    return QLatin1Char(':') + QString::number(index);
}

// Null values stay NULL, so that a reference of 0 is stored as no reference.
void bindFields(QSqlQuery &query, int first, const QSqlRecord &record)
{
    for (int i = first; i < record.count(); ++i)
        query.bindValue(placeholder(i), record.value(i), QSql::In);
}

} // namespace

int SqlComonTools::insertRecordIntoTable(QSqlDatabase db, bool keepId, const QString &tableName,
                                         const QSqlRecord &record, DbErrors &error)
{
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return 0;
    }
    const int first = firstFieldIndex(keepId, record);
    QStringList names;
    QStringList placeholders;
    for (int i = first; i < record.count(); ++i) {
        names.append(record.fieldName(i));
        placeholders.append(placeholder(i));
    }
    // The fields id, event_id and level, with the id skipped, give "INSERT INTO
    // messages(event_id,level) VALUES (:1,:2);".
    const QString statement = QStringLiteral("INSERT INTO ") + tableName + QLatin1Char('(')
                              + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                              + placeholders.join(QLatin1Char(',')) + QStringLiteral(");");
    QSqlQuery query(db);
    if (!query.prepare(statement)) {
        error = INSERT_ERROR;
        return 0;
    }
    bindFields(query, first, record);
    if (!query.exec()) {
        error = INSERT_ERROR;
        return 0;
    }
    const QVariant id = query.lastInsertId();
    if (!id.isValid())
        return 0;
    error = Ok;
    return id.toInt();
}

int SqlComonTools::updateRecordInTable(QSqlDatabase db, bool keepId, const QString &tableName,
                                       const QSqlRecord &record, DbErrors &error)
{
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return 0;
    }
    // The row is found by the field named "id", whereas firstFieldIndex() looks at field 0; both
    // must be the same field.
    const int rowId = record.value(QStringLiteral("id")).toInt();
    const int first = firstFieldIndex(keepId, record);
    QStringList assignments;
    for (int i = first; i < record.count(); ++i)
        assignments.append(record.fieldName(i) + QStringLiteral(" = ") + placeholder(i));
    const QString statement = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ")
                              + assignments.join(QStringLiteral(", "))
                              + QStringLiteral(" WHERE id = ") + QString::number(rowId)
                              + QStringLiteral(" ;");
    QSqlQuery query(db);
    if (!query.prepare(statement)) {
        error = INSERT_ERROR;
        return rowId;
    }
    bindFields(query, first, record);
    // Ok means that the statement ran, not that a row was changed: an unknown id matches nothing
    // and still gives Ok.
    error = query.exec() ? Ok : INSERT_ERROR;
    return rowId;
}

QString SqlComonTools::removeRecordWithId(QSqlDatabase db, const QString &tableName, int id,
                                          DbErrors &error)
{
    if (!db.isOpen()) {
        error = DATABASE_NOT_CONNECTED;
        return QStringLiteral("Database not open");
    }
    QSqlTableModel model(nullptr, db);
    model.setTable(tableName);
    // With manual submit removeRow() only marks the row; the DELETE is sent by submitAll().
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    model.setFilter(QStringLiteral("id = '%1'").arg(id));
    const bool selected = model.select();
    QString text;
    if (selected && model.rowCount() == 1) {
        if (!model.removeRow(0)) {
            error = REMOVE_FAILED;
            text = model.lastError().text();
        } else if (!model.submitAll()) {
            error = REMOVE_FAILED;
        } else {
            error = Ok;
        }
    } else if (selected && id != 0 && model.rowCount() == 0) {
        // A row that is already gone counts as removed, so a removal can be repeated. An id of 0
        // names no row and does not count as success.
        error = Ok;
    } else if (!selected) {
        error = REMOVE_FAILED;
        text = db.lastError().text();
        // A refused select leaves its reason with the model, not always with the connection.
        if (text.isEmpty())
            text = model.lastError().text();
    }
    return text;
}

} // namespace Velk::LoggingDatabase
