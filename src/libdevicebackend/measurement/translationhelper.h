#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QString>

namespace TranslationHelper {
Q_NAMESPACE_EXPORT(LIBDEVICEBACKEND_EXPORT)

// The operator texts of the measurement step machines, by the value the machines use.
enum ETranslationText {
    MeasureDiameter3PtLaser = 0,
    MeasureInvalidCamera = 1,
    CrackCalibrationLaserNearPosition = 2,
    CrackCalibrationLaserFarPosition = 3,
    CrackCalibrationLaserMode = 4,
    CrackCalibrationLaserPosition = 5,
    MeasureStarted = 6,
    MeasurePosition = 7,
    MeasureLaser = 8,
    MeasurePleaseFocusLaser = 9,
    MeasureError = 10,
    MeasureCancelled = 11,
    MeasureUnableToLoadImageFile = 12,
    MeasureManualLaserPosition = 13,
    MeasureUnableToDetectLaserPoint = 14,
    MeasureInvalidMeasurementPoints = 15,
    MeasureSystemError = 16,
    MeasureRestoreSystem = 17,
    MeasureSuccessfullyFinished = 18,
    MeasureDiameter = 19,
    MeasureTextDiameter1PtMeasurement = 20,
    MeasureSelectSkid = 21,
    MeasureNoSkid = 22,
    Measure75Skid = 23,
    Measure110Skid = 24,
    Measure130Skid = 25,
    MeasureSmallSkid = 26,
    MeasureBigSkid = 27,
    MeasureCrackStarted = 28,
    MeasureCrackLaser = 29,
    MeasureCrackSuccessfullyFinished = 30,
    MeasureCrackCalibration = 31,
    MeasureCrackPleaseFocusLaserPoints = 32,
    MeasureCrackUnableToLoadImageFile = 33,
    MeasureCrackUnableToDetectLaserPoint = 34,
    MeasureCrackInvalidMeasurementPoints = 35,
    MeasureCrackSystemError = 36,
    MeasureCrackLaserPositionConfirmation = 37,
    MeasureCrackFinishedCalibration = 38,
    TorvikCenterElevatorInfo = 39,
    TorvikStart = 40,
    TorvikMeasurement = 41,
    TorvikStartMeasurement = 42,
    TorvikWaitingForRecording = 43,
    TorvikPauseOrStopMeasurement = 44,
    TorvikResumeOrStopMeasurement = 45,
    TorvikStartProcessing = 46,
    TorvikProcessingProgress = 47,
    TorvikProcessingFinished = 48,
    TorvikProcessingError = 49,
    TorvikViewReport = 50,
    TorvikEnd = 51,
    TorvikError = 52,
    TorvikExternal = 53
};
Q_ENUM_NS(ETranslationText)

} // namespace TranslationHelper

// Looks every text up anew, so a language change shows in the next text a measurement sets.
class LIBDEVICEBACKEND_EXPORT CTranslationHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int TextCount = 54;

    static void getInitialize();
    static CTranslationHelper *getInstance();

    // Empty for a value outside the table.
    static QString getTranslatedText(int text);

private:
    using QObject::QObject;
    static CTranslationHelper *m_pcInstance;
};
