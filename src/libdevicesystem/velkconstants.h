#pragma once

// Texts that several parts of the device system share.
namespace Velk::Library::Constants {

inline constexpr char CameraNameKLT40SY[] = "Tessivar Camera KLT40 (SY)";
inline constexpr char CameraNameKLT40VTL[] = "Tessivar Camera KLT40 (VTL)";

// Key names of the system snapshot records and of their JSON form.
inline constexpr char SnapshotId[] = "snapshotId";
inline constexpr char LogId[] = "logId";
inline constexpr char SerialNumber[] = "serialNumber";
inline constexpr char Timestamp[] = "timestamp";
inline constexpr char Name[] = "name";
inline constexpr char Description[] = "description";
inline constexpr char HourCounter[] = "hourcounter";
inline constexpr char Pressure[] = "pressure";
inline constexpr char PressureState[] = "pressureState";
inline constexpr char AtexStatus[] = "atexStatus";
inline constexpr char FirmwareVersion[] = "firmwareVersion";
inline constexpr char MeterCounter[] = "metercounter";
inline constexpr char Data[] = "data";
inline constexpr char DeviceType[] = "devicetype";

} // namespace Velk::Library::Constants
