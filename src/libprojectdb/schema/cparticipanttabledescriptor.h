/*
 * Declares the descriptor through which the registry learns the names and columns of PARTICIPANT.
 */
#pragma once

#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

// Descriptor of the PARTICIPANT table.
class LIBPROJECTDB_EXPORT CParticipantTableDescriptor : public CAbstractTableDescriptor
{
public:
    CParticipantTableDescriptor();

    // Without overrides of the parent methods and deletedField(), calls to them end in the base
    // class versions.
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
