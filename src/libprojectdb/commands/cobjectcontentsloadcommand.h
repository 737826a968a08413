#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QList>

namespace Tavrin::Database {

// Reads the whole row of an object in memory and marks it loaded; given several objects, reads
// the rows of each table in one query. An object whose row is gone is left as it was.
class LIBPROJECTDB_EXPORT CObjectContentsLoadCommand : public CDomainCommand
{
public:
    CObjectContentsLoadCommand(CDomainOperation &operation, CommandExecution execution,
                               CDomainObject &object);
    CObjectContentsLoadCommand(CDomainOperation &operation, CommandExecution execution,
                               const QList<CDomainObjectPointer> &objects);
    ~CObjectContentsLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    int executeForObjects();

    CDomainObject *m_object = nullptr;
    QList<CDomainObjectPointer> m_objects;
};

} // namespace Tavrin::Database
