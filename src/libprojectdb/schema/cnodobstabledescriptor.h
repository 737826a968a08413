/*
 * Declares the descriptor through which the registry learns the names, parent and columns of
 * NODOBS.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the NODOBS table.
class LIBPROJECTDB_EXPORT CNodObsTableDescriptor : public CAbstractTableDescriptor
{
public:
    CNodObsTableDescriptor();

    DBTableType parentTableType() const override;
    QString parentKeyField() const override;
    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString sortOrderField() const override;
    QString timeStampField() const override;
    // There is no override of typeField() or keyField(), so for this table the base class versions
    // answer those two calls.
    QString deletedField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
