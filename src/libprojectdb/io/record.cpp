/*
 * Keeps one row's values in a vector whose positions follow a sorted key set, and shares that set
 * between records. A lookup turns a key into a position through the set's hash and then reads the
 * vector, so both must keep the same length and order through every change. A shared set is not
 * altered: adding or removing a key builds a new one. A participant's entry type is derived from
 * its type column when values come from a map, a copy, a move into a new record or setValue().
 */
#include "libprojectdb/io/record.h"

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Tavrin::Database {

namespace {

const QString &metaTypeKey()
{
    static const QString key = QStringLiteral("__metaType");
    return key;
}

} // namespace

struct Record::KeySet
{
    // Sorted as a QVariantMap sorts its keys, so the map form keeps its order.
    QVector<QString> names;
    // Position of each key in names, which is also the position of its value in a record's
    // m_values.
    QHash<QString, int> index;
    int typeIndex = -1;
};

namespace {

// Expects names sorted and free of duplicates, as map keys are; it does not sort them. The index
// takes its positions from that order.
std::shared_ptr<const Record::KeySet> makeKeySet(QVector<QString> names)
{
    static const QString typeKey =
            MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN);
    auto keys = std::make_shared<Record::KeySet>();
    keys->names = std::move(names);
    keys->index.reserve(keys->names.size());
    for (int i = 0; i < keys->names.size(); ++i)
        keys->index.insert(keys->names.at(i), i);
    keys->typeIndex = keys->index.value(typeKey, -1);
    return keys;
}

// One empty set for records without values, so that m_keys can be dereferenced without a null
// test.
const std::shared_ptr<const Record::KeySet> &noKeys()
{
    static const std::shared_ptr<const Record::KeySet> keys = makeKeySet({});
    return keys;
}

// Records made from maps one after the other (an entity file, a model's rows) mostly have the
// same keys: they share the last key set made on the thread.
std::shared_ptr<const Record::KeySet> keySetOf(const QVariantMap &data)
{
    // One slot per thread needs no lock. Records hold their own shared pointers, so replacing the
    // slot leaves earlier sets alive.
    thread_local std::shared_ptr<const Record::KeySet> last;
    if (last && last->names.size() == data.size()
        && std::equal(data.keyBegin(), data.keyEnd(), last->names.cbegin())) {
        return last;
    }
    last = makeKeySet(QVector<QString>(data.keyBegin(), data.keyEnd()));
    return last;
}

} // namespace

Record::Record(const QVariantMap &data) : m_keys(noKeys())
{
    if (data.isEmpty())
        return;
    QVariantMap values = data;
    const QVariant type = values.take(metaTypeKey());
    if (!values.isEmpty()) {
        m_keys = keySetOf(values);
        m_values.reserve(values.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_values.append(it.value());
    }
    // Without "__metaType" the type stays INVALID. One that cannot be converted counts as CLIENT,
    // and the adjustment then reads the type column: CLIENT with the code "CON" ends as
    // CONTRACTOR. The values must already be in place for that.
    if (type.isValid()) {
        QVariant converted = type;
        m_metaType = converted.convert(qMetaTypeId<MetaEnums::MetaEntryType>())
                             ? converted.value<MetaEnums::MetaEntryType>()
                             : MetaEnums::CLIENT;
        adjustParticipantMetaType();
    }
}

Record::Record(MetaEnums::MetaEntryType type) : m_keys(noKeys()), m_metaType(type) { }

Record::Record(const QSqlRecord &row, MetaEnums::MetaEntryType type)
    : Record(rowShape(row), row, type)
{ }

Record::Record(const RowShape &shape, const QSqlRecord &row, MetaEnums::MetaEntryType type)
    : m_keys(shape.keys ? shape.keys : noKeys()), m_metaType(type)
{
    fillValues(shape, row);
}

Record::Record(const RowShape &shape, const QSqlQuery &row, MetaEnums::MetaEntryType type)
    : m_keys(shape.keys ? shape.keys : noKeys()), m_metaType(type)
{
    fillValues(shape, row);
}

template<typename Row>
void Record::fillValues(const RowShape &shape, const Row &row)
{
    m_values.reserve(shape.fields.size());
    for (int field : shape.fields) {
        // NULL is tested before the blob type, so a NULL in a blob column becomes a null text too.
        // One value is appended per field, which keeps the values level with the keys.
        const QVariant value = row.value(field);
        // A blob (a logo or picture) stays bytes: its text would lose bytes, and every update
        // writes each column back.
        if (value.isNull())
            m_values.append(QVariant(QString()));
        else if (value.userType() == QMetaType::QByteArray)
            m_values.append(value);
        else
            m_values.append(QVariant(value.toString()));
    }
}

// The same as rebuilding from the other's map form, without copying its values.
Record::Record(const Record &other)
    : m_keys(other.m_keys), m_values(other.m_values), m_metaType(other.m_metaType)
{
    adjustParticipantMetaType();
}

Record::Record(Record &&other) noexcept
    : m_keys(std::move(other.m_keys)),
      m_values(std::move(other.m_values)),
      m_metaType(other.m_metaType)
{
    // The moved-from record gets the empty set and no values, so it can still be read and its
    // m_keys is not null.
    other.m_keys = noKeys();
    other.m_values.clear();
    adjustParticipantMetaType();
}

Record &Record::operator=(const Record &other)
{
    m_keys = other.m_keys;
    m_values = other.m_values;
    m_metaType = other.m_metaType;
    return *this;
}

Record &Record::operator=(Record &&other) noexcept
{
    // Keys and values are swapped as a pair, so the other record is left with a set and a vector
    // that match.
    m_keys.swap(other.m_keys);
    m_values.swap(other.m_values);
    m_metaType = other.m_metaType;
    return *this;
}

Record::~Record() = default;

int Record::indexOf(const QString &key) const
{
    return m_keys->index.value(key, -1);
}

QVariant Record::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QVariant() : m_values.at(i);
}

