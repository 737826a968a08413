/*
 * Declares the overrides that describe USRVER to code working through the abstract descriptor; it
 * names no key, sort order, deleted or parent column for this table.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the USRVER table.
class LIBPROJECTDB_EXPORT CUsrVerTableDescriptor : public CAbstractTableDescriptor
{
public:
    CUsrVerTableDescriptor();

    QString tableName() const override;
    QString tableDirKey() const override;
    QString primaryKeyField() const override;
    QString timeStampField() const override;
    QString typeField() const override;
    QStringList columnNames() const override;
};

} // namespace Tavrin::Database
