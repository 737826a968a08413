#pragma once

#include "liblogging/clogger.h"

#include <QString>
#include <QVariant>

namespace Tavrin::VideoOverlay {

// One unit of a numeric converter: how a value reaches the base unit and leaves it.
struct NumericUnit
{
    const char *unit;
    double (*toBase)(double);
    double (*fromBase)(double);
};

// The steps shared by the speed, angle and pressure converters: default source unit, number
// check, identity, to the base and from it, fixed notation with "." and no group separators.
struct NumericUnitTable
{
    const NumericUnit *units;
    int count;
    const char *defaultSource;
    const char *message;
    Logging::CLogger::LogLevel unknownSourceLevel;

    const NumericUnit *find(const QString &unit) const;
    double toBase(double value, const QString &unit) const;
    QString convert(const QVariant &value, QString from, const QString &to, int decimals) const;
};

} // namespace Tavrin::VideoOverlay
