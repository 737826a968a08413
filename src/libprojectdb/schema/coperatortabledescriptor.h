/*
 * Declares the descriptor through which the registry learns the names and columns of OPERATOR.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the OPERATOR table.
class LIBPROJECTDB_EXPORT COperatorTableDescriptor : public CAbstractTableDescriptor
{
public:
    COperatorTableDescriptor();

    // The parent methods and deletedField() are not overridden, so the base class versions answer
    // for them.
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
