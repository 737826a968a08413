/*
 * Keeps rows small by splitting them into a shared set of column names and a sorted array of the
 * values that are not null strings. A Layout numbers a query's columns once and its rows are then
 * filled with setColumn; a row given as a hash gets its set from a registry that matches names.
 * Reads turn the name into a place and search the array, falling back to a plain hash for names
 * outside the set. A set must not change once rows share it, since their entries refer to its
 * places.
 */
#include "libprojectdb/core/crowvalues.h"

#include <QMutex>
#include <QWeakPointer>

#include <algorithm>

namespace Tavrin::Database {

struct CRowValues::Columns
{
    // The names in the order of their places.
    QStringList names;
    // A name's place is its index in names; add() extends both together so that each can be looked
    // up from the other.
    QHash<QString, int> places;

    int slotOf(const QString &name) const { return places.value(name, -1); }
    int add(const QString &name)
    {
        const auto it = places.constFind(name);
        if (it != places.cend())
            return it.value();
        names.append(name);
        places.insert(name, names.size() - 1);
        return names.size() - 1;
    }
};

namespace {

// The column sets in use, found by their names; a set goes with its last row. Rows read one at
// a time bring their names in strings of their own, so the names themselves are compared.
class ColumnRegistry
{
public:
    QSharedPointer<const CRowValues::Columns> columnsOf(const QHash<QString, QVariant> &values)
    {
        // A sum does not depend on order, which matters because two hashes with the same keys may
        // iterate differently. Overflow merely wraps.
        uint sum = 0;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sum += qHash(it.key());
        const Key key{sum, values.size()};
        // Held over both search and insertion, so two threads bringing the same new names cannot
        // each make a set.
        QMutexLocker lock(&m_mutex);
        // Different names can share a sum and a count, so each candidate's names are compared. A
        // set whose rows are gone yields no strong reference and is passed over.
        for (auto it = m_sets.find(key); it != m_sets.end() && it.key() == key; ++it) {
            const QSharedPointer<const CRowValues::Columns> columns = it.value().toStrongRef();
            if (columns && sameNames(*columns, values))
                return columns;
        }
        if (m_sets.size() > m_pruneAt) {
            for (auto it = m_sets.begin(); it != m_sets.end();)
                it = it.value().isNull() ? m_sets.erase(it) : std::next(it);
            // The limit follows what survived, so pruning stays rare: if 50 of 65 sets are still
            // in use, the next pruning waits until there are more than 100.
            m_pruneAt = qMax(64, 2 * int(m_sets.size()));
        }
        auto columns = QSharedPointer<CRowValues::Columns>::create();
        columns->names.reserve(values.size());
        columns->places.reserve(values.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            columns->add(it.key());
        m_sets.insert(key, columns);
        return columns;
    }

private:
    using Key = QPair<uint, int>;

    static bool sameNames(const CRowValues::Columns &columns,
                          const QHash<QString, QVariant> &values)
    {
        if (columns.names.size() != values.size())
            return false;
        // With equal sizes, one direction is enough, as neither side can hold a name twice.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (!columns.places.contains(it.key()))
                return false;
        }
        return true;
    }

    QMutex m_mutex;
    QMultiHash<Key, QWeakPointer<const CRowValues::Columns>> m_sets;
    int m_pruneAt = 64;
};

ColumnRegistry &registry()
{
    // Made at the first call; the language guarantees that concurrent first calls create only one.
    static ColumnRegistry instance;
    return instance;
}

} // namespace

// The names A, B, A give the slots 0, 1, 0 and a set of two names, while m_lastShared still has
// three places, one per query column.
CRowValues::Layout::Layout(const QStringList &names)
{
    auto columns = QSharedPointer<Columns>::create();
    m_slots.reserve(names.size());
    for (const QString &name : names)
        m_slots.append(columns->add(name));
    m_columns = columns;
    m_lastShared.resize(names.size());
}

CRowValues::CRowValues(const Layout &layout) : m_columns(layout.m_columns) { }

void CRowValues::setColumn(Layout &layout, int column, const QVariant &value)
{
    // Nothing is stored, because value() answers a null string for a place without an entry.
    if (isNullString(value))
        return;
    const int type = value.userType();
    if (type != QMetaType::QString && type != QMetaType::QByteArray) {
        setSlot(layout.m_slots.at(column), value);
        return;
    }
    // This writes to the layout without a lock, so rows of one layout must not be filled from
    // several threads at once.
    QVariant &last = layout.m_lastShared[column];
    // Empty and null compare equal, but a row answers which of them it holds.
    if (last.userType() != type || last.isNull() != value.isNull() || last != value)
        last = value;
    setSlot(layout.m_slots.at(column), last);
}

CRowValues::CRowValues(const QHash<QString, QVariant> &values)
{
    // A hash of 31 values stays as it is; from 32 on the row uses a shared set.
    if (values.size() < kSmallRow) {
        m_other = values;
        return;
    }
    m_columns = registry().columnsOf(values);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The set may come from a hash with another iteration order, so places can arrive
        // unsorted; setSlot puts them in order.
        if (!isNullString(it.value()))
            setSlot(m_columns->slotOf(it.key()), it.value());
    }
}

