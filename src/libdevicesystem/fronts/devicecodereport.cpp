/*
 * Turns a device's code report into one log entry and one operator message of the same severity.
 */
#include "libdevicesystem/fronts/devicecodereport.h"

#include "libdevicesystem/cvelkmessage.h"
#include "liblogging/clogger.h"

#include <QVariantMap>

namespace Velk::Library {

using Tavrin::Logging::CLogger;

void reportDeviceCode(const QString &caller, uchar deviceId, uchar errorType, ushort errorCode,
                      ushort errorSubcode)
{
    if (errorType != 1 && errorType != 2)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("device"), QString::number(deviceId));
    values.insert(QStringLiteral("code"), QString::number(errorCode));
    values.insert(QStringLiteral("subcode"), QString::number(errorSubcode));
    // With caller "onCode", device 12, code 7 and subcode 3 the line reads "onCode Device code
    // warning, Node: 12 Code: 7 Subcode: 3".
    const QString text = caller
                         + QStringLiteral(" Device code warning, Node: %1 Code: %2 Subcode: %3")
                                   .arg(deviceId)
                                   .arg(errorCode)
                                   .arg(errorSubcode);
    // Only 1 and 2 get past the check above, so whatever is not a warning is an error; a further
    // type would need its own case here.
    const bool warning = errorType == 1;
    CLogger::logMessage(warning ? CLogger::Warning : CLogger::Error,
                        QStringLiteral("System-DeviceCode"), text);
    CVelkMessage::logUiVelkMessage(
            warning ? IVelkMessage::WarningDeviceCode : IVelkMessage::ErrorDeviceCode, values);
}

} // namespace Velk::Library
