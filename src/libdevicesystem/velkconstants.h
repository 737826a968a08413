#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

// Texts that several parts of the device system share, defined once.
namespace Velk::Library::Constants {

// The camera-block camera KLT40 as the overview describes it, by the camera's hardware.
LIBDEVICESYSTEM_EXPORT extern const QString CameraNameKLT40SY;
LIBDEVICESYSTEM_EXPORT extern const QString CameraNameKLT40VTL;

// Key names of the system snapshot records and of their JSON form.
LIBDEVICESYSTEM_EXPORT extern const QString SnapshotId;
LIBDEVICESYSTEM_EXPORT extern const QString LogId;
LIBDEVICESYSTEM_EXPORT extern const QString SerialNumber;
LIBDEVICESYSTEM_EXPORT extern const QString Timestamp;
LIBDEVICESYSTEM_EXPORT extern const QString Name;
LIBDEVICESYSTEM_EXPORT extern const QString Description;
LIBDEVICESYSTEM_EXPORT extern const QString HourCounter;
LIBDEVICESYSTEM_EXPORT extern const QString Pressure;
LIBDEVICESYSTEM_EXPORT extern const QString PressureState;
LIBDEVICESYSTEM_EXPORT extern const QString AtexStatus;
LIBDEVICESYSTEM_EXPORT extern const QString FirmwareVersion;
LIBDEVICESYSTEM_EXPORT extern const QString MeterCounter;
LIBDEVICESYSTEM_EXPORT extern const QString Data;
LIBDEVICESYSTEM_EXPORT extern const QString DeviceType;

} // namespace Velk::Library::Constants
