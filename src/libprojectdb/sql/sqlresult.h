#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QMap>
#include <QMetaType>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Tavrin::Database {

// What an SQL task leaves behind: its rows, its error, the last inserted id and the values it
// ran with. A copyable value; it crosses threads only as a copy.
class LIBPROJECTDB_EXPORT SqlResult
{
public:
    SqlResult();

    // True when the statement ran without error; a result that was never filled is valid.
    bool isValid() const;

    const QVector<QSqlRecord> &data() const;
    void setData(const QVector<QSqlRecord> &rows);
    // The rows in the form a task's row reader made of them; data() is then empty.
    const QVariant &readRows() const;
    void setReadRows(const QVariant &rows);
    const QSqlError &error() const;
    void setError(const QSqlError &error);
    const QVariant &lastInsertedId() const;
    void setLastInsertedId(const QVariant &id);
    QMap<QString, QVariant> queryValues() const;
    void setQueryValues(const QMap<QString, QVariant> &values);

private:
    QVector<QSqlRecord> m_rows;
    QVariant m_readRows;
    QSqlError m_error;
    QVariant m_lastInsertedId;
    QMap<QString, QVariant> m_queryValues;
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(Tavrin::Database::SqlResult)
