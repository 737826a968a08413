/*
 * Declares the descriptor through which the registry learns the names, parent and columns of
 * NODPART.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the NODPART table.
class LIBPROJECTDB_EXPORT CNodPartTableDescriptor : public CAbstractTableDescriptor
{
public:
    CNodPartTableDescriptor();

    // Belongs together with parentKeyField(): one names the parent table, the other the column
    // that points to it, so change them as a pair.
    DBTableType parentTableType() const override;
    QString parentKeyField() const override;
    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString sortOrderField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    QString keyField() const override;
    QString deletedField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