bool CRowValues::isNullString(const QVariant &value)
{
    return value.userType() == QMetaType::QString && value.isNull();
}

// Where the place's entry is or would go.
int CRowValues::positionOf(int slot) const
{
    // The binary search relies on entries ascending by slot. If all slots are lower, the result is
    // the array's size, so callers check it before reading.
    const auto at = std::lower_bound(m_entries.cbegin(), m_entries.cend(), slot,
                                     [](const Entry &entry, int s) { return entry.slot < s; });
    return int(at - m_entries.cbegin());
}

// A row is filled in its columns' order: a value mostly goes at the end.
void CRowValues::setSlot(int slot, const QVariant &value)
{
    if (m_entries.isEmpty() || m_entries.constLast().slot < slot) {
        m_entries.append(Entry{slot, value});
        return;
    }
    // With entries at 2 and 5, slot 5 is overwritten, while slot 4 gets position 1 and is inserted
    // between them.
    const int at = positionOf(slot);
    if (at < m_entries.size() && m_entries.at(at).slot == slot)
        m_entries[at].value = value;
    else
        m_entries.insert(at, Entry{slot, value});
}

// The pointer leads into m_entries and is valid only until the array next changes.
const CRowValues::Entry *CRowValues::findSlot(int slot) const
{
    const int at = positionOf(slot);
    return at < m_entries.size() && m_entries.at(at).slot == slot ? &m_entries.at(at) : nullptr;
}

QVariant CRowValues::value(const QString &name) const
{
    if (m_columns) {
        const int slot = m_columns->slotOf(name);
        if (slot >= 0) {
            const Entry *entry = findSlot(slot);
            // A known column without an entry is null, whereas an unknown name ends below in an
            // invalid variant.
            return entry ? entry->value : QVariant(QVariant::String);
        }
    }
    return m_other.value(name);
}

bool CRowValues::contains(const QString &name) const
{
    return (m_columns && m_columns->places.contains(name)) || m_other.contains(name);
}

void CRowValues::insert(const QString &name, const QVariant &value)
{
    // A name of the set never goes into m_other, so the two parts cannot hold different values for
    // one name.
    const int slot = m_columns ? m_columns->slotOf(name) : -1;
    if (slot < 0) {
        m_other.insert(name, value);
        return;
    }
    if (!isNullString(value)) {
        setSlot(slot, value);
        return;
    }
    // Storing a null string means removing the entry, which keeps null strings out of the array.
    if (const Entry *entry = findSlot(slot))
        m_entries.remove(int(entry - m_entries.constData()));
}

QHash<QString, QVariant> CRowValues::toHash() const
{
    if (!m_columns)
        return m_other;
    QHash<QString, QVariant> values;
    values.reserve(m_columns->names.size() + m_other.size());
    // Every column starts as a null string, and the entries then overwrite those that hold a
    // value.
    for (const QString &name : m_columns->names)
        values.insert(name, QVariant(QVariant::String));
    for (const Entry &entry : m_entries)
        values.insert(m_columns->names.at(entry.slot), entry.value);
    for (auto it = m_other.cbegin(); it != m_other.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

bool CRowValues::isEmpty() const
{
    // A row whose columns are all null is not empty, just as a hash holding those names would not
    // be.
    return m_entries.isEmpty() && m_other.isEmpty() && (!m_columns || m_columns->names.isEmpty());
}

} // namespace Tavrin::Database
