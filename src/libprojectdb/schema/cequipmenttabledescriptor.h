#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the EQUIPMENT table.
class LIBPROJECTDB_EXPORT CEquipmentTableDescriptor : public CAbstractTableDescriptor
{
public:
    CEquipmentTableDescriptor();

    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString sortOrderField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    QString keyField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
