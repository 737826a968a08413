#include "libprojectdb/io/record.h"

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/schema/tablecolumns.h"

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

Record::Record(const Record &other) : Record(other.toSqlValues()) { }

Record &Record::operator=(const Record &other)
{
    m_data = other.toSqlValues();
    m_data.remove(metaTypeKey());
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

void Record::setValue(const QString &key, const QVariant &value)
{
    m_data.insert(key, value);
    adjustParticipantMetaType();
}

void Record::adjustParticipantMetaType()
{
    if (objectType() != ObjectTypeParticipant)
        return;
    const MetaEnums::MetaEntryType type = metaTypeForString(
            m_data.value(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN))
                    .toString());
    if (type != m_metaType) {
        m_metaType = type;
        m_data.insert(metaTypeKey(), int(type));
    }
}

} // namespace Tavrin::Database
