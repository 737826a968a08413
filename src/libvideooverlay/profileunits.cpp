/*
 * Translates between the numeric unit codes and the unit texts, in both directions. One list of
 * pairs is the single source; each direction builds its own hash from it on first use and keeps
 * it. Text without a match comes back unchanged, so neither function reports an error.
 */
#include "libvideooverlay/profileunits.h"

#include <QHash>
#include <QVector>

#include <utility>

namespace Tavrin::VideoOverlay {

namespace {

using UnitPair = std::pair<QString, QString>;

// Codes and texts must each stay unique. With a repeated text, the reverse hash would keep only
// the later code and the round trip would no longer return the first.
const QVector<UnitPair> &unitCodes()
{
    static const QVector<UnitPair> codes{
            {QStringLiteral("1"), QStringLiteral("m/s")},
            {QStringLiteral("2"), QStringLiteral("ft/s")},
            {QStringLiteral("3"), QStringLiteral("inch/s")},
            {QStringLiteral("4"), QStringLiteral("m/min")},
            {QStringLiteral("5"), QStringLiteral("ft/min")},
            {QStringLiteral("6"), QStringLiteral("inch/min")},
            {QStringLiteral("7"), QStringLiteral("hour")},
            {QStringLiteral("8"), QString(QChar(0x00B0))},
            {QStringLiteral("9"), QStringLiteral("%")},
            {QStringLiteral("10"), QStringLiteral("mbar")},
            {QStringLiteral("11"), QStringLiteral("atm")},
            {QStringLiteral("12"), QStringLiteral("Pa")},
            {QStringLiteral("13"), QStringLiteral("m")},
            {QStringLiteral("14"), QStringLiteral("ft")},
            {QStringLiteral("15"), QStringLiteral("inch")},
            {QStringLiteral("16"), QString(QChar(0x00B0)) + QLatin1Char('C')},
            {QStringLiteral("17"), QString(QChar(0x00B0)) + QLatin1Char('F')},
    };
    return codes;
}

// Turns the pairs into a lookup: by code, "10" leads to "mbar"; otherwise "mbar" leads to "10".
QHash<QString, QString> unitHash(bool byCode)
{
    QHash<QString, QString> hash;
    for (const UnitPair &pair : unitCodes()) {
        if (byCode)
            hash.insert(pair.first, pair.second);
        else
            hash.insert(pair.second, pair.first);
    }
    return hash;
}

} // namespace

QString unitNumToString(const QString &code)
{
    static const QHash<QString, QString> units = unitHash(true);
    // The code doubles as the default, so "99" stays "99" and a text already translated, such as
    // "mbar", passes through untouched.
    return units.value(code, code);
}

QString unitStringToNum(const QString &unit)
{
    static const QHash<QString, QString> codes = unitHash(false);
    // Matching is exact and case-sensitive: "Pa" gives "12", while "PA" is returned as it is.
    return codes.value(unit, unit);
}

} // namespace Tavrin::VideoOverlay
