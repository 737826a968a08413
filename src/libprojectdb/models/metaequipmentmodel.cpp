#include "libprojectdb/models/metaequipmentmodel.h"

#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

const QHash<int, QString> &equipmentRoleKeys()
{
    static const QHash<int, QString> keys = {
            {MetaEquipmentModel::IdRole, MetaBaseModel::pkColumn(ObjectTypeEquipment)},
            {MetaEquipmentModel::TypeRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(EQUIPMENT_TYPE_COLUMN)},
            {MetaEquipmentModel::BrandRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(EQUIPMENT_BRAND_COLUMN)},
            {MetaEquipmentModel::ModelRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(EQUIPMENT_MODEL_COLUMN)}};
    return keys;
}

} // namespace

MetaEquipmentModel::MetaEquipmentModel(QObject *parent) : MetaBaseModel(parent)
{
    setTableType(DBTableTypeEquipment);
}

MetaEquipmentModel::~MetaEquipmentModel() = default;

QVariant MetaEquipmentModel::data(const QModelIndex &index, int role) const
{
    return recordData(index, role, equipmentRoleKeys(), RecordRole);
}

bool MetaEquipmentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return setRecordData(index, value, role, RecordRole);
}

QHash<int, QByteArray> MetaEquipmentModel::roleNames() const
{
    return {{IdRole, "modelData_Id"},
            {TypeRole, "modelData_Type"},
            {BrandRole, "modelData_Brand"},
            {ModelRole, "modelData_Model"},
            {RecordRole, "modelData_Record"}};
}

QVariant MetaEquipmentModel::newRecord(int type) const
{
    static const QVariantMap emptyEquipment = newRecordTemplate(GetTableColumnList_EQUIPMENT());
    return newRecordOfType(type, emptyEquipment, sqlColumnToPlaceholderKey(EQUIPMENT_TYPE_COLUMN));
}

QHash<MetaEnums::MetaEntryType, QString> MetaEquipmentModel::metaEntryTypes() const
{
    return {{MetaEnums::EQUIPMENT, QStringLiteral("UKN")}};
}

bool MetaEquipmentModel::isEquipmentType(MetaEnums::MetaEntryType type) const
{
    return metaEntryTypes().contains(type);
}

QString MetaEquipmentModel::pkColumn() const
{
    return MetaBaseModel::pkColumn(ObjectTypeEquipment);
}

QString MetaEquipmentModel::timestampColumn() const
{
    return MetaBaseModel::timestampColumn(ObjectTypeEquipment);
}

QString MetaEquipmentModel::keyColumn() const
{
    return MetaBaseModel::keyColumn(ObjectTypeEquipment);
}

QString MetaEquipmentModel::sortOrderColumn() const
{
    return MetaBaseModel::sortOrderColumn(ObjectTypeEquipment);
}

} // namespace Tavrin::Database
