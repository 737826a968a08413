#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

namespace Velk::Measurement {
class CPhotoProcessor;
class CracksCalibration;
class Measurement1PointLaser;
class Measurement3PointsLaser;
class MeasurementPushStick;
class MeasurementTorvik;
} // namespace Velk::Measurement

namespace Velk::Multimedia {
class VideoStreamerBackend;
}

namespace Velk::VideoOverlay {
class CVideoOverlayControlBackend;
}

namespace Velk::Backend {

class UpdateDownloader;
class UpdateNotifier;
class ZoomController;

// Owns the backend's objects that have no front object of their own: the measurements, the
// zoom controller and the update client. Lives from initalize to finalize; the streamer, the
// overlay control backend and the photo processor given to initalize must outlive it.
class LIBDEVICEBACKEND_EXPORT CVelkBackend
{
public:
    CVelkBackend() = delete;

    // Only the first call creates the objects; later calls are ignored.
    static void initalize(Velk::Multimedia::VideoStreamerBackend &streamer,
                          Velk::VideoOverlay::CVideoOverlayControlBackend &overlay,
                          Velk::Measurement::CPhotoProcessor &processor);
    // Deletes the objects; the getters return null afterwards and initalize may run again.
    static void finalize();

    static Velk::Measurement::Measurement3PointsLaser *get3point();
    static Velk::Measurement::Measurement1PointLaser *get1point();
    static Velk::Measurement::CracksCalibration *getCrackCalibration();
    static Velk::Measurement::MeasurementPushStick *getPushStick();
    static Velk::Measurement::MeasurementTorvik *getTorvik();
    static ZoomController *getZoomController();
    static UpdateDownloader *getUpdateDownloader();
    static UpdateNotifier *getUpdateNotifier();

private:
    static bool m_bInitialized;
    static Velk::Measurement::Measurement3PointsLaser *m_measurement3PointsLaser;
    static Velk::Measurement::Measurement1PointLaser *m_measurement1PointLaser;
    static Velk::Measurement::CracksCalibration *m_cracksCalibration;
    static Velk::Measurement::MeasurementPushStick *m_measurementPushStick;
    static Velk::Measurement::MeasurementTorvik *m_measurementTorvik;
    static ZoomController *m_zoomController;
    static UpdateDownloader *m_updateDownloader;
    static UpdateNotifier *m_updateNotifier;
};

} // namespace Velk::Backend
