/*
 * Declares the names by which the backend's classes label their log entries, address their topics
 * and name their data files. Each is one exported object defined in the source file, so changing a
 * text there needs no rebuild of the users of this header.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QString>

namespace Velk::Backend {

// Log source names of the backend's classes.
LIBDEVICEBACKEND_EXPORT extern const QString LogSourceBackend;
LIBDEVICEBACKEND_EXPORT extern const QString LogSourceGstMultimedia;
LIBDEVICEBACKEND_EXPORT extern const QString LogSourceRawRecording;
LIBDEVICEBACKEND_EXPORT extern const QString LogSourceCameraSettings;
LIBDEVICEBACKEND_EXPORT extern const QString LogSourceTorvik;

// Time-of-flight measurement topics and the suffix of its data files.
LIBDEVICEBACKEND_EXPORT extern const QString TorvikStateTopic;
LIBDEVICEBACKEND_EXPORT extern const QString TorvikLaserCalibrationTopic;
LIBDEVICEBACKEND_EXPORT extern const QString TorvikCameraIdTopic;
LIBDEVICEBACKEND_EXPORT extern const QString TorvikDataTopic;
LIBDEVICEBACKEND_EXPORT extern const QString TorvikFeedbackTopic;
// The two SEI topics lie below crawler/stream, not below the system/features/torvik prefix of the
// others.
LIBDEVICEBACKEND_EXPORT extern const QString SeiRequestTopic;
LIBDEVICEBACKEND_EXPORT extern const QString SeiTransmissionTopic;
LIBDEVICEBACKEND_EXPORT extern const QString TorvikDataFileSuffix;

} // namespace Velk::Backend
