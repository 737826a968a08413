#include "libdevicebackend/measurement/translationhelper.h"

#include "libtranslation/ctranslator.h"

namespace {

struct TextEntry
{
    const char *key;
    const char *defaultText;
};

// Indexed by TranslationHelper::ETranslationText.
constexpr TextEntry Texts[CTranslationHelper::TextCount] = {
        {"MeasureDiameter3PtLaser", "Diameter 3 points laser"},
        {"MeasureInvalidCamera", "Invalid camera"},
        {"CrackCalibrationLaserNearPosition", "Calibration nearest laser position"},
        {"CrackCalibrationLaserFarPosition", "Calibration fartherst laser position"},
        {"CrackCalibrationLaserMode", "Calibration laser linearity mm/px"},
        {"CrackCalibrationLaserPosition", "Press play to continue, after placing "},
        {"MeasureStarted", "Started"},
        {"MeasurePosition", "Position"},
        {"MeasureLaser", "Laser"},
        {"MeasurePleaseFocusLaser", "Please focus the laser points and press start measurement"},
        {"MeasureError", "Measurement Error"},
        {"MeasureCancelled", "Cancelled"},
        {"MeasureUnableToLoadImageFile", "Unable to load image file"},
        {"MeasureManualLaserPosition", "Please position manually the crosses over the laser spots"},
        {"MeasureUnableToDetectLaserPoint", "Unable to detect Laser Point"},
        {"MeasureInvalidMeasurementPoints", "Invalid measurement points"},
        {"MeasureSystemError", "System error"},
        {"MeasureRestoreSystem", "Restore system"},
        {"MeasureSuccessfullyFinished", "Successfully finished"},
        {"MeasureDiameter", "Diameter"},
        {"MeasureTextDiameter1PtMeasurement", "Diameter 1 point laser"},
        {"MeasureSelectSkid", "Please select the skid or simply press start measurement"},
        {"MeasureNoSkid", "No Skid"},
        {"Measure75Skid", "Skid 75mm (2.99\")"},
        {"Measure110Skid", "Skid 110mm (4.33\")"},
        {"Measure130Skid", "Skid 130mm (5.11\")"},
        {"MeasureSmallSkid", "Small Skid (BRT45)"},
        {"MeasureBigSkid", "Big Skid (BRT45)"},
        {"MeasureCrackStarted", "Started laser calibration"},
        {"MeasureCrackLaser", "Laser intensity"},
        {"MeasureCrackSuccessfullyFinished", "System calibrated:"},
        {"MeasureCrackCalibration", " (mm/px)"},
        {"MeasureCrackPleaseFocusLaserPoints",
         "Please focus the laser points and press play calibration"},
        {"MeasureCrackUnableToLoadImageFile", "error: Unable to load image file"},
        {"MeasureCrackUnableToDetectLaserPoint", "error: Unable to detect Laser Point"},
        {"MeasureCrackInvalidMeasurementPoints", "error: Invalid measurement points"},
        {"MeasureCrackSystemError", "error: System error"},
        {"MeasureCrackLaserPositionConfirmation",
         "Please confirm the laser positions by pressing play calibration"},
        {"MeasureCrackFinishedCalibration", "System calibrated, please define the crack position"},
        {"TorvikCenterElevatorInfo",
         "Please position the camera at the vertical center of the pipe using the Auto Center "
         "Elevator to ensure better accuracy. Then, press the Play button to proceed to the next "
         "step"},
        {"TorvikStart", "Please press Play button to start Torvik, it will prepare your camera for "
                        "Torvik measurement "},
        {"TorvikMeasurement", "Torvik Measurement"},
        {"TorvikStartMeasurement", "Please press Play button to start measurement"},
        {"TorvikWaitingForRecording", "Waiting to start recording in external application.Press "
                                      "Play button if prefer to override"},
        {"TorvikPauseOrStopMeasurement",
         "Please press Pause button to Pause measurement and long press to Stop measurement"},
        {"TorvikResumeOrStopMeasurement",
         "Please press Play button to Resume measurement and long press to Stop measurement"},
        {"TorvikStartProcessing", "Please press Play button to Start processing measured data. If "
                                  "processing in Tavrin ZD, please press OK and continue with ZD"},
        {"TorvikProcessingProgress",
         "Processing in progress,take few minutes to finish. please stay in this screen"},
        {"TorvikProcessingFinished",
         "Measurement Successfully completed,3D pipe model has been created in your project "
         "folder.Please press OK button to confirm or Redo button to repeat the measurement"},
        {"TorvikProcessingError",
         "An unexpected error occured while processing. please redo the measurement"},
        {"TorvikViewReport", "Processing completed, press Play button to view measurement report"},
        {"TorvikEnd", "Measurement Successfully completed,Please press OK button to confirm or "
                      "Redo button to repeat the measurement"},
        {"TorvikError", "Measurement Failed,system had unxpected internal error"},
        {"TorvikExternal", "Measurement started by external application, please follow instruction "
                           "on the same for further steps"},
};

const QString Context = QStringLiteral("Velk.MeasurementTools");

} // namespace

CTranslationHelper *CTranslationHelper::m_pcInstance = nullptr;

void CTranslationHelper::getInitialize()
{
    if (!m_pcInstance)
        m_pcInstance = new CTranslationHelper;
}

CTranslationHelper *CTranslationHelper::getInstance()
{
    return m_pcInstance;
}

QString CTranslationHelper::getTranslatedText(int text)
{
    if (text < 0 || text >= TextCount)
        return QString();
    const TextEntry &entry = Texts[text];
    return Tavrin::Translation::CTranslator::instance()->txt(
            Context, QString::fromLatin1(entry.key), QString::fromUtf8(entry.defaultText));
}
