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
    // A NaN or an infinity: a floating-point value of any column, or a text that a decimal
    // column (length, distance, position ...) would read as one ("nan", "inf", "-inf").
    static bool isNonFiniteNumber(const QString &name, const QVariant &value);
    // The first column of the set, external values included, holding such a value; empty
    // when there is none.
    static QString nonFiniteColumn(const CDomainObjectChangeSetPrivate &changeSet);
};

class CDomainObjectChangeSet;

// True, and logged, when the set holds a NaN or an infinity: such a value would make the derived
// lengths and remaining distances infinite or null for good. The object commands refuse the set.
LIBPROJECTDB_EXPORT bool refusesNonFiniteNumbers(const CDomainObjectChangeSet &changeSet);

} // namespace Tavrin::Database
