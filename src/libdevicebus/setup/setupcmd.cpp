#include "libdevicebus/setup/setupcmd.h"

#include <QMap>

namespace velk {
namespace devicelib {

namespace {
// Built when the library is loaded and only read afterwards.
const QMap<QString, SetupCmd::Unit> unitNames = {
        {QStringLiteral("NO_UNIT"), SetupCmd::Unit_None},
        {QStringLiteral("NOUNIT"), SetupCmd::Unit_None},
        {QStringLiteral("DIGIT"), SetupCmd::Unit_Digit},
        {QStringLiteral("BIT"), SetupCmd::Unit_Bit},
        {QStringLiteral("VOLT"), SetupCmd::Unit_Volt},
        {QStringLiteral("MVOLT"), SetupCmd::Unit_MilliVolt},
        {QStringLiteral("AMPERE"), SetupCmd::Unit_Ampere},
        {QStringLiteral("MAMPERE"), SetupCmd::Unit_MilliAmpere},
        {QStringLiteral("CELSIUS"), SetupCmd::Unit_Celsius},
        {QStringLiteral("DEGREE"), SetupCmd::Unit_Degree},
        {QStringLiteral("PERCENT"), SetupCmd::Unit_Percent},
        {QStringLiteral("PRESSURE"), SetupCmd::Unit_Pressure},
};

const QMap<QString, SetupCmd::Unit> unitSymbols = {
        {QStringLiteral("-"), SetupCmd::Unit_None},
        {QStringLiteral("digit"), SetupCmd::Unit_Digit},
        {QStringLiteral("bit"), SetupCmd::Unit_Bit},
        {QStringLiteral("V"), SetupCmd::Unit_Volt},
        {QStringLiteral("mV"), SetupCmd::Unit_MilliVolt},
        {QStringLiteral("A"), SetupCmd::Unit_Ampere},
        {QStringLiteral("mA"), SetupCmd::Unit_MilliAmpere},
        {QString::fromUtf8("\xC2\xB0"
                           "C"),
         SetupCmd::Unit_Celsius},
        {QStringLiteral("deg"), SetupCmd::Unit_Degree},
        {QStringLiteral("%"), SetupCmd::Unit_Percent},
        {QStringLiteral("mBar"), SetupCmd::Unit_Pressure},
};
} // namespace

SetupCmd::SetupCmd(QObject *parent) : QObject(parent) { }

int SetupCmd::getDataTypeSize(SetupId::DataType dataType)
{
    switch (dataType) {
    case SetupId::SetupDataChar:
        return 1;
    case SetupId::SetupDataInt16:
        return 2;
    case SetupId::SetupDataFloat:
    case SetupId::SetupDataInt32:
        return 4;
    default:
        return 0;
    }
}

QString SetupCmd::getVersionString(const Version &version)
{
    return QStringLiteral("%1.%2.%3")
            .arg(version.majorVersion)
            .arg(version.minorVersion)
            .arg(version.bugfixVersion);
}

QString SetupCmd::getUnitName(Unit unit)
{
    for (auto it = unitNames.cbegin(); it != unitNames.cend(); ++it) {
        if (it.value() == unit)
            return it.key();
    }
    return QString();
}

QString SetupCmd::getUnitSymbol(Unit unit)
{
    for (auto it = unitSymbols.cbegin(); it != unitSymbols.cend(); ++it) {
        if (it.value() == unit)
            return it.key();
    }
    return QString();
}

SetupCmd::Unit SetupCmd::getUnitByName(const QString &name)
{
    return unitNames.value(name.toUpper(), Unit_Unknown);
}

SetupCmd::Unit SetupCmd::getUnitBySymbol(const QString &symbol)
{
    return unitSymbols.value(symbol, Unit_Unknown);
}

} // namespace devicelib
} // namespace velk
