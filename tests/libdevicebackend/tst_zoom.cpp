#include "interfacefakes.h"
#include "libdevicesystem/mosquittobroker.h"

#include "libdevicebackend/systemcontrol/csystemcontrolbackend.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"

#include <QSignalSpy>
#include <QTest>

using Velk::Backend::ZoomController;
using Velk::Multimedia::VideoInputDevices;

namespace {

VideoInputDevices zoomDevices(Velk::Library::IVelkMqtt *mqtt, FakeIVelkCamera *camera,
                              FakeIVelkCapability *capability)
{
    VideoInputDevices devices;
    devices.mqtt = [mqtt] {
        return mqtt;
    };
    devices.camera = [camera] {
        return camera;
    };
    devices.capability = [capability] {
        return capability;
    };
    devices.reel = [] {
        return nullptr;
    };
    return devices;
}

} // namespace

class TestZoom : public QObject
{
    Q_OBJECT

private slots:
    void requestsAndReportsOverTheBroker()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                           QString::number(broker.port()));
        Velk::Library::CVelkMqtt mqtt;
        mqtt.startMqttClient();
        QTRY_VERIFY_WITH_TIMEOUT(mqtt.client()->isConnectedToHost(), 10000);
        FakeIVelkCamera camera;
        FakeIVelkCapability capability;
        ZoomController zoom(zoomDevices(&mqtt, &camera, &capability));
        MosquittoWatcher watcher;
        QVERIFY(watcher.start(broker.port(), QStringLiteral("crawler/zoom/#")));
        QTest::qWait(300); // the watcher subscribes

        zoom.setZoomPanSpeed(3.0);
        QTRY_VERIFY_WITH_TIMEOUT(
                !watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomPanSpeed")).isEmpty(),
                10000);
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestControlEnabled"))
                         .last()
                         .payload,
                 QStringLiteral("false"));
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomPanSpeed")).last().payload,
                 QStringLiteral("-3"));
        zoom.setZoomPanSpeed(-4.0);
        zoom.setZoomTiltSpeed(5.0);
        zoom.setDigitalZoomPos(QPoint(12, 34));
        zoom.setDigitalZoomFactor(2.5);
        QTRY_VERIFY_WITH_TIMEOUT(
                !watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomFactor")).isEmpty(),
                10000);
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomPanSpeed")).last().payload,
                 QStringLiteral("4"));
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestControlEnabled"))
                         .value(1)
                         .payload,
                 QStringLiteral("true"));
        QCOMPARE(
                watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomTiltSpeed")).last().payload,
                QStringLiteral("5"));
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomPosition")).last().payload,
                 QStringLiteral("12,34"));
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestZoomFactor")).last().payload,
                 QStringLiteral("2.5"));
        QCOMPARE(watcher.linesOn(QStringLiteral("crawler/zoom/requestEnabled")).last().payload,
                 QStringLiteral("1"));
        // Nothing changes until the crawler reports the window.
        QCOMPARE(zoom.getDigitalZoomFactor(), 1.0);

        QSignalSpy factors(&zoom, &ZoomController::digitalZoomFactorChanged);
        QVERIFY(broker.publish(QStringLiteral("crawler/zoom/zoomRectangleChanged"),
                               {QStringLiteral("100,50,740,410")}));
        QTRY_COMPARE_WITH_TIMEOUT(factors.count(), 1, 10000);
        QCOMPARE(zoom.getDigitalZoomPos(), QPoint(100, 50));
        QCOMPARE(zoom.getDigitalZoomSize(), QPoint(640, 360));
        QCOMPARE(zoom.getDigitalZoomFactor(), 3.0);

        // Reports that are no window inside the picture change nothing.
        for (const char *bad : {"0,0,1920", "5,5,5,100", "10,100,50,50", "a,0,100,100",
                                "0,0,2000,100", "-1,0,100,100", "0,0,100,1200"})
            QVERIFY(broker.publish(QStringLiteral("crawler/zoom/zoomRectangleChanged"), {bad}));
        QSignalSpy rotations(&zoom, &ZoomController::videoZoomRotationChanged);
        QVERIFY(broker.publish(QStringLiteral("crawler/zoom/rotation"), {QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(rotations.count(), 1, 10000);
        QCOMPARE(zoom.getVideoZoomRotation(), 90.0);
        QCOMPARE(factors.count(), 1);
        QCOMPARE(zoom.getDigitalZoomPos(), QPoint(100, 50));
        QCOMPARE(zoom.getDigitalZoomFactor(), 3.0);
        QVERIFY(broker.publish(QStringLiteral("crawler/zoom/rotation"), {QStringLiteral("3")}));
        QTRY_COMPARE_WITH_TIMEOUT(zoom.getVideoZoomRotation(), 270.0, 10000);
    }

    void opticalZoomResetOnlyWithACameraBlock()
    {
        FakeIVelkMqtt mqtt;
        FakeIVelkCamera camera;
        FakeIVelkCapability capability;
        ZoomController zoom(zoomDevices(&mqtt, &camera, &capability));
        QCOMPARE(zoom.getVideoZoomRotation(), 1.0);
        QCOMPARE(zoom.getDigitalZoomSize(), QPoint(700, 564));
        zoom.resetOpticalZoom();
        QVERIFY(camera.calls.isEmpty());
        capability.values["isCameraKLT60Available"] = true;
        zoom.resetOpticalZoom();
        QCOMPARE(camera.callNames(), QStringList{QStringLiteral("setZoomSpeed")});
        QCOMPARE(camera.calls.first().args.first().toInt(), 100);
        QTRY_COMPARE_WITH_TIMEOUT(camera.calls.size(), 2, 15000);
        QCOMPARE(camera.calls.last().args.first().toInt(), 0);
        zoom.resetDigitalZoom();
        QCOMPARE(mqtt.calls.last().args.value(0).toString(),
                 QStringLiteral("crawler/zoom/requestEnabled"));
        QCOMPARE(mqtt.calls.last().args.value(1).toInt(), 0);
        QVERIFY(mqtt.calls.last().args.value(2).toBool());
    }

    void systemControlReachesTheReel()
    {
        FakeIVelkReel reel;
        FakeIVelkSystem system;
        FakeIVelkCameraPositionSensor sensor;
        Velk::SystemControl::CSystemControlBackend::Devices devices;
        devices.reel = [&reel] {
            return &reel;
        };
        devices.system = [&system] {
            return &system;
        };
        devices.positionSensor = [&sensor] {
            return &sensor;
        };
        Velk::SystemControl::CSystemControlBackend backend(devices);
        backend.initialize();

        backend.setDistanceCounter1(12.345);
        QCOMPARE(reel.calls.last().name, QStringLiteral("setDistanceCounterSection"));
        QCOMPARE(reel.calls.last().args.first().toFloat(), 12.345f);
        reel.values["getDistanceCounterSection"] = 12.345f;
        QCOMPARE(backend.distanceCounter1(), double(12.345f));
        backend.setSatCounter(3.5);
        QCOMPARE(reel.calls.last().name, QStringLiteral("setDistanceCounterSat"));
        backend.stopMovement();
        QCOMPARE(system.calls.last().name, QStringLiteral("setFullStopActive"));
        QVERIFY(system.calls.last().args.first().toBool());

        QSignalSpy first(&backend,
                         &Velk::SystemControl::CSystemControlBackend::distanceCounter1Changed);
        QSignalSpy stop(&backend,
                        &Velk::SystemControl::CSystemControlBackend::distanceAutoStopChanged);
        emit reel.distanceCounterSectionChanged(1.0f);
        emit reel.distanceCounterAutostopChanged();
        QCOMPARE(first.count(), 1);
        QCOMPARE(stop.count(), 1);
        QCOMPARE(backend.powerSupplyType(),
                 Tavrin::SystemControl::CSystemControl::PowerSupplyTypeUnknown);
    }
};

QTEST_GUILESS_MAIN(TestZoom)
#include "tst_zoom.moc"
