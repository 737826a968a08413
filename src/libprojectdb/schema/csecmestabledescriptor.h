/*
 * Declares the descriptor through which the registry learns the names, parent and columns of
 * SECMES.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the SECMES table.
class LIBPROJECTDB_EXPORT CSecMesTableDescriptor : public CAbstractTableDescriptor
{
public:
    CSecMesTableDescriptor();

    DBTableType parentTableType() const override;
    QString parentKeyField() const override;
    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString sortOrderField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    // keyField() is not overridden, unlike typeField(), so a request for the key column gets the
    // base class answer.
    QString deletedField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
