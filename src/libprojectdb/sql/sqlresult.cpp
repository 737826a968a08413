/*
 * Carries a task's outcome as plain values, with validity derived from the stored error alone and
 * not from the presence of rows. The setters do not affect one another: storing an error leaves
 * earlier rows in place.
 */
#include "libprojectdb/sql/sqlresult.h"

namespace Tavrin::Database {

SqlResult::SqlResult() = default;

bool SqlResult::isValid() const
{
    return !m_error.isValid();
}

// The reference points into this object and must not outlive it.
const QVector<QSqlRecord> &SqlResult::data() const
{
    return m_rows;
}

void SqlResult::setData(const QVector<QSqlRecord> &rows)
{
    m_rows = rows;
}

const QVariant &SqlResult::readRows() const
{
    return m_readRows;
}

void SqlResult::setReadRows(const QVariant &rows)
{
    m_readRows = rows;
}

const QSqlError &SqlResult::error() const
{
    return m_error;
}

void SqlResult::setError(const QSqlError &error)
{
    m_error = error;
}

const QVariant &SqlResult::lastInsertedId() const
{
    return m_lastInsertedId;
}

void SqlResult::setLastInsertedId(const QVariant &id)
{
    m_lastInsertedId = id;
}

QMap<QString, QVariant> SqlResult::queryValues() const
{
    return m_queryValues;
}

void SqlResult::setQueryValues(const QMap<QString, QVariant> &values)
{
    m_queryValues = values;
}

} // namespace Tavrin::Database