QVariantMap Record::toSqlValues() const
{
    QVariantMap values = constDataHelper();
    if (m_metaType != MetaEnums::INVALID)
        values.insert(metaTypeKey(), int(m_metaType));
    return values;
}

QHash<QString, QVariant> Record::toVariantHash() const
{
    QHash<QString, QVariant> hash;
    hash.reserve(m_values.size() + 1);
    for (int i = 0; i < m_values.size(); ++i)
        hash.insert(m_keys->names.at(i), m_values.at(i));
    if (m_metaType != MetaEnums::INVALID)
        hash.insert(metaTypeKey(), int(m_metaType));
    return hash;
}

QVariantMap Record::constDataHelper() const
{
    // The keys come sorted: each goes in at the end.
    QVariantMap values;
    for (int i = 0; i < m_values.size(); ++i)
        values.insert(values.cend(), m_keys->names.at(i), m_values.at(i));
    return values;
}

MetaEnums::MetaEntryType Record::metaType() const
{
    return m_metaType;
}

ObjectType Record::objectType() const
{
    switch (m_metaType) {
    case MetaEnums::CLIENT:
    case MetaEnums::CONTRACTOR:
    case MetaEnums::MANAGER:
        return ObjectTypeParticipant;
    case MetaEnums::OPERATOR:
        return ObjectTypeOperator;
    case MetaEnums::EQUIPMENT:
        return ObjectTypeEquipment;
    default:
        return ObjectTypeInvalid;
    }
}

MetaEnums::MetaEntryType Record::metaTypeForString(const QString &code)
{
    // Codes are compared with case; an empty or unknown one gives NONE, which objectType() maps to
    // ObjectTypeInvalid.
    if (code == QLatin1String("CLI"))
        return MetaEnums::CLIENT;
    if (code == QLatin1String("CON"))
        return MetaEnums::CONTRACTOR;
    if (code == QLatin1String("MAN"))
        return MetaEnums::MANAGER;
    return MetaEnums::NONE;
}

Record::RowShape Record::rowShape(const QSqlRecord &row)
{
    // The map sorts the keys and joins each to its field number. When two columns give the same
    // key the later field wins: fields 0 and 3 under one key leave 3.
    QMap<QString, int> fieldOfKey;
    for (int i = 0; i < row.count(); ++i)
        fieldOfKey.insert(MetaBaseModel::sqlColumnToPlaceholderKey(row.fieldName(i)), i);
    RowShape shape;
    shape.keys = makeKeySet(QVector<QString>(fieldOfKey.keyBegin(), fieldOfKey.keyEnd()));
    shape.fields.reserve(fieldOfKey.size());
    for (int field : qAsConst(fieldOfKey))
        shape.fields.append(field);
    return shape;
}

int Record::RowShape::fieldOf(const QString &key) const
{
    const int i = keys ? keys->index.value(key, -1) : -1;
    return i < 0 ? -1 : fields.at(i);
}

Record Record::diff(const Record &other) const
{
    QVariantMap differing;
    // Records with the same set object have equal keys at equal positions, so no lookup is needed.
    // Otherwise each key is looked up, and one the other lacks is compared as an invalid QVariant.
    // With :a=1, :b=2 here and :a=1, :b=3, :c=4 there the result is :b=3.
    const bool sameKeys = m_keys == other.m_keys;
    for (int i = 0; i < m_values.size(); ++i) {
        const QVariant theirs = sameKeys ? other.m_values.at(i) : other.value(m_keys->names.at(i));
        if (m_values.at(i) != theirs)
            differing.insert(differing.cend(), m_keys->names.at(i), theirs);
    }
    return Record(differing);
}

bool Record::operator==(const Record &other) const
{
    // Only values count: the two entry types are not compared. The columns to ignore are chosen by
    // this record's type.
    QVariantMap differing = diff(other).constDataHelper();
    const ObjectType type = objectType();
    for (const QString &ignored :
         {MetaBaseModel::keyColumn(type), MetaBaseModel::pkColumn(type),
          MetaBaseModel::timestampColumn(type), MetaBaseModel::sortOrderColumn(type)}) {
        differing.remove(ignored);
    }
    return differing.isEmpty();
}

void Record::setValue(const QString &key, const QVariant &value)
{
    const int i = indexOf(key);
    if (i >= 0) {
        m_values[i] = value;
    } else {
        // Other records may hold this set, so the names are copied and a new set is made.
        // lower_bound keeps them sorted: :b goes between :a and :c at position 1, and the value is
        // inserted at the same position.
        QVector<QString> names = m_keys->names;
        const int at = int(std::lower_bound(names.cbegin(), names.cend(), key) - names.cbegin());
        names.insert(at, key);
        m_keys = makeKeySet(std::move(names));
        m_values.insert(at, value);
    }
    adjustParticipantMetaType();
}

void Record::removeValue(const QString &key)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    // Name and value leave the same position; the entry type is not derived again.
    QVector<QString> names = m_keys->names;
    names.remove(i);
    m_keys = makeKeySet(std::move(names));
    m_values.remove(i);
}

void Record::adjustParticipantMetaType()
{
    if (objectType() != ObjectTypeParticipant)
        return;
    const int i = m_keys->typeIndex;
    const MetaEnums::MetaEntryType type =
            metaTypeForString(i < 0 ? QString() : m_values.at(i).toString());
    // "__metaType" never stays among the values, so only the type changes.
    m_metaType = type;
}

} // namespace Tavrin::Database
