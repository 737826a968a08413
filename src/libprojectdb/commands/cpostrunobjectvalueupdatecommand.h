#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QList>
#include <QVariant>

namespace Tavrin::Database {

// Carries written values into the loaded objects once the operation succeeded, with one
// value-changed notification per change and one values-changed notification per object.
// Pending edits of other columns, and newer edits of the same column, stay pending.
class LIBPROJECTDB_EXPORT CPostRunObjectValueUpdateCommand : public CDomainCommand
{
public:
    // Four lists of equal length, one change per index.
    CPostRunObjectValueUpdateCommand(CDomainOperation &operation, CommandExecution execution,
                                     const QList<CDomainObjectPointer> &objects,
                                     const QList<QString> &keys, const QList<QVariant> &values,
                                     const QList<QVariant> &previousValues);
    ~CPostRunObjectValueUpdateCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QList<CDomainObjectPointer> m_objects;
    QList<QString> m_keys;
    QList<QVariant> m_values;
    QList<QVariant> m_previousValues;
};

} // namespace Tavrin::Database
