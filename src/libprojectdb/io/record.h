#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/metaenums.h"
#include "libprojectdb/schema/objecttype.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QVector>

#include <memory>

class QSqlQuery;
class QSqlRecord;

namespace Tavrin::Database {

template<typename K, typename V>
QHash<K, V> QMaptoQHash(const QMap<K, V> &map)
{
    QHash<K, V> hash;
    hash.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        hash.insert(it.key(), it.value());
    return hash;
}

// One participant, operator or equipment row in memory: values under the columns' placeholder
// keys, and the row's entry type. A value; copies carry the values and the type. A gadget, not
// an object: a model holds thousands. The keys are a sorted set shared by every record of the
// same shape (the rows of one statement), so a row holds only its values.
class LIBPROJECTDB_EXPORT Record
{
    Q_GADGET
    Q_PROPERTY(Tavrin::Database::ObjectType objectType READ objectType CONSTANT)

public:
    // The entry type comes from "__metaType", which is not kept among the values.
    explicit Record(const QVariantMap &data = QVariantMap());
    explicit Record(MetaEnums::MetaEntryType type);
    // Every value as text but a blob, which stays bytes; an SQL NULL as a null text; the type
    // is taken as given.
    Record(const QSqlRecord &row, MetaEnums::MetaEntryType type);
    struct KeySet;
    // The shape of a result's rows, worked out once for the whole result: the keys in their
    // sorted order, and in that order the field each key is read from.
    struct RowShape
    {
        std::shared_ptr<const KeySet> keys;
        QVector<int> fields;
        // The field the key is read from; -1 when the rows have no such column.
        int fieldOf(const QString &key) const;
    };
    static RowShape rowShape(const QSqlRecord &row);
    Record(const RowShape &shape, const QSqlRecord &row, MetaEnums::MetaEntryType type);
    // The query's current row, read straight from the query.
    Record(const RowShape &shape, const QSqlQuery &row, MetaEnums::MetaEntryType type);
    Record(const Record &other);
    Record(Record &&other) noexcept;
    Record &operator=(const Record &other);
    Record &operator=(Record &&other) noexcept;
    ~Record();

    QVariantMap toSqlValues() const;
    QHash<QString, QVariant> toVariantHash() const;
    QVariantMap constDataHelper() const;
    MetaEnums::MetaEntryType metaType() const;
    ObjectType objectType() const;

    static MetaEnums::MetaEntryType metaTypeForString(const QString &code);

    // The keys of this record whose value differs in the other, with the other's values; its
    // type is INVALID. Keys only the other holds are not looked at.
    Record diff(const Record &other) const;
    // Equal on every column of this record but key, primary key, time stamp and sort order; so
    // a == b and b == a may differ.
    bool operator==(const Record &other) const;
    bool operator!=(const Record &other) const { return !(*this == other); }

    bool isEmpty() const { return m_values.isEmpty(); }
    bool hasValue(const QString &key) const { return indexOf(key) >= 0; }
    QVariant value(const QString &key) const;
    // Stores the value; a participant's entry type follows a changed ":p_type".
    void setValue(const QString &key, const QVariant &value);
    void setMetaType(MetaEnums::MetaEntryType type) { m_metaType = type; }
    void removeValue(const QString &key);

private:
    int indexOf(const QString &key) const;
    void adjustParticipantMetaType();
    template<typename Row>
    void fillValues(const RowShape &shape, const Row &row);

    // Never null; the values are in the key set's order.
    std::shared_ptr<const KeySet> m_keys;
    QVector<QVariant> m_values;
    MetaEnums::MetaEntryType m_metaType = MetaEnums::INVALID;
};

} // namespace Tavrin::Database
