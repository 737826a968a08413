#include "libprojectdb/core/crowvalues.h"

#include <QMutex>
#include <QSet>
#include <QWeakPointer>

namespace Tavrin::Database {

struct CRowValues::Columns
{
    QSet<QString> names;
};

namespace {

// The column sets in use, found by their names; a set goes with its last row. Rows read one at
// a time bring their names in strings of their own, so the names themselves are compared.
class ColumnRegistry
{
public:
    QSharedPointer<const CRowValues::Columns> columnsOf(const QHash<QString, QVariant> &values)
    {
        uint sum = 0;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sum += qHash(it.key());
        const Key key{sum, values.size()};
        QMutexLocker lock(&m_mutex);
        for (auto it = m_sets.find(key); it != m_sets.end() && it.key() == key; ++it) {
            const QSharedPointer<const CRowValues::Columns> columns = it.value().toStrongRef();
            if (columns && sameNames(*columns, values))
                return columns;
        }
        if (m_sets.size() > m_pruneAt) {
            for (auto it = m_sets.begin(); it != m_sets.end();)
                it = it.value().isNull() ? m_sets.erase(it) : std::next(it);
            m_pruneAt = qMax(64, 2 * int(m_sets.size()));
        }
        auto columns = QSharedPointer<CRowValues::Columns>::create();
        columns->names.reserve(values.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            columns->names.insert(it.key());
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
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (!columns.names.contains(it.key()))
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
    static ColumnRegistry instance;
    return instance;
}

} // namespace

CRowValues::Layout::Layout(const QStringList &names) : m_names(names)
{
    auto columns = QSharedPointer<Columns>::create();
    for (const QString &name : names)
        columns->names.insert(name);
    m_columns = columns;
}

CRowValues::CRowValues(const Layout &layout) : m_columns(layout.m_columns) { }

void CRowValues::setColumn(const Layout &layout, int column, const QVariant &value)
{
    if (!isNullString(value))
        m_values.insert(layout.m_names.at(column), value);
}

CRowValues::CRowValues(const QHash<QString, QVariant> &values)
{
    if (values.size() < kSmallRow) {
        m_values = values;
        return;
    }
    m_columns = registry().columnsOf(values);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!isNullString(it.value()))
            m_values.insert(it.key(), it.value());
    }
}

bool CRowValues::isNullString(const QVariant &value)
{
    return value.userType() == QMetaType::QString && value.isNull();
}

QVariant CRowValues::value(const QString &name) const
{
    const auto it = m_values.constFind(name);
    if (it != m_values.cend())
        return it.value();
    if (m_columns && m_columns->names.contains(name))
        return QVariant(QVariant::String);
    return QVariant();
}

bool CRowValues::contains(const QString &name) const
{
    return m_values.contains(name) || (m_columns && m_columns->names.contains(name));
}

void CRowValues::insert(const QString &name, const QVariant &value)
{
    if (isNullString(value) && m_columns && m_columns->names.contains(name)) {
        m_values.remove(name);
        return;
    }
    m_values.insert(name, value);
}

QHash<QString, QVariant> CRowValues::toHash() const
{
    if (!m_columns)
        return m_values;
    QHash<QString, QVariant> values;
    values.reserve(m_columns->names.size() + m_values.size());
    for (const QString &name : m_columns->names)
        values.insert(name, QVariant(QVariant::String));
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

bool CRowValues::isEmpty() const
{
    return m_values.isEmpty() && (!m_columns || m_columns->names.isEmpty());
}

} // namespace Tavrin::Database
