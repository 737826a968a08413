#include "libprojectdb/schema/cequipmenttabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CEquipmentTableDescriptor::CEquipmentTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeEquipment)
{ }

QString CEquipmentTableDescriptor::tableName() const
{
    return QStringLiteral("EQUIPMENT");
}

QString CEquipmentTableDescriptor::tableDirKey() const
{
    return QStringLiteral("430298E6-BB22-4954-9FE6-5CA781ED3CD6");
}

QString CEquipmentTableDescriptor::primaryKeyField() const
{
    return EQUIPMENT_PK_COLUMN;
}

QString CEquipmentTableDescriptor::sortOrderField() const
{
    return EQUIPMENT_SORTORDER_COLUMN;
}

QString CEquipmentTableDescriptor::timeStampField() const
{
    return EQUIPMENT_TIMESTAMP_COLUMN;
}

QString CEquipmentTableDescriptor::typeField() const
{
    return EQUIPMENT_TYPE_COLUMN;
}

QString CEquipmentTableDescriptor::keyField() const
{
    return EQUIPMENT_KEY_COLUMN;
}

QStringList CEquipmentTableDescriptor::columnNames() const
{
    return GetTableColumnList_EQUIPMENT();
}

} // namespace Tavrin::Database
