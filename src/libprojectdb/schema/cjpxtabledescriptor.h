#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the JOBPX table.
class LIBPROJECTDB_EXPORT CJPXTableDescriptor : public CAbstractTableDescriptor
{
public:
    CJPXTableDescriptor();

    DBTableType parentTableType() const override;
    QString parentKeyField() const override;
    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
