#pragma once

// Doubles for the measurement objects: a camera head whose moves arrive (or not), a streamer
// that "captures" a prepared picture of laser spots, and an overlay switch.

#include "interfacefakes.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include <functional>

class MeasurementCamera : public FakeIVelkCamera
{
public:
    bool movesArrive = true;

    void setPanPosition(short panPosition) override
    {
        FakeIVelkCamera::setPanPosition(panPosition);
        if (movesArrive)
            values.insert(QStringLiteral("getPanPosition"), QVariant::fromValue(panPosition));
    }
    void setTiltPosition(short tiltPosition) override
    {
        FakeIVelkCamera::setTiltPosition(tiltPosition);
        if (movesArrive)
            values.insert(QStringLiteral("getTiltPosition"), QVariant::fromValue(tiltPosition));
    }

    // With `remembers`, the lights, the laser and the focus answer what they were last set to,
    // as a real head does.
    bool remembers = false;
    void setLightIntensity(uchar value) override
    {
        FakeIVelkCamera::setLightIntensity(value);
        keep(QStringLiteral("getLightIntensity"), QVariant::fromValue(value));
    }
    void setExtraLightIntensity(uchar value) override
    {
        FakeIVelkCamera::setExtraLightIntensity(value);
        keep(QStringLiteral("getExtraLightIntensity"), QVariant::fromValue(value));
    }
    void setLaserState(bool on) override
    {
        FakeIVelkCamera::setLaserState(on);
        keep(QStringLiteral("getLaserState"), on);
    }
    void setLaserIntensity(Velk::Library::IVelkCamera::LaserIntensity intensity) override
    {
        FakeIVelkCamera::setLaserIntensity(intensity);
        keep(QStringLiteral("getLaserIntensity"), QVariant::fromValue(int(intensity)));
    }
    void setFocusMode(Velk::Library::IVelkCamera::FocusMode mode) override
    {
        FakeIVelkCamera::setFocusMode(mode);
        keep(QStringLiteral("getFocusMode"), int(mode));
    }

    // The calls of one name, in order.
    QList<QVariantList> argsOf(const QString &name) const
    {
        QList<QVariantList> out;
        for (const FakeCall &call : calls) {
            if (call.name == name)
                out.append(call.args);
        }
        return out;
    }

private:
    void keep(const QString &getter, const QVariant &value)
    {
        if (remembers)
            values.insert(getter, value);
    }
};

class SpotStreamer : public Tavrin::Multimedia::CAbstractVideoStreamerBackend
{
public:
    // Draws the picture for the head's current pan; by default two discs of the spacing that
    // spacingForPan gives, centred on the vertical layout's border.
    std::function<QImage(short pan, int laserLevel)> pictureFor;
    std::function<int(short pan)> spacingForPan;
    MeasurementCamera *camera = nullptr;
    int captures = 0;
    bool answers = true;
    // Above 0: the picture is written and reported only this long after the request.
    int answerDelayMs = 0;
    // Written and reported under this suffix instead of the asked one (a streamer whose codec
    // differs from the settings' picture format).
    QString writtenSuffix;

    QString imageCodec() const override { return QStringLiteral("image/png"); }
    QObject *videoSurfaceSink() const override { return nullptr; }
    void start() override { }
    void stop() override { }
    void pause() override { }
    void resume() override { }
    void captureImage(const QString &fileName) override
    {
        ++captures;
        const short pan = camera ? camera->values.value("getPanPosition").value<short>() : 0;
        int level = 0;
        if (camera) {
            const auto levels = camera->argsOf(QStringLiteral("setLaserIntensity"));
            if (!levels.isEmpty())
                level = levels.last().first().toInt();
        }
        const QImage image = pictureFor ? pictureFor(pan, level) : twoSpots(spacingForPan(pan));
        QString written = fileName;
        if (!writtenSuffix.isEmpty())
            written = fileName.left(fileName.lastIndexOf(QLatin1Char('.')) + 1) + writtenSuffix;
        if (answerDelayMs > 0) {
            QTimer::singleShot(answerDelayMs, this, [this, image, written]() {
                image.save(written);
                if (answers)
                    notifyImageCaptured(written);
            });
            return;
        }
        image.save(written);
        if (answers)
            QTimer::singleShot(0, this, [this, written]() { notifyImageCaptured(written); });
    }

    // Two equal white discs on black, one above and one below row 540, `spacing` apart.
    static QImage twoSpots(int spacing, bool first = true, bool second = true)
    {
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const int top = 540 - spacing / 2;
        if (first)
            painter.drawEllipse(QRect(955, top - 5, 11, 11));
        if (second)
            painter.drawEllipse(QRect(955, top + spacing - 5, 11, 11));
        return image;
    }
};

class OverlaySwitch : public Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend
{
public:
    bool enabled = true;
    QList<bool> switched;

    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    bool displayVideoOverlayElement(const Tavrin::VideoOverlay::CVideoOverlayElement &) override
    {
        return true;
    }
    bool deleteVideoOverlayElement(const Tavrin::VideoOverlay::CVideoOverlayElement &) override
    {
        return true;
    }
    void setPaintMargins(const QRectF &) override { }
    bool videoOverlayEnabled() const override { return enabled; }
    void setVideoOverlayEnabled(bool on) override
    {
        enabled = on;
        switched.append(on);
    }
    void clearVideoOverlay() override { }
};

// Places the fakes as the measurement objects' devices. The head and the stored calibration
// (slope and intercept as the head stores them; none while the slope is negative) are read
// through the pointers at each call, so a test may change them afterwards.
inline void placeMeasurementDevices(MeasurementCamera *camera, FakeIVelkCapability *capability,
                                    FakeIVelkCrawler *crawler, FakeIVelkSetting *setting,
                                    const Velk::Measurement::CameraHead *head, const double *slope,
                                    const double *intercept)
{
    Velk::Measurement::MeasurementDevices devices;
    devices.camera = [camera]() {
        return camera;
    };
    devices.capability = [capability]() {
        return capability;
    };
    devices.crawler = [crawler]() {
        return crawler;
    };
    devices.setting = [setting]() {
        return setting;
    };
    devices.cameraHead = [head]() {
        return *head;
    };
    devices.laserCalibration = [slope, intercept](double &s, double &i) {
        if (*slope < 0)
            return false;
        s = *slope;
        i = *intercept;
        return true;
    };
    Velk::Measurement::MeasurementDevices::place(devices);
}
