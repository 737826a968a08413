#include "libprojectdb/sql/sqltask.h"

#include "libprojectdb/sql/cdatabaselogger.h"

#include "liblogging/clogger.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVector>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Every value reaches the database as its text; the column's type turns a number's text back
// into the number. Kept apart, because their text is not what the stored files hold: null stays
// null; a date-time takes the databases' own form (its own text has a "T"); a byte array (logos,
// pictures) stays a blob, its text would lose bytes; a boolean is 1 or 0, as BIT columns hold it,
// where "true" would stay text.
QVariant boundForm(const QVariant &value)
{
    if (value.isNull())
        return QVariant(QVariant::String);
    switch (value.userType()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd' 'HH:mm:ss.zzz"));
    case QMetaType::QByteArray:
        return value;
    case QMetaType::Bool:
        return QString::number(value.toBool() ? 1 : 0);
    default:
        return value.toString();
    }
}

// Replaces the placeholder (a whole name, not the start of a longer one) by one placeholder per
// item and returns the item placeholders.
QStringList expandListPlaceholder(QString &query, const QString &name, int count)
{
    QStringList placeholders;
    placeholders.reserve(count);
    for (int i = 0; i < count; ++i)
        placeholders << name + QStringLiteral("__item") + QString::number(i);
    const QRegularExpression placeholder(QRegularExpression::escape(name)
                                         + QStringLiteral("(?![A-Za-z0-9_])"));
    query.replace(placeholder, placeholders.join(QStringLiteral(", ")));
    return placeholders;
}

} // namespace

SqlTask::SqlTask(const QString &query, const QMap<QString, QVariant> &values)
    : m_query(query), m_values(values)
{ }

SqlTask::~SqlTask() = default;

const QString &SqlTask::query() const
{
    return m_query;
}

void SqlTask::setQuery(const QString &query)
{
    m_query = query;
}

const QMap<QString, QVariant> &SqlTask::values() const
{
    return m_values;
}

void SqlTask::setValues(const QMap<QString, QVariant> &values)
{
    m_values = values;
    m_listValues.clear();
}

void SqlTask::boundValue(const QString &name, const QVariant &value)
{
    m_values.insert(name, value);
    m_listValues.remove(name);
}

void SqlTask::boundValue(const QString &name, const QStringList &list)
{
    m_values.insert(name, list.join(QStringLiteral("', '")));
    m_listValues.insert(name, list);
}

void SqlTask::setRowReader(RowReader reader)
{
    m_rowReader = std::move(reader);
}

void SqlTask::executeNow()
{
    QSqlDatabase database = getDatabase();
    QSqlQuery query(database);
    // The rows are read once, in order; the driver need not keep them all.
    query.setForwardOnly(true);
    SqlResult result;

    if (m_values.isEmpty()) {
        if (!query.exec(m_query))
            CDatabaseLogger::logQueryExecutionFailure(query);
    } else {
        QString text = m_query;
        QVector<QPair<QString, QVariant>> bindings;
        QString emptyList;
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
            const auto list = m_listValues.constFind(it.key());
            if (list == m_listValues.constEnd()) {
                bindings.append({it.key(), boundForm(it.value())});
                continue;
            }
            if (list->isEmpty()) {
                emptyList = it.key();
                break;
            }
            const QStringList placeholders = expandListPlaceholder(text, it.key(), list->size());
            for (int i = 0; i < placeholders.size(); ++i)
                bindings.append({placeholders.at(i), list->at(i)});
        }

        if (!emptyList.isEmpty()) {
            // "IN ()" is no valid statement, and matching nothing silently would hide the fault.
            const QString message = QStringLiteral("Empty list bound to ") + emptyList;
            const QVariant details[] = {m_query, message};
            CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseLibrary"),
                                QStringLiteral("Database query execution failed"), details, 2);
            result.setError(QSqlError(message, m_query, QSqlError::StatementError));
        } else {
            if (!query.prepare(text)) {
                CDatabaseLogger::logQueryExecutionFailure(query);
            } else {
                for (const auto &binding : qAsConst(bindings))
                    query.bindValue(binding.first, binding.second, QSql::In);
            }
            if (!query.exec())
                CDatabaseLogger::logQueryExecutionFailure(query);
        }
    }

    if (!result.error().isValid() && query.lastError().isValid()) {
        result.setError(query.lastError());
    } else if (!result.error().isValid()) {
        QVariant readRows;
        QVector<QSqlRecord> rows;
        if (m_rowReader) {
            readRows = m_rowReader(query);
        } else {
            while (query.next())
                rows.append(query.record());
        }
        // A step that fails after the first rows ends the reading early: those rows are not
        // the whole answer.
        if (query.lastError().isValid()) {
            CDatabaseLogger::logQueryExecutionFailure(query);
            result.setError(query.lastError());
        } else {
            result.setReadRows(readRows);
            result.setData(rows);
            result.setLastInsertedId(query.lastInsertId());
        }
    }
    result.setQueryValues(m_values);
    m_result = result;
}

QString SqlTask::getStringResult(const QString &column, int row) const
{
    if (!m_result.isValid() || row < 0 || row >= m_result.data().size())
        return QString();
    const QSqlRecord &record = m_result.data().at(row);
    if (!record.contains(column))
        return QString();
    return record.value(column).toString();
}

QString SqlTask::getStringResult(int column, int row) const
{
    if (!m_result.isValid() || row < 0 || row >= m_result.data().size())
        return QString();
    return m_result.data().at(row).value(column).toString();
}

} // namespace Tavrin::Database
