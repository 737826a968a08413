#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the JOB table.
class LIBPROJECTDB_EXPORT CJobTableDescriptor : public CAbstractTableDescriptor
{
public:
    CJobTableDescriptor();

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
