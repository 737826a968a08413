/*
 * Creates and deletes a fixed set of backend objects held in static pointers. The initalize call
 * builds them from the streamer, overlay and photo processor it is given, the getters hand out the
 * bare pointers, and finalize deletes them and clears the pointers. One flag decides whether
 * either call does anything. Nothing here takes a lock, so these calls must not overlap between
 * threads.
 */
#include "libdevicebackend/backend/cvelkbackend.h"

#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"

namespace Velk::Backend {

// True exactly while a completed initalize has not been undone by finalize.
bool CVelkBackend::m_bInitialized = false;
Velk::Measurement::Measurement3PointsLaser *CVelkBackend::m_measurement3PointsLaser = nullptr;
Velk::Measurement::Measurement1PointLaser *CVelkBackend::m_measurement1PointLaser = nullptr;
Velk::Measurement::CracksCalibration *CVelkBackend::m_cracksCalibration = nullptr;
Velk::Measurement::MeasurementPushStick *CVelkBackend::m_measurementPushStick = nullptr;
Velk::Measurement::MeasurementTorvik *CVelkBackend::m_measurementTorvik = nullptr;
ZoomController *CVelkBackend::m_zoomController = nullptr;
UpdateDownloader *CVelkBackend::m_updateDownloader = nullptr;
UpdateNotifier *CVelkBackend::m_updateNotifier = nullptr;

void CVelkBackend::initalize(Velk::Multimedia::VideoStreamerBackend &streamer,
                             Velk::VideoOverlay::CVideoOverlayControlBackend &overlay,
                             Velk::Measurement::CPhotoProcessor &processor)
{
    // A second call leaves the existing objects bound to the first call's arguments, even if it
    // passes others. Without this return the old objects would leak.
    if (m_bInitialized)
        return;
    m_measurement3PointsLaser =
            new Velk::Measurement::Measurement3PointsLaser(streamer, overlay, processor);
    m_measurement1PointLaser =
            new Velk::Measurement::Measurement1PointLaser(streamer, overlay, processor);
    m_cracksCalibration = new Velk::Measurement::CracksCalibration(streamer, overlay, processor);
    m_measurementPushStick = new Velk::Measurement::MeasurementPushStick();
    // Takes pointers, with the overlay first, unlike the three constructors above that take
    // references with the streamer first.
    m_measurementTorvik = new Velk::Measurement::MeasurementTorvik(&overlay, &streamer);
    m_zoomController = new ZoomController();
    m_updateDownloader = new UpdateDownloader();
    // The notifier is given the downloader, so the downloader has to be created before it.
    m_updateNotifier = new UpdateNotifier(m_updateDownloader);
    // Set last, after all the objects exist.
    m_bInitialized = true;
}

void CVelkBackend::finalize()
{
    // Makes a call before initalize, or a repeated one, do nothing.
    if (!m_bInitialized)
        return;
    // Deleting needs the complete types, which the includes above supply; the header only declares
    // the classes by name. Each pointer is cleared after its delete, so that a getter called later
    // returns null and not a dangling address.
    delete m_measurement3PointsLaser;
    m_measurement3PointsLaser = nullptr;
    delete m_measurement1PointLaser;
    m_measurement1PointLaser = nullptr;
    delete m_cracksCalibration;
    m_cracksCalibration = nullptr;
    delete m_measurementPushStick;
    m_measurementPushStick = nullptr;
    delete m_measurementTorvik;
    m_measurementTorvik = nullptr;
    delete m_zoomController;
    m_zoomController = nullptr;
    delete m_updateDownloader;
    m_updateDownloader = nullptr;
    delete m_updateNotifier;
    m_updateNotifier = nullptr;
    // Opens the way for another initalize, which then creates a new set of objects.
    m_bInitialized = false;
}

// Like the other getters, returns null before initalize and after finalize. The caller does not
// own the object, and a pointer kept across finalize dangles.
Velk::Measurement::Measurement3PointsLaser *CVelkBackend::get3point()
{
    return m_measurement3PointsLaser;
}

Velk::Measurement::Measurement1PointLaser *CVelkBackend::get1point()
{
    return m_measurement1PointLaser;
}

Velk::Measurement::CracksCalibration *CVelkBackend::getCrackCalibration()
{
    return m_cracksCalibration;
}

Velk::Measurement::MeasurementPushStick *CVelkBackend::getPushStick()
{
    return m_measurementPushStick;
}

Velk::Measurement::MeasurementTorvik *CVelkBackend::getTorvik()
{
    return m_measurementTorvik;
}

ZoomController *CVelkBackend::getZoomController()
{
    return m_zoomController;
}

UpdateDownloader *CVelkBackend::getUpdateDownloader()
{
    return m_updateDownloader;
}

UpdateNotifier *CVelkBackend::getUpdateNotifier()
{
    return m_updateNotifier;
}

} // namespace Velk::Backend
