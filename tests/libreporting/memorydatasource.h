/*
 * Serves report data from rows in memory, so that code using the data source interface can run on
 * known data. update() rebuilds the visible rows from the full set, and the lookups read the
 * visible row at recno() as long as isValid() holds. The full set stays as it was constructed, so
 * each update() can filter afresh for another foreign key value.
 */
#pragma once

#include "libreporting/kit/ncreportdatasource.h"

#include <QVariantMap>
#include <QVector>

// Rows held in memory. A row's "id" is its primary key; with a foreign key value set, update()
// keeps the rows whose "parent" equals it.
class MemoryDataSource : public NCReportDataSource
{
public:
    MemoryDataSource(const QString &id, const QVector<QVariantMap> &rows)
        : m_all(rows), m_rows(rows)
    {
        setID(id);
    }

    int rowCount() const override { return m_rows.size(); }
    bool update() override
    {
        ++updates;
        m_rows.clear();
        for (const QVariantMap &row : qAsConst(m_all)) {
            if (foreignKeyValue().isEmpty()
                || row.value(QStringLiteral("parent")).toString() == foreignKeyValue())
                m_rows.append(row);
        }
        return true;
    }
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        // Colours are served only by the overload taking a column number; this return leaves ok
        // untouched.
        if (role == Qt::ForegroundRole)
            return QVariant();
        if (ok)
            *ok = isValid();
        return isValid() ? m_rows.at(recno()).value(column) : QVariant();
    }
    QVariant value(int, bool *ok, int role) const override
    {
        // The column number is not used: the row's "color" entry holds for every column.
        if (ok)
            *ok = isValid();
        if (role == Qt::ForegroundRole && isValid())
            return m_rows.at(recno()).value(QStringLiteral("color"));
        return QVariant();
    }
    QString primaryKeyValue() const override
    {
        return isValid() ? m_rows.at(recno()).value(QStringLiteral("id")).toString() : QString();
    }

    int updates = 0;

private:
    QVector<QVariantMap> m_all;
    QVector<QVariantMap> m_rows;
};

// With prefix "A" and count 2 the ids are "A1" and "A2", the names "A 1" and "A 2".
inline QVector<QVariantMap> numberedRows(const QString &prefix, int count,
                                         const QString &parent = QString())
{
    QVector<QVariantMap> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append(
                QVariantMap{{QStringLiteral("id"), QStringLiteral("%1%2").arg(prefix).arg(i)},
                            {QStringLiteral("name"), QStringLiteral("%1 %2").arg(prefix).arg(i)},
                            {QStringLiteral("parent"), parent}});
    }
    return rows;
}
