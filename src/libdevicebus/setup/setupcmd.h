#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/tables/setupid.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace velk {
namespace devicelib {

// One parameter of one device class as a set-up command file declares it. Plain data, filled
// by the file reader on one thread and only read afterwards.
class LIBDEVICEBUS_EXPORT SetupCmd : public QObject
{
    Q_OBJECT
public:
    enum Type : int { Type_Status = 0, Type_Setup = 1, Type_Service = 2, Type_Command = 3 };
    Q_ENUM(Type)
    enum Access { Access_ReadOnly = 0, Access_WriteOnly = 1, Access_ReadWrite = 2 };
    Q_ENUM(Access)
    enum SecurityMode {
        SecurityMode_0 = 0,
        SecurityMode_1 = 1,
        SecurityMode_2 = 2,
        SecurityMode_3 = 3,
        SecurityMode_8 = 8,
        SecurityMode_9 = 9,
        SecurityMode_15 = 15
    };
    Q_ENUM(SecurityMode)
    enum WriteSecurityMode {
        WriteSecurityMode_0 = 0,
        WriteSecurityMode_1 = 1,
        WriteSecurityMode_2 = 2,
        WriteSecurityMode_3 = 3,
        WriteSecurityMode_8 = 8,
        WriteSecurityMode_9 = 9,
        WriteSecurityMode_15 = 15
    };
    Q_ENUM(WriteSecurityMode)
    enum DisplayFormat {
        DisplayFormat_None = 0,
        DisplayFormat_Bin = 1,
        DisplayFormat_Hex = 2,
        DisplayFormat_Signed = 3,
        DisplayFormat_Unsigned = 4,
        DisplayFormat_Float = 5,
        DisplayFormat_Version = 6,
        DisplayFormat_SerialNumber = 7
    };
    Q_ENUM(DisplayFormat)
    enum Unit {
        Unit_Unknown = -1,
        Unit_None = 0,
        Unit_Digit = 1,
        Unit_Bit = 2,
        Unit_Volt = 3,
        Unit_MilliVolt = 4,
        Unit_Ampere = 5,
        Unit_MilliAmpere = 6,
        Unit_Celsius = 7,
        Unit_Degree = 8,
        Unit_Percent = 9,
        Unit_Pressure = 10
    };
    Q_ENUM(Unit)

    // Compared as major * 65536 + minor * 256 + bugfix.
    struct Version
    {
        quint8 majorVersion = 0;
        quint8 minorVersion = 0;
        quint8 bugfixVersion = 0;
        quint32 toNumber() const
        {
            return quint32(majorVersion) << 16 | quint32(minorVersion) << 8 | bugfixVersion;
        }
    };

    explicit SetupCmd(QObject *parent = nullptr);

    static int getDataTypeSize(SetupId::DataType dataType);
    static QString getVersionString(const Version &version);
    static QString getUnitName(Unit unit);
    static QString getUnitSymbol(Unit unit);
    static Unit getUnitByName(const QString &name);
    static Unit getUnitBySymbol(const QString &symbol);

    QString name;
    SetupId::Id id = SetupId::EV_NONE;
    SetupId::DataType dataType = SetupId::SetupDataNone;
    Type type = Type_Status;
    QVariant value;
    DisplayFormat displayFormat = DisplayFormat_None;
    Unit unit = Unit_None;
    Access access = Access_ReadOnly;
    SecurityMode securityMode = SecurityMode_0;
    WriteSecurityMode writeSecurityMode = WriteSecurityMode_0;
    Version minVersion;
    Version maxVersion;
    QString description;
};

} // namespace devicelib
} // namespace velk
