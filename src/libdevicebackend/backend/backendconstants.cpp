/*
 * Defines the strings shared by the backend's classes: log source names, message topics and a file
 * suffix. The header must be included here, because its extern declarations give these const
 * objects external linkage.
 */
#include "libdevicebackend/backend/backendconstants.h"

namespace Velk::Backend {

// These are objects set up at program start, so another file's static initialiser must not count
// on them being ready.
const QString LogSourceBackend = QStringLiteral("VelkBackend");
const QString LogSourceGstMultimedia = QStringLiteral("GstMultimediaLibrary");
const QString LogSourceRawRecording = QStringLiteral("RawRecordingPipeline");
const QString LogSourceCameraSettings = QStringLiteral("CameraSettingsLibrary");
const QString LogSourceTorvik = QStringLiteral("TorvikMeasurement");

const QString TorvikStateTopic = QStringLiteral("system/features/torvik/state");
const QString TorvikLaserCalibrationTopic =
        QStringLiteral("system/features/torvik/laserCalibration");
const QString TorvikCameraIdTopic = QStringLiteral("system/features/torvik/cameraId");
const QString TorvikDataTopic = QStringLiteral("system/features/torvik/data");
const QString TorvikFeedbackTopic = QStringLiteral("system/features/torvik/feedback");
const QString SeiRequestTopic = QStringLiteral("crawler/stream/requestSeiTransmission");
const QString SeiTransmissionTopic = QStringLiteral("crawler/stream/seiTransmission");
// Includes the dot, so it is appended to a base name as it stands.
const QString TorvikDataFileSuffix = QStringLiteral(".txt");

} // namespace Velk::Backend
