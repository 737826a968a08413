#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the METAVER table.
class LIBPROJECTDB_EXPORT CMetaVerTableDescriptor : public CAbstractTableDescriptor
{
public:
    CMetaVerTableDescriptor();

    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
