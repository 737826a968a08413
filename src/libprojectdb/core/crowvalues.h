#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Tavrin::Database {

// The column values of one row, as a hash of names to values reads them, in a fraction of its
// memory: most columns of a row are null, and the SQLite driver hands every null as a null
// string. Only the other values are kept per row, in a short array by the column's place; the
// names of all columns and their places are one set shared by the rows that have the same
// columns.
class LIBPROJECTDB_EXPORT CRowValues
{
public:
    struct Columns;

    // The columns of the rows of one query, in the query's order.
    class LIBPROJECTDB_EXPORT Layout
    {
    public:
        explicit Layout(const QStringList &names);
        int size() const { return m_slots.size(); }

    private:
        friend class CRowValues;
        // Each of the query's columns' place among the set's names; a name the query repeats
        // has one place, which its last non-null value takes.
        QVector<int> m_slots;
        QSharedPointer<const Columns> m_columns;
        // Each column's last text or bytes filled in: rows that repeat it (the project's key,
        // a type, a code) keep one shared copy instead of one each.
        QVector<QVariant> m_lastShared;
    };

    CRowValues() = default;
    explicit CRowValues(const QHash<QString, QVariant> &values);
    // An empty row of the layout's columns, to be filled with setColumn.
    explicit CRowValues(const Layout &layout);

    void setColumn(Layout &layout, int column, const QVariant &value);
    // Once filled: the values keep no room for more, a project's thousands of rows each.
    void squeeze() { m_entries.squeeze(); }

    // What the hash held under the name: its value, a null string, or an invalid variant.
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const;
    void insert(const QString &name, const QVariant &value);
    QHash<QString, QVariant> toHash() const;
    bool isEmpty() const;

private:
    // Small rows (a few columns preloaded) are kept as they are.
    static constexpr int kSmallRow = 32;

    struct Entry
    {
        int slot;
        QVariant value;
    };

    static bool isNullString(const QVariant &value);
    int positionOf(int slot) const;
    void setSlot(int slot, const QVariant &value);
    // The entry of the place; none for a null column.
    const Entry *findSlot(int slot) const;

    // The set's columns that are not null, by their place.
    QVector<Entry> m_entries;
    // Names outside the set: every value of a small row, and what was inserted beside a set.
    QHash<QString, QVariant> m_other;
    QSharedPointer<const Columns> m_columns;
};

} // namespace Tavrin::Database
