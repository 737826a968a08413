#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;

// Normalisation of a change set before it is written: dates outside the range that other tools
// accept become null, lengths and depths are rounded to 5 decimal places.
class LIBPROJECTDB_EXPORT ChangesetValuesHelper
{
public:
    ChangesetValuesHelper() = delete;

    static void updateChangesetFields(CDomainObjectChangeSetPrivate *changeSet);
    // Sets *rounded (when given) only when the value was replaced.
    static QVariant roundLengthValue(const QString &name, const QVariant &value,
                                     bool *rounded = nullptr);
};

} // namespace Tavrin::Database
