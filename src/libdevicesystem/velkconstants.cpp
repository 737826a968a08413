#include "libdevicesystem/velkconstants.h"

namespace Velk::Library::Constants {

const QString CameraNameKLT40SY = QStringLiteral("Tessivar Camera KLT40 (SY)");
const QString CameraNameKLT40VTL = QStringLiteral("Tessivar Camera KLT40 (VTL)");

const QString SnapshotId = QStringLiteral("snapshotId");
const QString LogId = QStringLiteral("logId");
const QString SerialNumber = QStringLiteral("serialNumber");
const QString Timestamp = QStringLiteral("timestamp");
const QString Name = QStringLiteral("name");
const QString Description = QStringLiteral("description");
const QString HourCounter = QStringLiteral("hourcounter");
const QString Pressure = QStringLiteral("pressure");
const QString PressureState = QStringLiteral("pressureState");
const QString AtexStatus = QStringLiteral("atexStatus");
const QString FirmwareVersion = QStringLiteral("firmwareVersion");
const QString MeterCounter = QStringLiteral("metercounter");
const QString Data = QStringLiteral("data");
const QString DeviceType = QStringLiteral("devicetype");

} // namespace Velk::Library::Constants
