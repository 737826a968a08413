/*
 * Checks the life of the objects behind the static getters of CVelkBackend: made once by
 * initalize, deleted by finalize, and made anew after that. Setup starts an MQTT broker and stores
 * its port in the settings before a test creates the root, and the zoom test then publishes
 * through that broker. The root's state is static and shared by the test functions, so a test that
 * initializes it also finalizes it. A last test reads an image from the Qt resources.
 */
#include "libdevicesystem/mosquittobroker.h"

#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libsettings/capplicationsettings.h"

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTest>

using Velk::Backend::CVelkBackend;
using Velk::Library::CVelkLibrary;

namespace {

bool everyGetterIsNull()
{
    // One object left over is enough to make this false, so it serves both as the check before
    // creation and as the check after finalize.
    return !CVelkBackend::get3point() && !CVelkBackend::get1point()
           && !CVelkBackend::getCrackCalibration() && !CVelkBackend::getPushStick()
           && !CVelkBackend::getTorvik() && !CVelkBackend::getZoomController()
           && !CVelkBackend::getUpdateDownloader() && !CVelkBackend::getUpdateNotifier();
}

} // namespace

// Qt Test runs these slots in the order of their declaration. The first test counts on that: it
// expects that no root has been made yet.
class TestBackendRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_broker.start());
        CApplicationSettings *settings = CApplicationSettings::instance();
        settings->setCustomSetting("MQTT_BROKER_PORT", QString::number(m_broker.port()));
        // No bus on this machine: the device system goes on at once without devices.
        settings->setCustomSetting("CAN_GATEWAY_WAIT_MS", "0");
        QSettings stored(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        stored.setValue(QStringLiteral("SETTINGS_CUSTOM/CANBUS_PORT"), QStringLiteral("can9"));
        // Called before the tests use getInstance(), whose result they dereference for initalize.
        Velk::Measurement::CPhotoProcessor::getInitialize();
    }

    void cleanupTestCase()
    {
        // The root goes before the device library, because its zoom controller listens on the
        // library's MQTT client. The tests have finalized the root by now; a repeated call does no
        // harm.
        CVelkBackend::finalize();
        CVelkLibrary::finalize();
    }

    void createsOnceAndFinalizesToNull()
    {
        QVERIFY(everyGetterIsNull());
        CVelkBackend::finalize(); // nothing made yet, nothing breaks
        QVERIFY(everyGetterIsNull());

        Velk::VideoOverlay::CVideoOverlayControlBackend overlay;
        Velk::Multimedia::VideoStreamerBackend streamer;
        auto *processor = Velk::Measurement::CPhotoProcessor::getInstance();
        QVERIFY(processor);
        CVelkBackend::initalize(streamer, overlay, *processor);
        // A QPointer turns null when its object is deleted, which lets the check after finalize
        // tell a deletion from a getter that was merely reset. The comparisons further down use
        // this order: 0 is get3point, 3 is getTorvik, 6 is getUpdateNotifier.
        QPointer<QObject> objects[] = {
                CVelkBackend::get3point(),         CVelkBackend::get1point(),
                CVelkBackend::getPushStick(),      CVelkBackend::getTorvik(),
                CVelkBackend::getZoomController(), CVelkBackend::getUpdateDownloader(),
                CVelkBackend::getUpdateNotifier(), CVelkBackend::getCrackCalibration()};
        for (const QPointer<QObject> &object : objects) {
            QVERIFY(object);
            // Without a parent no other QObject deletes these, so finalize has to.
            QVERIFY(!object->parent());
        }

        // A second call keeps the first objects; its arguments are ignored.
        Velk::VideoOverlay::CVideoOverlayControlBackend otherOverlay;
        Velk::Multimedia::VideoStreamerBackend otherStreamer;
        CVelkBackend::initalize(otherStreamer, otherOverlay, *processor);
        QCOMPARE(CVelkBackend::get3point(), objects[0].data());
        QCOMPARE(CVelkBackend::getTorvik(), objects[3].data());
        QCOMPARE(CVelkBackend::getUpdateNotifier(), objects[6].data());

        CVelkBackend::finalize();
        QVERIFY(everyGetterIsNull());
        for (const QPointer<QObject> &object : objects)
            QVERIFY(!object); // deleted, not only forgotten

        // After a finalize the root can start again.
        CVelkBackend::initalize(streamer, overlay, *processor);
        QVERIFY(CVelkBackend::getTorvik());
        CVelkBackend::finalize();
        QVERIFY(everyGetterIsNull());
    }

    void zoomControllerFollowsTheBroker()
    {
        // Both are passed to initalize by reference and live on this stack frame, so finalize must
        // run before the function returns.
        Velk::VideoOverlay::CVideoOverlayControlBackend overlay;
        Velk::Multimedia::VideoStreamerBackend streamer;
        CVelkBackend::initalize(streamer, overlay,
                                *Velk::Measurement::CPhotoProcessor::getInstance());
        Velk::Backend::ZoomController *zoom = CVelkBackend::getZoomController();
        QVERIFY(zoom);
        // The root's zoom controller listens on the device system's own MQTT client.
        QVERIFY(CVelkLibrary::getMqtt());
        QTest::qWait(500); // the client connects and subscribes
        // The comma expression publishes again on each poll, so a message sent before the
        // subscription was in place is made up for by a later one.
        QTRY_VERIFY_WITH_TIMEOUT(
                (m_broker.publish(QStringLiteral("crawler/zoom/zoomRectangleChanged"),
                                  {QStringLiteral("100,50,740,410")}),
                 zoom->getDigitalZoomPos() == QPoint(100, 50)),
                20000);
        // The message holds two corners, not a size: 740 - 100 = 640 and 410 - 50 = 360.
        QCOMPARE(zoom->getDigitalZoomSize(), QPoint(640, 360));
        CVelkBackend::finalize();
    }

    void logoResourceIsRegistered()
    {
        QFile logo(QStringLiteral(":/images/velk.svg"));
        // Opening fails unless the resource is linked into the test program and registered under
        // this path.
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QByteArray text = logo.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("width=\"120\""));
        QVERIFY(text.contains("height=\"120\""));
    }

private:
    MosquittoBroker m_broker;
};

QTEST_MAIN(TestBackendRoot)
#include "tst_backendroot.moc"
