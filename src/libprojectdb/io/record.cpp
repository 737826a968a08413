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

Record::Record(const QVariantMap &data) : m_data(data)
{
    if (data.isEmpty())
        return;
    const QVariant type = data.value(metaTypeKey());
    if (type.isValid()) {
        QVariant converted = type;
        m_metaType = converted.convert(qMetaTypeId<MetaEnums::MetaEntryType>())
                             ? converted.value<MetaEnums::MetaEntryType>()
                             : MetaEnums::CLIENT;
        adjustParticipantMetaType();
    }
    m_data.remove(metaTypeKey());
}

Record::Record(MetaEnums::MetaEntryType type) : m_metaType(type) { }

Record::Record(const QSqlRecord &row, MetaEnums::MetaEntryType type)
    : Record(rowShape(row), row, type)
{ }

// A copy of the shape's map gets its values in place: no key is looked up per row.
Record::Record(const RowShape &shape, const QSqlRecord &row, MetaEnums::MetaEntryType type)
    : m_data(shape.empty), m_metaType(type)
{
    fillValues(shape, row);
}

Record::Record(const RowShape &shape, const QSqlQuery &row, MetaEnums::MetaEntryType type)
    : m_data(shape.empty), m_metaType(type)
{
    fillValues(shape, row);
}

template<typename Row>
void Record::fillValues(const RowShape &shape, const Row &row)
{
    int k = 0;
    for (auto it = m_data.begin(); it != m_data.end(); ++it, ++k) {
        const QVariant value = row.value(shape.fields.at(k));
        *it = value.isNull() ? QVariant(QString()) : QVariant(value.toString());
    }
}

// The same as rebuilding from the other's map form, without copying its values.
Record::Record(const Record &other) : m_data(other.m_data), m_metaType(other.m_metaType)
{
    adjustParticipantMetaType();
}

Record::Record(Record &&other) noexcept
    : m_data(std::move(other.m_data)), m_metaType(other.m_metaType)
{
    adjustParticipantMetaType();
}

Record &Record::operator=(const Record &other)
{
    m_data = other.m_data;
    m_metaType = other.m_metaType;
    return *this;
}

Record &Record::operator=(Record &&other) noexcept
{
    m_data = std::move(other.m_data);
    m_metaType = other.m_metaType;
    return *this;
}

Record::~Record() = default;

QVariantMap Record::toSqlValues() const
{
    QVariantMap values = m_data;
    if (m_metaType != MetaEnums::INVALID)
        values.insert(metaTypeKey(), int(m_metaType));
    return values;
}

QHash<QString, QVariant> Record::toVariantHash() const
{
    return QMaptoQHash(toSqlValues());
}

QVariantMap Record::constDataHelper() const
{
    return m_data;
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
    RowShape shape;
    QHash<QString, int> fieldOfKey;
    for (int i = 0; i < row.count(); ++i) {
        const QString key = MetaBaseModel::sqlColumnToPlaceholderKey(row.fieldName(i));
        shape.empty.insert(key, QVariant(QString()));
        fieldOfKey.insert(key, i);
    }
    shape.fields.reserve(shape.empty.size());
    for (auto it = shape.empty.cbegin(); it != shape.empty.cend(); ++it)
        shape.fields.append(fieldOfKey.value(it.key()));
    return shape;
}

Record Record::diff(const Record &other) const
{
    QVariantMap differing;
    for (auto it = m_data.cbegin(); it != m_data.cend(); ++it) {
        const QVariant theirs = other.m_data.value(it.key());
        if (it.value() != theirs)
            differing.insert(it.key(), theirs);
    }
    return Record(differing);
}

bool Record::operator==(const Record &other) const
{
    QVariantMap differing = diff(other).m_data;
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
    m_data.insert(key, value);
    adjustParticipantMetaType();
}

void Record::adjustParticipantMetaType()
{
    if (objectType() != ObjectTypeParticipant)
        return;
    // Every copy comes here: the key is made once.
    static const QString typeKey =
            MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN);
    const MetaEnums::MetaEntryType type = metaTypeForString(m_data.value(typeKey).toString());
    // "__metaType" never stays among the values, so only the type changes.
    m_metaType = type;
}

} // namespace Tavrin::Database
