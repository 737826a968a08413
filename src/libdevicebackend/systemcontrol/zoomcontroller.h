/*
 * Offers the digital zoom as Qt properties that are written by request and read from reports. A
 * written value does not show in its getter at once: the change signal tells when the crawler has
 * reported a window, which may differ from the one asked for. The optical zoom has only invokable
 * methods and no property.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"

#include <QObject>
#include <QPoint>
#include <QVariant>

namespace Velk::Backend {

// The digital zoom that the crawler computes: requests go out on "crawler/zoom/" topics, the
// zoom window and the picture rotation come back from the crawler's reports.
class LIBDEVICEBACKEND_EXPORT ZoomController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPoint digitalZoomPos READ getDigitalZoomPos WRITE setDigitalZoomPos NOTIFY
                       digitalZoomPosChanged)
    Q_PROPERTY(QPoint digitalZoomSize READ getDigitalZoomSize NOTIFY digitalZoomSizeChanged)
    Q_PROPERTY(double digitalZoomFactor READ getDigitalZoomFactor WRITE setDigitalZoomFactor NOTIFY
                       digitalZoomFactorChanged)
    Q_PROPERTY(double videoZoomRotation READ getVideoZoomRotation NOTIFY videoZoomRotationChanged)

public:
    // Reported windows are checked against this picture size, and the width is also the base of
    // the zoom factor: a window 1920 wide has factor 1.0.
    static constexpr int PictureWidth = 1920;
    static constexpr int PictureHeight = 1080;
    // Running time of the zoom drive in resetOpticalZoom(), in milliseconds.
    static constexpr int OpticZoomResetMs = 6000;

    // Uses the device system, initialising it first.
    explicit ZoomController(QObject *parent = nullptr);
    // Works on the given devices and does not initialise the device library itself.
    ZoomController(const Multimedia::VideoInputDevices &devices, QObject *parent = nullptr);

    QPoint getDigitalZoomPos() const { return m_digitalZoomPos; }
    void setDigitalZoomPos(const QPoint &pos);
    // Width and height of the window, carried as x and y of a point; it is not a second corner.
    QPoint getDigitalZoomSize() const { return m_digitalZoomSize; }
    double getDigitalZoomFactor() const { return m_digitalZoomFactor; }
    void setDigitalZoomFactor(double factor);
    double getVideoZoomRotation() const { return m_videoZoomRotation; }

    Q_INVOKABLE void resetDigitalZoom();
    Q_INVOKABLE void restoreDigitalZoom();
    Q_INVOKABLE void resetOpticalZoom();
    Q_INVOKABLE void restoreOpticalZoom();
    Q_INVOKABLE void setZoomTiltSpeed(double speed);
    Q_INVOKABLE void setZoomPanSpeed(double speed);

signals:
    void videoZoomRotationChanged(double zoomRotation);
    void digitalZoomPosChanged(QPoint pos);
    void digitalZoomSizeChanged(QPoint size);
    void digitalZoomFactorChanged(double zoomFactor);

private slots:
    void onOpticZoomResetTimer();
    void onVideoZoomRotation(double rotation);

private:
    void connectMqtt();
    void onMqttMessage(const QString &topic, const QVariant &payload);
    // Expects "x1,y1,x2,y2", the left, top, right and bottom edges, and sets either all three
    // digital zoom members or none.
    void onZoomRectangle(const QString &text);
    void publish(const QString &topic, const QVariant &payload);

    // The values from here to the factor are what the getters return until the first report
    // arrives.
    double m_videoZoomRotation = 1.0;
    QPoint m_digitalZoomPos{0, 0};
    QPoint m_digitalZoomSize{700, 564};
    double m_digitalZoomFactor = 1.0;
    Multimedia::VideoInputDevices m_devices;
};

} // namespace Velk::Backend
