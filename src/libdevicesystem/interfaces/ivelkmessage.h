/*
 * Fixes the numbers by which messages, their categories and the devices concerned are identified.
 * The class adds no operations, signals or state to QObject; it serves as a scope in which Q_ENUM
 * can register the enums, so that QML can use the names and C++ can turn values into text. General
 * and Atex codes are two separate numberings, so a number has meaning only together with its enum.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// Holder of the device system's message vocabulary. The numeric values are stored and
// transmitted: an EMessageCode is the low byte of its message's error code.
class LIBDEVICESYSTEM_EXPORT IVelkMessage : public QObject
{
    Q_OBJECT

public:
    // Each code must fit in one byte: an error code of 0x0141 has the low byte 0x41, which is 65,
    // ErrorTorvikDevice. The numbers 23, 38, 53 and 54 have no name, so a loop from 0 to 65 meets
    // values without an enumerator. Severity appears just in the name and can't be worked out from
    // the number, as 63, 64 and 65 are an info, a warning and an error. Give a new code an
    // explicit unused value up to 255 and leave the existing ones unchanged.
    enum EMessageCode {
        InfoAutostopFunctionStopped = 0,
        InfoPowerButtonPressed = 1,
        WarningAutostopFunctionAreaCloseToTheSewerCover = 2,
        ErrorAutostopFunctionCrawlerPositionNotDefinedCorrectly = 3,
        ErrorAutostopFunctionBehindSewerCover = 4,
        ErrorAutostopFunctionNegativeValue = 5,
        ErrorBothBatteryEmpty = 6,
        InfoActiveRemoteControl = 7,
        QuestionCrawlerNotHorizontally = 8,
        WarningOkBatteryOneCritical = 9,
        WarningOkBatteryTwoCritical = 10,
        InfoOkMainsSupplyConnected = 11,
        InfoOkMainsSupplyDisconnected = 12,
        InfoOkBatteryOneConnected = 13,
        InfoOkBatteryTwoConnected = 14,
        InfoOkBatteryOneDisconnected = 15,
        InfoOkBatteryTwoDisconnected = 16,
        InfoOkBatteryOneActive = 17,
        InfoOkBatteryTwoActive = 18,
        InfoOkMainsSupplyActive = 19,
        ErrorOkBothBatteryEmpty = 20,
        InfoSystemShutdownRequest = 21,
        ErrorNoAtexPressureCriticalTooLow = 22,
        ErrorApplicationWebUploadFailed = 24,
        ErrorWebUpdateOlderSwVersion = 25,
        ErrorWebUpdateTheSameSwVersion = 26,
        ErrorWebUpdateBatterySupply = 27,
        ErrorWebUpdateStartUpdateFailed = 28,
        ErrorUsbUpdateBatterySupply = 29,
        ErrorProjectManagementNoLogoFile = 30,
        ErrorSDCardFatPartition = 31,
        ErrorSDCardFileSystemExtCorrupted = 32,
        ErrorSDCardMultiplePartitions = 33,
        ErrorSDCardNotFormatted = 34,
        ErrorSDCardUnknownPartition = 35,
        ErrorNoSDCard = 36,
        ErrorBackwardInclinationNotPossible = 37,
        ErrorImportContactsFailed = 39,
        ErrorImportContactsParserError = 40,
        ErrorImportContactsParserWarning = 41,
        ErrorExportContactsFailed = 42,
        InfoOperationCorreclyCarriedOut = 43,
        ErrorLogosAlreadyExists = 44,
        ErrorContactDatabaseToLargeFileSystem = 45,
        ErrorNoVideoHDFromCrawler = 46,
        WarningClutchSecureModeActive = 47,
        WarningCalibrateCrawlerPitchZero = 48,
        ErrorUpdateUnsuitableForDevice = 49,
        ErrorComponentSDForHDHardware = 50,
        ErrorMqttClient = 51,
        WarningHdmiNeedsRestart = 52,
        ErrorCrawlerCanError = 55,
        WarningRt850SocTemperatureHigh = 56,
        WarningDeviceCode = 57,
        ErrorDeviceCode = 58,
        ErrorTorvikStorage = 59,
        ErrorTOFCircularMeasurement = 60,
        ErrorTOFNonCircularMeasurement = 61,
        ErrorTOFAutoCenterElevator = 62,
        InfoCuttorConnected = 63,
        WarningCuttorActive = 64,
        ErrorTorvikDevice = 65
    };
    // Registration makes the enumerator names available as run-time strings, so renaming one
    // breaks QML and text lookups even when its number stays the same.
    Q_ENUM(EMessageCode)

    enum class MsgCategory { VELK = 1, Atex = 2 };
    // Numbering starts at 1, so a zero-initialized MsgCategory matches neither enumerator.
    Q_ENUM(MsgCategory)

    enum class DeviceType {
        // Zero stands for no device, which is also what a value-initialized DeviceType holds.
        NoDevice = 0,
        Crawler = 1,
        Elevator = 2,
        Camera = 3,
        Reel = 4,
        Kelm = 5,
        ExtraLight = 6,
        ExtraLightExtension = 7,
        CameraRotationUnit = 8,
        ControlPanel = 9
    };
    Q_ENUM(DeviceType)

    enum class AtexMessageCode {
        // The negative value lies outside the real codes, which start at 0. It doesn't survive
        // storage in an unsigned byte, where -1 becomes 255. The codes overlap EMessageCode: 2 is
        // a pressure error here and a sewer cover warning there.
        AtexWrongCode = -1,
        AtexInfoMonitorTurnedOn = 0,
        AtexInfoMonitorTurnedOff = 1,
        AtexErrorPressureCriticalTooHigh = 2,
        AtexWarningPressureTooHigh = 3,
        AtexWarningPressureTooLow = 4,
        AtexErrorPressureCriticalTooLow = 5,
        AtexErrorMixedSystem = 6,
        AtexWarningDeviceTimeOut = 7,
        AtexErrorDeviceTimeOut = 8
    };
    Q_ENUM(AtexMessageCode)

    using QObject::QObject;
    ~IVelkMessage() override;
};

} // namespace Velk::Library
