/*
 * Sends digital zoom requests as MQTT messages and takes the resulting window and rotation from
 * the messages that come back. The setters change no member, so the properties keep their values
 * until onMqttMessage() has parsed a report. The optical zoom takes another way, straight to the
 * camera object, with a timer to stop the drive. A device getter may be empty or return null; the
 * action is then skipped.
 */
#include "libdevicebackend/systemcontrol/zoomcontroller.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "liblogging/clogger.h"

#include <QTimer>

using Tavrin::Logging::CLogger;

namespace Velk::Backend {

namespace {

const QString ZoomRectangleTopic = QStringLiteral("crawler/zoom/zoomRectangleChanged");
const QString RotationTopic = QStringLiteral("crawler/zoom/rotation");
const QString EnabledTopic = QStringLiteral("crawler/zoom/requestEnabled");

} // namespace

ZoomController::ZoomController(QObject *parent)
    : QObject(parent), m_devices(Multimedia::VideoInputDevices::facade())
{
    // Has to come before connectMqtt(), which already asks for the MQTT interface. The connection
    // is tried only during construction, so an interface that is missing then is not picked up
    // later.
    Library::CVelkLibrary::initialize();
    connectMqtt();
}

ZoomController::ZoomController(const Multimedia::VideoInputDevices &devices, QObject *parent)
    : QObject(parent), m_devices(devices)
{
    connectMqtt();
}

void ZoomController::connectMqtt()
{
    Library::IVelkMqtt *mqtt = m_devices.mqtt ? m_devices.mqtt() : nullptr;
    if (!mqtt)
        return;
    // With a direct connection the handler runs on the thread that emits the message: members are
    // written and change signals emitted there, before that emit returns.
    connect(
            mqtt, &Library::IVelkMqtt::mqttMessageReceived, this,
            [this](const QString &topic, const QVariant &payload) {
                onMqttMessage(topic, payload);
            },
            Qt::DirectConnection);
}

void ZoomController::publish(const QString &topic, const QVariant &payload)
{
    if (Library::IVelkMqtt *mqtt = m_devices.mqtt ? m_devices.mqtt() : nullptr)
        mqtt->sendMqttMessage(topic, payload, true);
}

// The enable message goes out first, so a position request also undoes an earlier
// resetDigitalZoom(). The position travels as text: QPoint(320, 180) becomes "320,180".
void ZoomController::setDigitalZoomPos(const QPoint &pos)
{
    publish(EnabledTopic, 1);
    publish(QStringLiteral("crawler/zoom/requestZoomPosition"),
            QStringLiteral("%1,%2").arg(pos.x()).arg(pos.y()));
}

void ZoomController::setDigitalZoomFactor(double factor)
{
    publish(EnabledTopic, 1);
    publish(QStringLiteral("crawler/zoom/requestZoomFactor"), factor);
}

void ZoomController::resetDigitalZoom()
{
    // Only the request is sent; the stored position, size and factor stay until the next report.
    publish(EnabledTopic, 0);
}

void ZoomController::restoreDigitalZoom()
{
    publish(EnabledTopic, 1);
}

void ZoomController::setZoomPanSpeed(double speed)
{
    // Squaring makes the threshold the same in both directions: a speed of 3 gives 9 and false,
    // while 4 and -4 give 16 and true. The pan speed itself is sent negated, the tilt speed with
    // its sign unchanged.
    publish(QStringLiteral("crawler/zoom/requestControlEnabled"), speed * speed > 10.0);
    publish(QStringLiteral("crawler/zoom/requestZoomPanSpeed"), -speed);
}

void ZoomController::setZoomTiltSpeed(double speed)
{
    publish(QStringLiteral("crawler/zoom/requestControlEnabled"), speed * speed > 10.0);
    publish(QStringLiteral("crawler/zoom/requestZoomTiltSpeed"), speed);
}

void ZoomController::resetOpticalZoom()
{
    Library::IVelkCapability *capability = m_devices.capability ? m_devices.capability() : nullptr;
    Library::IVelkCamera *camera = m_devices.camera ? m_devices.camera() : nullptr;
    // Only a camera-block camera has an optical zoom to drive back.
    const bool cameraBlock =
            capability
            && (capability->isCameraKLT40Available() || capability->isCameraKLT60Available()
                || capability->isCameraKLT44Available());
    if (!cameraBlock || !camera)
        return;
    // Returns at once while the drive runs; the single shot stops it after 6000 ms and needs a
    // running event loop to fire.
    camera->setZoomSpeed(100);
    QTimer::singleShot(OpticZoomResetMs, this, &ZoomController::onOpticZoomResetTimer);
}

void ZoomController::restoreOpticalZoom() { }

void ZoomController::onOpticZoomResetTimer()
{
    if (Library::IVelkCamera *camera = m_devices.camera ? m_devices.camera() : nullptr)
        camera->setZoomSpeed(0);
}

void ZoomController::onVideoZoomRotation(double rotation)
{
    m_videoZoomRotation = rotation;
    emit videoZoomRotationChanged(m_videoZoomRotation);
}

// Topics must match exactly, and others have no effect. The rotation payload is scaled by 90, so 1
// is stored as 90.0 and 3 as 270.0.
void ZoomController::onMqttMessage(const QString &topic, const QVariant &payload)
{
    if (topic == ZoomRectangleTopic)
        onZoomRectangle(payload.toString());
    else if (topic == RotationTopic)
        onVideoZoomRotation(payload.toDouble() * 90.0);
}

void ZoomController::onZoomRectangle(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A short text is dropped without a log entry; fields after the fourth are ignored.
    if (parts.size() < 4)
        return;
    // Any broker peer can publish here: only a real window inside the picture is taken.
    int corners[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Trimming lets "10, 20" through. An empty field, a fraction or a number too large for int
        // fails the conversion and drops the whole report before a member has changed.
        corners[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok) {
            CLogger::logMessage(CLogger::Warning, LogSourceBackend,
                                QStringLiteral("Zoom rectangle ignored, not a number: ") + text);
            return;
        }
    }
    const int x1 = corners[0], y1 = corners[1], x2 = corners[2], y2 = corners[3];
    const bool inside = x1 >= 0 && y1 >= 0 && x2 <= PictureWidth && y2 <= PictureHeight;
    // The right and bottom edges may equal 1920 and 1080. Requiring x2 > x1 also keeps the
    // division for the factor away from zero.
    if (x2 <= x1 || y2 <= y1 || !inside) {
        CLogger::logMessage(CLogger::Warning, LogSourceBackend,
                            QStringLiteral("Zoom rectangle ignored, no window in the picture: ")
                                    + text);
        return;
    }
    m_digitalZoomPos = QPoint(x1, y1);
    m_digitalZoomSize = QPoint(x2 - x1, y2 - y1);
    // The factor follows from the width alone: "480,270,1440,810" gives position 480,270, size 960
    // by 540 and factor 1920 / 960 = 2.0.
    m_digitalZoomFactor = double(PictureWidth) / double(x2 - x1);
    // Emitted after all three members are set, so a slot called by the first signal already reads
    // a matching window. The signals also go out when a report repeats the old values.
    emit digitalZoomPosChanged(m_digitalZoomPos);
    emit digitalZoomSizeChanged(m_digitalZoomSize);
    emit digitalZoomFactorChanged(m_digitalZoomFactor);
}

} // namespace Velk::Backend
