#include "libprojectdb/io/metabasemodel.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

// The column of the meta table of the type; a null text for other types.
QString metaColumn(ObjectType type, const QLatin1String &participant,
                   const QLatin1String &operatorColumn, const QLatin1String &equipment)
{
    switch (type) {
    case ObjectTypeParticipant:
        return MetaBaseModel::sqlColumnToPlaceholderKey(participant);
    case ObjectTypeOperator:
        return MetaBaseModel::sqlColumnToPlaceholderKey(operatorColumn);
    case ObjectTypeEquipment:
        return MetaBaseModel::sqlColumnToPlaceholderKey(equipment);
    default:
        return QString();
    }
}

} // namespace

QString MetaBaseModel::sqlColumnToPlaceholderKey(const QString &column)
{
    return QLatin1Char(':') + column.toLower();
}

QString MetaBaseModel::keyColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_KEY_COLUMN, OPERATOR_KEY_COLUMN, EQUIPMENT_KEY_COLUMN);
}

QString MetaBaseModel::pkColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_PK_COLUMN, OPERATOR_PK_COLUMN, EQUIPMENT_PK_COLUMN);
}

QString MetaBaseModel::timestampColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_TIMESTAMP_COLUMN, OPERATOR_TIMESTAMP_COLUMN,
                      EQUIPMENT_TIMESTAMP_COLUMN);
}

QString MetaBaseModel::sortOrderColumn(ObjectType type)
{
    return metaColumn(type, PARTICIPANT_SORTORDER_COLUMN, OPERATOR_SORTORDER_COLUMN,
                      EQUIPMENT_SORTORDER_COLUMN);
}

} // namespace Tavrin::Database
