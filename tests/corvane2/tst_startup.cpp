// The application object's start-up on the fixture root under an X server of the test's own:
// the boot splash values in order, the registered QML modules and context properties, the
// device namespace object, the last phase and the touch filter slot, the wiring between the
// libraries, the update client and the snapshot upload to a loopback cloud service.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "libdevicebus/gatewaybox.h"
#include "programenvironment.h"
#include "testsupport/logcapture.h"
#include "toucheventfilter.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/inclinationwriter.h"
#include "libapplogic/pantiltprovider.h"
#include "libcloudclient/cwebaccountsettings.h"
#include "libcloudclient/datauploader.h"
#include "libcloudclient/fakecloudservice.h"
#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updateinfodownloader.h"
#include "libdevicebackend/update/updaterequestinfostorage.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/monitors/snapshotprovider.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "liblogging/clogger.h"
#include "libmultimedia/screenshooter.h"
#include "libnetcontrol/networkmanager.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/scene/sceneentities.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libsharedbase/system/systemdatetime.h"
#include "libsharedbase/types/projecttypeglobal.h"
#include "libtranslation/ctranslator.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QTcpSocket>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Guards recorded, because the splash launcher that main installs is called from a pool task as
// well as from the GUI thread. The launcher and splashRecords() both take it; any new access to
// the list has to do the same.
QMutex recordMutex;
// One entry for each psplash-write call, its arguments joined with spaces, for instance "PROGRESS
// 55" or "QUIT". The entries stand in the order in which the launcher got the lock, so values from
// two threads may be interleaved.
QStringList recorded;

// The remote controller's TCP port of the fixture's settings.
const int remoteTcpPort = 47113;
// The serial number the simulated control panel reports (node 3).
const quint32 panelSerial = 5981234;
// The snapshot provider's period in this test (the program's is 5 s).
const int snapshotPeriodMs = 250;

// Not owned. It points to an object on main's stack that is set before the application is built
// and outlives it, so the tests can read the recorded program calls at any time while they run.
Velk::Library::RecordingOsActions *osActions = nullptr;
// Not owned. The service is a local of the inner block of main, which also holds the application
// and the test object, so the pointer holds for the whole test run and must not be used after that
// block.
FakeCloudService *cloud = nullptr;

// The snapshot documents the cloud service's log took, in arrival order.
QList<QJsonObject> cloudSnapshotLog()
{
    // The log is read afresh from its start on every call and nothing is remembered between calls.
    // That lets a test poll the size of the result while the service is still appending.
    QList<QJsonObject> documents;
    QFile file(cloud->path(QStringLiteral("ombrix.jsonl")));
    // A log that cannot be opened, as before the first upload, counts as empty. A polling caller
    // then sees size 0 and keeps waiting instead of failing.
    if (!file.open(QIODevice::ReadOnly))
        return documents;
    while (!file.atEnd()) {
        // The log holds one JSON document per line, and blank lines are passed over. A line that
        // is no JSON object still adds an entry, an empty object, so the size counts written lines
        // and a comparison of the contents shows a malformed one.
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            documents.append(QJsonDocument::fromJson(line).object());
    }
    return documents;
}

// Hands out a copy taken under the lock. The caller can loop over it while a pool task goes on
// appending, but it sees a fixed moment: to notice later values the function has to be called
// again, as the polling checks do.
QStringList splashRecords()
{
    QMutexLocker lock(&recordMutex);
    return recorded;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, all over one application that is
// already running. Each test therefore starts from what the earlier ones left, and many put back
// what they change: units, language, analog video, the remote interface. Some effects stay, such
// as the activated update or the overlay profile copy, so moving a slot can change what it and its
// followers find. A "_data" slot supplies the rows of the test of the same name.
class TestStartup : public QObject
{
    Q_OBJECT

public:
    // The application is only referenced. main creates the test object after the application and
    // in the same block, so it is destroyed first and the reference stays valid throughout.
    explicit TestStartup(CorvaneApplication &application) : m_application(application) { }

private:
    // A QML expression evaluated in the main window's context; an error is logged.
    QVariant mainWindowValue(const QString &expression);

private slots:
    void initTestCase();
    void bootSplashValuesInOrder();
    void contextProperties_data();
    void contextProperties();
    void metaTypesByName_data();
    void metaTypesByName();
    void qmlCreatability_data();
    void qmlCreatability();
    void deviceNamespace();
    void backendObjectsInNamespace_data();
    void backendObjectsInNamespace();
    void mainWindowAndNoHdmiWindow();
    void lastPhaseRunsOnce();
    void touchFilterSlot();
    void companyHeaderAndLogoReset();
    void applicationIdentityAndLook();
    void databaseKnowsTheProgram();
    void keyboardStyle_data();
    void keyboardStyle();
    void keyboardDrawnInItsStyle_data();
    void keyboardDrawnInItsStyle();
    void enterKeyByAction_data();
    void enterKeyByAction();
    void pressedCharacterKeyDims();
    void screensUnderXvfb_data();
    void screensUnderXvfb();
    void registryKeysResolve();
    void registryScreenOpens_data();
    void registryScreenOpens();
    void screenNotBuiltIsTold_data();
    void screenNotBuiltIsTold();
    void bridgeContextObject();
    void inputScreensOpen_data();
    void inputScreensOpen();
    void osdColorPickerIsTheShells();
    void overlayLoadedAtStart();
    void statusBarShowsTheNetworkStatus();
    void selectedCameraProfileIsCurrentAtStart();
    void analogVideoReachesControlPanel();
    void leavingOverlaySettings_data();
    void leavingOverlaySettings();
    void deviceContextObjects_data();
    void deviceContextObjects();
    void activeProjectPathReachesSettings();
    void languageAndLocaleSettingsInForce();
    void sectionCounterReachesView3dAndInclinationWriter_data();
    void sectionCounterReachesView3dAndInclinationWriter();
    void cameraSensorPositionReachesView3d();
    void crawlerPitchReachesInclinationWriterQueued();
    void pictureFormatReachesStreamerPlayerAndShooter();
    void remainingRecordingTimes_data();
    void remainingRecordingTimes();
    void digitalZoomBetweenStreamerAndController();
    void cameraValuesReachPanTiltProviderQueued_data();
    void cameraValuesReachPanTiltProviderQueued();
    void touchScreenStatusSwitchesFilter();
    void realTimeMeasurementFromScene();
    void remoteMeasurementCommandsReachSensor();
    void remoteDistanceCounters_data();
    void remoteDistanceCounters();
    void remoteVideoCounterReachesRecorder();
    void remoteServerStarted();
    void remoteServerFedByTheUnitsDevices();
    void remoteFreeTextReachesLoadedProfile();
    void remoteControllerServedOnceTcpIsChosen();
    void remoteOverlaySwitchReachesPainter();
    void updateClientRequestFromSystem();
    void updateStartedStartsTheUpdateOnce();
    void snapshotUploadedAfterStartup();
    void ombrixCommandSwitchesPeriodicSnapshots();

private:
    // Compiles and creates a piece of QML in the program's engine. The caller owns the result and
    // deletes it. On failure the result is null, and errors, if given, receives the component's
    // messages.
    QObject *create(const QByteArray &qml, QString *errors = nullptr);

    CorvaneApplication &m_application;
};

void TestStartup::initTestCase()
{
    // The application queues its start-up, and main never calls exec(), so the start-up moves on
    // only while somebody processes events: the wait loop in main, or a waiting macro like this
    // one. main's loop gives up after 14 s without ending the program; this adds up to 60 s. If it
    // fails here, Qt Test runs none of the other tests, which all need a started application.
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
}

void TestStartup::bootSplashValuesInOrder()
{
    // The pool task's values follow 2 s apart, independently of the end request; those that come
    // after it reach no splash. The task ends 4 s after its start, which came before the end.
    QTRY_VERIFY_WITH_TIMEOUT(splashRecords().contains("QUIT"), 10000);
    // Outlasts the pool task, whose last value comes 4 s after its start. Without the wait, a
    // value arriving after the end request could be missed and the check that "QUIT" comes last
    // would prove little.
    QTest::qWait(5000);
    QStringList main;
    QStringList pool;
    for (const QString &record : splashRecords()) {
        // The pool task's values can fall anywhere between those of the start-up itself, depending
        // on how fast the machine is. Split into two lists, each source can be checked for its own
        // order without fixing how they mix.
        if (record == "PROGRESS 90" || record == "PROGRESS 95" || record == "PROGRESS 100")
            pool.append(record);
        else
            main.append(record);
    }
    // This list is compared whole, so a value that is missing, repeated or out of turn fails, as
    // does an unknown record, since everything that is not one of the three pool values lands
    // here.
    QCOMPARE(main, QStringList({"PROGRESS 55", "PROGRESS 60", "PROGRESS 65", "PROGRESS 70",
                                "PROGRESS 75", "PROGRESS 80", "PROGRESS 85", "QUIT"}));
    // Checked on the unsplit records: no value of either source may reach the splash after it was
    // told to quit.
    QCOMPARE(splashRecords().constLast(), QString("QUIT"));
    const QStringList inOrder({"PROGRESS 90", "PROGRESS 95", "PROGRESS 100"});
    // How many pool values come before the end depends on the speed of the start-up, so any
    // beginning of the list will do. A quick start may give none, a slower one only "PROGRESS 90".
    // With one record, mid(0, 1) yields just that first value; a repeated or skipped value makes
    // the lists differ.
    QCOMPARE(pool, inOrder.mid(0, pool.size()));
}

void TestStartup::contextProperties_data()
{
    // The expected values are variants because the properties are of different types: flags and
    // one text. The text row is the full development version, with its suffix, unlike the short
    // "2.15.0" that the application gives as its version.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("dev version enabled") << "AppRootDevVersionEnabled" << QVariant(false);
    QTest::newRow("dev version") << "AppRootDevVersion" << QVariant("2.15.0_SD-12-g2c59a13a");
    QTest::newRow("embedded") << "isEmbeddedBuild" << QVariant(true);
    QTest::newRow("HD") << "isHdVersion" << QVariant(true);
    QTest::newRow("3D") << "is3dEnabled" << QVariant(true);
    QTest::newRow("BSP5") << "isBSP5Version" << QVariant(false);
}

void TestStartup::contextProperties()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    // As QML reads them, in a file of its own.
    QObject *object =
            create("import QtQuick 2.15\nQtObject { property var value: " + name.toUtf8() + " }");
    // The object is null when the text does not compile. A name that is merely unknown still gives
    // an object, whose value stays undefined, so it is the comparison below that catches a missing
    // context property.
    QVERIFY(object);
    QCOMPARE(object->property("value"), value);
    delete object;
}

void TestStartup::metaTypesByName_data()
{
    QTest::addColumn<QByteArray>("name");
    // The names are spelled in full, with their namespaces and, for the profile, with the asterisk
    // of the pointer type. A registration under a shorter name does not satisfy the row.
    for (const char *name :
         {"AutoNamingFormat::Format", "UpdateTypes::UpdateErrors", "UpdateTypes::DownloadErrors",
          "Velk::Library::IVelkCamera::ActiveCamera", "CameraProfile*"})
        QTest::newRow(name) << QByteArray(name);
}

// The names queued connections and QML carry these values by.
void TestStartup::metaTypesByName()
{
    QFETCH(QByteArray, name);
    // The look-up goes by name at run time, so a type that is known to the compiler but was never
    // registered under this name gives UnknownType.
    QVERIFY(QMetaType::type(name.constData()) != QMetaType::UnknownType);
}

void TestStartup::qmlCreatability_data()
{
    // Each row imports one module and instantiates one type from it. The types that cannot be
    // created are registered all the same, so that QML can name them for enumerations and
    // properties.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("creatable");
    QTest::newRow("VelkCamera") << QByteArray("import velk.systemcontrol 1.0\nVelkCamera {}")
                                << false;
    QTest::newRow("UiHelper") << QByteArray("import velk.ui 1.0\nUiHelper {}") << false;
    QTest::newRow("VelkQml") << QByteArray("import velk.ui 1.0\nVelkQml {}") << false;
    QTest::newRow("EpsgAreaDataset")
            << QByteArray("import com.tavrin.geospatial 1.0\nEpsgAreaDataset {}") << true;
    QTest::newRow("VelkCracksCalibration")
            << QByteArray("import velk.measurement 1.0\nVelkCracksCalibration {}") << false;
    QTest::newRow("TransformFlags")
            << QByteArray("import com.tavrin.view3d 1.0\nTransformFlags {}") << true;
    QTest::newRow("PaItem") << QByteArray("import Tavrin.PhotoAssistent 1.0\nPaItem {}") << true;
    QTest::newRow("Constants") << QByteArray("import Tavrin.Common 1.0\nConstants {}") << false;
    QTest::newRow("MetaParticipantModel")
            << QByteArray("import Tavrin.Database 1.0\nMetaParticipantModel {}") << true;
    QTest::newRow("VideoInputController")
            << QByteArray("import velk.pipeline 1.0\nVideoInputController {}") << false;
}

void TestStartup::qmlCreatability()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, creatable);
    QString errors;
    QObject *object = create(qml, &errors);
    QCOMPARE(object != nullptr, creatable);
    // A null object alone would not tell a type that is registered but barred from creation from a
    // misspelled type or a missing module. The message does: an unknown module or type gives other
    // words than "not creatable".
    if (!creatable)
        QVERIFY2(errors.contains("not creatable"), qPrintable(errors));
    // For the rows that cannot be created the pointer is null, and deleting null does nothing.
    delete object;
}

void TestStartup::deviceNamespace()
{
    // One object reads everything in a single creation. The properties are "var" so that each
    // keeps whatever the namespace gives, an object or a number, for the C++ side to compare.
    QObject *object = create("import QtQuick 2.15\nQtObject {\n"
                             "property var ui: Velk.uiHelper\n"
                             "property var items: Velk.itemHelper\n"
                             "property var favourites: Velk.favoriteObsHelper\n"
                             "property var panel: Velk.controlPanel\n"
                             "property var camera: Velk.camera\n"
                             "property var monitor: Velk.systemMonitor\n"
                             "property bool hd: Velk.uiHelper.isVersionHd\n"
                             "property var fatCode: Velk.uiHelper.sdCardFatPartitionErrorCode\n"
                             "property var epsg: epsgDataset\n}");
    QVERIFY(object);
    VelkQmlNamespace *velk = m_application.velkNamespace();
    // The comparisons are by address: QML must reach the very objects the program uses, not others
    // of the same class.
    QCOMPARE(object->property("ui").value<QObject *>(), velk->uiHelper());
    QCOMPARE(object->property("items").value<QObject *>(), velk->itemHelper());
    QCOMPARE(object->property("favourites").value<QObject *>(),
             static_cast<QObject *>(velk->favoriteObsHelper()));
    QCOMPARE(object->property("panel").value<QObject *>(),
             static_cast<QObject *>(Velk::Library::CVelkLibrary::getControlPanel()));
    // Needed beside the comparison above, since two null pointers are equal too. The same holds
    // for the camera and the system monitor.
    QVERIFY(object->property("panel").value<QObject *>());
    QCOMPARE(object->property("camera").value<QObject *>(),
             static_cast<QObject *>(Velk::Library::CVelkLibrary::getCamera()));
    QVERIFY(object->property("camera").value<QObject *>());
    QCOMPARE(object->property("monitor").value<QObject *>(),
             static_cast<QObject *>(Velk::Library::CVelkLibrary::getSystemMonitor()));
    QVERIFY(object->property("monitor").value<QObject *>());
    QCOMPARE(object->property("hd").toBool(), true);
    // The code lies above the largest signed 32-bit number: 0x8030001F is 2150629407, while a QML
    // "int" ends at 2147483647. That is why the object holds it in a "var" and why it is read back
    // unsigned.
    QCOMPARE(object->property("fatCode").toUInt(), 0x8030001Fu);
    QVERIFY(object->property("epsg").value<QObject *>());
    QVERIFY(velk->pelagonRunner());
    // The namespace shows the application's own remote server, so a setting changed from QML acts
    // on the server that is running.
    QCOMPARE(velk->pelagonRunner(), m_application.remoteServer());
    delete object;

    // Each property names the class of its object, registered as a pointer to a QObject class,
    // so that QML binds to that class's own properties and types.
    const QMetaObject &meta = VelkQmlNamespace::staticMetaObject;
    // propertyOffset() skips the properties inherited from QObject. Its objectName is a string and
    // would fail the checks, which are meant for the namespace's own entries.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY2(QByteArray(property.typeName()) != "QObject*", property.name());
        // Qt sets this flag only for pointers to classes derived from QObject. A property of a
        // value type fails here, and so does one whose type is unknown to the meta-type system, as
        // that has no flags.
        QVERIFY2(QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject,
                 property.name());
    }
}

void TestStartup::backendObjectsInNamespace_data()
{
    using Velk::Backend::CVelkBackend;
    // Qt Test calls this right before the test itself, after initTestCase(), so the backends exist
    // and their addresses can be stored in the rows. The rows hold plain pointers, which stay
    // valid because the objects outlive the test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QObject *>("expected");
    QTest::newRow("3 points") << "measurement3PointsLaser"
                              << static_cast<QObject *>(CVelkBackend::get3point());
    QTest::newRow("1 point") << "measurement1PointLaser"
                             << static_cast<QObject *>(CVelkBackend::get1point());
    QTest::newRow("torvik") << "measurementTorvik"
                            << static_cast<QObject *>(CVelkBackend::getTorvik());
    QTest::newRow("cracks") << "cracksCalibration"
                            << static_cast<QObject *>(CVelkBackend::getCrackCalibration());
    QTest::newRow("push stick") << "measurementPushStick"
                                << static_cast<QObject *>(CVelkBackend::getPushStick());
    QTest::newRow("downloader") << "updateDownloader"
                                << static_cast<QObject *>(CVelkBackend::getUpdateDownloader());
    QTest::newRow("notifier") << "updateNotifier"
                              << static_cast<QObject *>(CVelkBackend::getUpdateNotifier());
    QTest::newRow("zoom") << "zoomController"
                          << static_cast<QObject *>(CVelkBackend::getZoomController());
    // This one comes from the application's streamer backend, not from the device backend library
    // like the others in this table.
    QTest::newRow("video input") << "videoInputController"
                                 << static_cast<QObject *>(m_application.videoStreamerBackend()
                                                                   .getVideoInputController());
}

// QML reaches the backend's own objects through the namespace, typed so that it binds to them.
void TestStartup::backendObjectsInNamespace()
{
    QFETCH(QString, name);
    QFETCH(QObject *, expected);
    // A null expectation would equal a name that QML reads as null, so a backend that was never
    // created has to fail here first.
    QVERIFY(expected);
    QString errors;
    // For the zoom row the text contains "Velk.zoomController" twice. The second use takes the
    // type of its objectName: it is "string" only if QML got an object whose properties it can
    // read, whereas reading a property of undefined raises an error and leaves the text empty.
    QObject *object = create("import QtQuick 2.15\nQtObject { property var value: Velk."
                                     + name.toUtf8() + "; property string type: typeof Velk."
                                     + name.toUtf8() + ".objectName }",
                             &errors);
    QVERIFY2(object, qPrintable(errors));
    QCOMPARE(object->property("value").value<QObject *>(), expected);
    QCOMPARE(object->property("type").toString(), QStringLiteral("string"));
    delete object;
}

void TestStartup::mainWindowAndNoHdmiWindow()
{
    QQuickWindow *window = m_application.mainWindow();
    QVERIFY(window);
    // The same size is expected of the window's grabbed pictures in screensUnderXvfb(), whose
    // probe positions are laid out for it.
    QCOMPARE(window->size(), QSize(1280, 800));
    QVERIFY(window->isVisible());
    QCOMPARE(window->visibility(), QWindow::Windowed);
    // In this environment no second window is made, so code that uses the HDMI window has to cope
    // with null.
    QVERIFY(!m_application.hdmiWindow());
    // The program-wide copy controller of the screens, idle at start.
    QVERIFY(mainWindowValue(QStringLiteral("globalFileCopyController.state === 0"
                                           " && typeof globalFileCopyController.totalBytes"
                                           " === 'number'"))
                    .toBool());
}

void TestStartup::lastPhaseRunsOnce()
{
    // main queues the last phase shortly before the tests start, and it runs once events are
    // processed. The program's own timer is set far beyond the end of the test, so the queued call
    // is the one that is seen here.
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isStartupFinished(), 30000);
    Tavrin::Web::DataUploader *uploader = m_application.snapshotUploader();
    QVERIFY(uploader);
    // Run again (as the program's timer still would), it starts nothing a second time.
    QVERIFY(QMetaObject::invokeMethod(&m_application, "startupFinished"));
    QVERIFY(m_application.isStartupFinished());
    // The same address as before shows that the second call did not replace the uploader. A
    // replacement would come without the documents that the first one still has in its queue.
    QCOMPARE(m_application.snapshotUploader(), uploader);
}

void TestStartup::touchFilterSlot()
{
    // The argument of setTouchFilterActive() is the state of the touch screen, not that of the
    // filter: false installs the filter and true takes it away. The first call, with true,
    // therefore changes nothing, as no filter is there yet.
    QVERIFY(!m_application.isTouchFilterInstalled());
    m_application.setTouchFilterActive(true);
    QVERIFY(!m_application.isTouchFilterInstalled());
    // Called twice on purpose: a second "false" must not install a second filter, which the count
    // of one child object below confirms.
    m_application.setTouchFilterActive(false);
    m_application.setTouchFilterActive(false);
    QVERIFY(m_application.isTouchFilterInstalled());
    QCOMPARE(m_application.findChildren<TouchEventFilter *>().size(), 1);
    m_application.setTouchFilterActive(true);
    QVERIFY(!m_application.isTouchFilterInstalled());
    // The state changes at once, but the filter object itself may go only when later events are
    // handled. The number of children is therefore polled, while isTouchFilterInstalled() was
    // checked directly.
    QTRY_COMPARE(m_application.findChildren<TouchEventFilter *>().size(), 0);
}

// The core keeps the texts of reports in members of its own; the program's reset clears what
// an earlier project's contractor left there.
struct CompanyTexts : CorvaneApplication
{
    // Naming a protected member through the derived class gives access to it, and the expression
    // still has the type of a pointer to a member of CoreApplication, where it is declared. So it
    // can be applied to the running application with ".*", and no CompanyTexts object is ever
    // created.
    static constexpr QString Tavrin::AppLogic::CoreApplication::*header =
            &CompanyTexts::m_companyHeaderText;
    static constexpr QString Tavrin::AppLogic::CoreApplication::*logo =
            &CompanyTexts::m_companyLogoFilePath;
};

void TestStartup::companyHeaderAndLogoReset()
{
    // The texts are written past the public functions, as a loaded project would have left them.
    // Reading one back through its getter proves that the pointers reach the members the getters
    // use; otherwise the empty results after the reset would show nothing.
    m_application.*CompanyTexts::header = QStringLiteral("Builder Ltd");
    m_application.*CompanyTexts::logo = QStringLiteral("/media/sdcard/p/Misc/Logo/b.png");
    QCOMPARE(m_application.companyHeaderText(), QString("Builder Ltd"));
    m_application.resetCompanyHeaderTextAndLogo();
    QCOMPARE(m_application.companyHeaderText(), QString());
    QCOMPARE(m_application.companyLogoFilePath(), QString());
}

// What the constructor gives the whole process: the program's names, the unit's version from its
// version file, the font, the log level, the quiet QML connection warnings and the surface format.
void TestStartup::applicationIdentityAndLook()
{
    QCOMPARE(QCoreApplication::applicationName(), QString("Corvane II"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Corvane II"));
    // The fixture's version file: a first line without the prefix, then "rt850 2.15.0".
    QCOMPARE(QCoreApplication::applicationVersion(), QString("2.15.0"));
    // The font is set for the application as a whole and in pixels, so pixelSize() gives a number.
    // A font set in points would give -1 here.
    const QFont font = QGuiApplication::font();
    QCOMPARE(font.family(), QString("DejaVu Sans"));
    QCOMPARE(font.pixelSize(), 18);
    QVERIFY(!font.italic());
    QCOMPARE(Tavrin::Logging::CLogger::logLevel(), Tavrin::Logging::CLogger::Info);
    QVERIFY(!QLoggingCategory("qt.qml.connections").isWarningEnabled());
    // Surfaces take the default format when they are created, so it has to be set before the first
    // window. Windows that already exist do not follow a later change.
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    QCOMPARE(format.swapBehavior(), QSurfaceFormat::SingleBuffer);
    QCOMPARE(format.swapInterval(), 1);
    QCOMPARE(format.samples(), 0);
}

// What the project files written on the unit give as the program that made them.
void TestStartup::databaseKnowsTheProgram()
{
    // The project database keeps its own copy of the program's name and version. The version is
    // compared with the application's, so the two cannot drift apart when the version file of the
    // fixture changes.
    QCOMPARE(Tavrin::Database::CDatabaseLibrary::hostApplicationName(), QString("Corvane II"));
    QCOMPARE(Tavrin::Database::CDatabaseLibrary::hostApplicationVersion(),
             QCoreApplication::applicationVersion());
}

QObject *TestStartup::create(const QByteArray &qml, QString *errors)
{
    QQmlComponent component(m_application.engine());
    // The made-up address puts the text in the program's QML folder, so relative imports and file
    // names in it resolve as they do for the program's own files.
    component.setData(qml, QUrl(QStringLiteral("qrc:///qml/test.qml")));
    // The object is created in the engine's root context, so it sees the context properties but
    // not the ids of the main window; mainWindowValue() is for those. It stays alive when the
    // component goes out of scope at the end of this function.
    QObject *object = component.create();
    // Copied before the component is destroyed, as the messages belong to it. After a success the
    // text is empty.
    if (errors)
        *errors = component.errorString();
    return object;
}

void TestStartup::keyboardStyle_data()
{
    // The sizes are those the image files state for themselves. They fix the proportions of each
    // drawing, so a picture exchanged for another is noticed even when its name is unchanged.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QSize>("size");
    QTest::newRow("backspace") << "backspace.svg" << QSize(159, 88);
    QTest::newRow("check") << "check.svg" << QSize(170, 119);
    QTest::newRow("enter") << "enter.svg" << QSize(211, 80);
    QTest::newRow("globe") << "globe.svg" << QSize(144, 144);
    QTest::newRow("handwriting") << "handwriting.svg" << QSize(156, 104);
    QTest::newRow("hide") << "hidekeyboard.svg" << QSize(144, 127);
    QTest::newRow("search") << "search.svg" << QSize(148, 148);
    QTest::newRow("text mode") << "textmode.svg" << QSize(124, 96);
    QTest::newRow("shift") << "shift-868482.svg" << QSize(144, 134);
    QTest::newRow("shift on") << "shift-80c342.svg" << QSize(144, 134);
    QTest::newRow("caps lock") << "shift-c5d6b6.svg" << QSize(144, 134);
}

void TestStartup::keyboardStyle()
{
    QFETCH(QString, image);
    QFETCH(QSize, size);
    const QString folder = QStringLiteral(":/QtQuick/VirtualKeyboard/content/styles/corvane2/");
    QImageReader reader(folder + QStringLiteral("images/") + image);
    // size() asks for the dimensions stated in the file, and read() below draws the picture. The
    // first shows that the right file is there, the second that it can be decoded.
    QCOMPARE(reader.size(), size);
    QVERIFY(!reader.read().isNull());

    QQmlComponent style(m_application.engine(),
                        QUrl(QStringLiteral("qrc") + folder + QStringLiteral("style.qml")));
    // The style is only compiled here, not instantiated. Errors in its syntax, imports and types
    // show up with the component's messages; how the keys look is left to the tests that open the
    // keyboard.
    QVERIFY2(style.isReady(), qPrintable(style.errorString()));
    // The main window's keyboard chose it by name.
    QObject *settings =
            create("import QtQuick 2.15\nimport QtQuick.VirtualKeyboard.Settings 2.1\n"
                   "QtObject { property string style: VirtualKeyboardSettings.styleName }");
    QVERIFY(settings);
    // The style name is a setting of the virtual keyboard as a whole, so an object made here reads
    // what the main window has chosen. This holds once the main window has been loaded.
    QCOMPARE(settings->property("style").toString(), QStringLiteral("corvane2"));
    delete settings;
}

// The visible items of the window named so, in the order of the item tree.
static void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    // isVisible() is also false when an ancestor is hidden, so keys of a layout that is not shown
    // are left out even if they would be visible by themselves.
    if (item->objectName() == name && item->isVisible())
        found.append(item);
    // Parents come before their children and siblings in their order. Matches are appended and the
    // list is never emptied here, so a caller that tries again has to clear it first or it would
    // count earlier matches as well.
    for (QQuickItem *child : item->childItems())
        collectItems(child, name, found);
}

void TestStartup::keyboardDrawnInItsStyle_data()
{
    QTest::addColumn<int>("hints");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("arrow");
    // The hints steer the state of the shift key. With automatic capitals switched off an empty
    // field starts in lower case; without hints the start of a text switches shift on; and the
    // hint for capitals only gives caps lock.
    QTest::newRow("lower case") << int(Qt::ImhNoAutoUppercase) << "backgroundClearGrey"
                                << "shift-868482.svg";
    // Shift alone keeps the grey key and turns the arrow green.
    QTest::newRow("shift") << int(Qt::ImhNone) << "backgroundClearGrey"
                           << "shift-80c342.svg";
    QTest::newRow("caps lock") << int(Qt::ImhUppercaseOnly) << "green"
                               << "shift-c5d6b6.svg";
}

// The keyboard that opens over a text field of the program is drawn in the program's style: its
// shift key follows shift and caps lock.
void TestStartup::keyboardDrawnInItsStyle()
{
    QFETCH(int, hints);
    QFETCH(QString, background);
    QFETCH(QString, arrow);
    QQuickWindow *window = m_application.mainWindow();
    QVERIFY(window);
    auto *field = qobject_cast<QQuickItem *>(
            create("import QtQuick 2.15\nTextInput { width: 400; height: 60 }"));
    QVERIFY(field);
    // This gives the field a place in the window but no owner: the visual parent does not delete
    // it. The test deletes it itself at the end.
    field->setParentItem(window->contentItem());
    // Set before the field gets the focus, so that the keyboard finds the hints when it takes up
    // the field and opens in the state the row wants.
    field->setProperty("inputMethodHints", hints);
    window->requestActivate();
    field->forceActiveFocus();
    QVERIFY(field->hasActiveFocus());
    QGuiApplication::inputMethod()->show();
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);

    // The expected colour is read from the program's design by its name. A changed palette
    // therefore needs no change here; what is tested is that the key uses the right entry of it.
    const QColor expected =
            mainWindowValue(QStringLiteral("design.colors.") + background).value<QColor>();
    QList<QQuickItem *> keys;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The items are collected again at each try, because the keyboard may still be
                // building its keys, and the pointers of an earlier try may be out of date.
                // Clearing comes first since collectItems() only appends.
                keys.clear();
                collectItems(window->contentItem(), QStringLiteral("shiftKeyBackground"), keys);
                return !keys.isEmpty()
                       && keys.first()->property("color").value<QColor>() == expected;
            }(),
            10000);
    QList<QQuickItem *> icons;
    collectItems(window->contentItem(), QStringLiteral("shiftKeyIcon"), icons);
    QVERIFY(!icons.isEmpty());
    QVERIFY2(icons.first()->property("source").toUrl().toString().endsWith(arrow),
             qPrintable(icons.first()->property("source").toUrl().toString()));
    // One picture is enough for looking at the style by eye; it is taken in the caps lock row,
    // where both the key and its arrow are coloured, and goes into the working directory.
    if (hints == int(Qt::ImhUppercaseOnly))
        QVERIFY(window->grabWindow().save(
                QDir::current().filePath(QStringLiteral("keyboard.png"))));

    // The next test starts with a closed keyboard: it is hidden, the field that holds the focus is
    // deleted, and the wait lets the closing finish. Otherwise that test could find the keyboard
    // still open for this field.
    QGuiApplication::inputMethod()->hide();
    delete field;
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);
}

void TestStartup::enterKeyByAction_data()
{
    // An empty icon name marks the row in which the key shows the text instead. The "next" row has
    // both an action and a label, and there the icon wins.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    QTest::newRow("done") << "Done"
                          << ""
                          << "check.svg";
    QTest::newRow("next") << "Next"
                          << "Later"
                          << "check.svg";
    QTest::newRow("search") << "Search"
                            << ""
                            << "search.svg";
    QTest::newRow("none") << "None"
                          << ""
                          << "enter.svg";
    // A key without an action but with a text shows the text instead of an icon.
    QTest::newRow("none with text") << "None"
                                    << "Later"
                                    << "";
}

// The enter key shows the icon of the field's action, or the field's own text in green capitals.
void TestStartup::enterKeyByAction()
{
    QFETCH(QString, action);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    QQuickWindow *window = m_application.mainWindow();
    QVERIFY(window);
    QString errors;
    // The action and the label are attached properties of the text field. They are filled in by
    // one call of arg(), so a "%" sequence in the action could not be taken for the place of the
    // label.
    auto *field = qobject_cast<QQuickItem *>(
            create(QStringLiteral("import QtQuick 2.15\nimport QtQuick.VirtualKeyboard 2.1\n"
                                  "TextInput { width: 400; height: 60; "
                                  "EnterKeyAction.actionId: EnterKeyAction.%1; "
                                  "EnterKeyAction.label: \"%2\" }")
                           .arg(action, label)
                           .toUtf8(),
                   &errors));
    QVERIFY2(field, qPrintable(errors));
    field->setParentItem(window->contentItem());
    window->requestActivate();
    field->forceActiveFocus();
    QGuiApplication::inputMethod()->show();
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);
    QList<QQuickItem *> icons;
    QList<QQuickItem *> texts;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Both lists are looked at in each try, because the enter key may still show the
                // previous field's content. An icon must be there without a text, or a text
                // without an icon; either one alone would also accept a key that shows both.
                icons.clear();
                texts.clear();
                collectItems(window->contentItem(), QStringLiteral("enterKeyIcon"), icons);
                collectItems(window->contentItem(), QStringLiteral("enterKeyText"), texts);
                if (icon.isEmpty())
                    return icons.isEmpty() && texts.size() == 1;
                return texts.isEmpty() && icons.size() == 1
                       && icons.first()->property("source").toUrl().toString().endsWith(icon);
            }(),
            10000);
    if (icon.isEmpty()) {
        QQuickItem *text = texts.first();
        // The property keeps the label as it was given, "Later", and the capitals come from the
        // font alone. That is why the text and the capitalization are checked separately.
        QCOMPARE(text->property("text").toString(), label);
        QCOMPARE(text->property("font").value<QFont>().capitalization(), QFont::AllUppercase);
        QCOMPARE(text->property("color").value<QColor>(),
                 mainWindowValue(QStringLiteral("design.colors.green")).value<QColor>());
    }
    QGuiApplication::inputMethod()->hide();
    delete field;
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);
}

// A pressed character key dims its texts, the small one with the large one.
void TestStartup::pressedCharacterKeyDims()
{
    QQuickWindow *window = m_application.mainWindow();
    QVERIFY(window);
    auto *field = qobject_cast<QQuickItem *>(
            create("import QtQuick 2.15\nTextInput { width: 400; height: 60 }"));
    QVERIFY(field);
    field->setParentItem(window->contentItem());
    window->requestActivate();
    field->forceActiveFocus();
    QGuiApplication::inputMethod()->show();
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);
    QList<QQuickItem *> texts;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                texts.clear();
                collectItems(window->contentItem(), QStringLiteral("keyText"), texts);
                return !texts.isEmpty();
            }(),
            10000);
    // The first character key, once the panel has come to rest.
    QQuickItem *text = texts.first();
    // The text lies directly in the item that forms the key's background, and the small text is a
    // sibling in the same item. The background is also what is pressed, at its centre.
    QQuickItem *background = text->parentItem();
    QQuickItem *small = nullptr;
    // The children are searched by name without regard to visibility, so the small text is found
    // even on a key that does not show it at the moment.
    for (QQuickItem *child : background->childItems())
        if (child->objectName() == QLatin1String("keySmallText"))
            small = child;
    QVERIFY(small);
    const QPointF centre =
            background->mapToScene(QPointF(background->width() / 2, background->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(
            background->mapToScene(QPointF(background->width() / 2, background->height() / 2)),
            centre, 10000);
    // Scene coordinates are those of the window, so the mapped centre can be given to the mouse
    // event as it is, rounded to whole pixels. No release follows yet, as the dimming is to be
    // seen while the key is held.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // The large text is polled until it reaches its value. The small text and the background are
    // then read once, so they must have changed together with it.
    QTRY_COMPARE_WITH_TIMEOUT(text->opacity(), 0.5, 10000);
    QCOMPARE(small->opacity(), 0.5);
    QCOMPARE(background->opacity(), 0.75);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Waits for the large text to be restored after the release; as with the press, the small one
    // has to follow at the same moment.
    QTRY_COMPARE_WITH_TIMEOUT(text->opacity(), 1.0, 10000);
    QCOMPARE(small->opacity(), 1.0);

    QGuiApplication::inputMethod()->hide();
    delete field;
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindowValue(QStringLiteral("virtualKeyboard.isOpen")).toBool(),
                             10000);
}

void TestStartup::screensUnderXvfb_data()
{
    // The share of the content area in the colour that marks each screen.
    QTest::addColumn<QString>("key");
    // The picture of each screen is saved under this name in the working directory once its colour
    // has been found. Several screens share white, so the colour shows that the screen fills its
    // area, not which one it is.
    QTest::addColumn<QString>("shot");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("legal") << "Impressum::VelkImpressumScreen"
                           << "legal.png" << QColor("#666666");
    QTest::newRow("advanced settings") << "Settings::SettingsPlusScreen"
                                       << "settingsplus.png" << QColor("#ffffff");
    QTest::newRow("language") << "Settings::LanguageSettingsScreen"
                              << "language.png" << QColor("#ffffff");
    QTest::newRow("first start") << "Settings::FirstStartupSettingsScreen"
                                 << "firststart.png" << QColor("#ffffff");
    QTest::newRow("naming") << "Autonaming::AutonamingScreen"
                            << "autonaming.png" << QColor("#ffffff");
    QTest::newRow("key format") << "Autonaming::EditKeyFormatScreen"
                                << "keyformat.png" << QColor("#ffffff");
}

void TestStartup::screensUnderXvfb()
{
    QFETCH(QString, key);
    QFETCH(QString, shot);
    QFETCH(QColor, colour);
    QQuickWindow *window = m_application.mainWindow();
    QVERIFY(window);
    QObject *root = m_application.engine()->rootObjects().value(0);
    QVERIFY(root);
    QQmlContext *context = m_application.engine()->contextForObject(root);
    // The expression runs in the context of the window's root object, since screenManager is an id
    // or property known there and not in the engine's root context.
    QQmlExpression show(context, root,
                        QStringLiteral("screenManager.show(\"%1\", {}) !== null").arg(key));
    QVERIFY2(show.evaluate().toBool(), qPrintable(show.error().toString()));
    QQmlExpression current(context, root, QStringLiteral("screenManager.currentItemName()"));
    // The expression object is kept and evaluated anew at each try. This check settles which
    // screen is open, before its picture is judged.
    QTRY_COMPARE_WITH_TIMEOUT(current.evaluate().toString(), key, 10000);

    QImage image;
    // The first frames may still show the screen below.
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                image = window->grabWindow();
                // A grab that is not the window's full size, such as a null picture, is treated as
                // not ready and tried again. The probe positions below hold only for this size.
                if (image.size() != QSize(1280, 800))
                    return false;
                int hits = 0;
                int probes = 0;
                // The grid covers the content area and leaves out the edges. It has 55 rows (150
                // to 690) and 88 columns (200 to 1070), which makes 4840 probes, spaced 10 pixels
                // apart to keep each try short.
                for (int y = 150; y < 700; y += 10) {
                    for (int x = 200; x < 1080; x += 10) {
                        ++probes;
                        // rgb() leaves the transparency out of the comparison, but the colour
                        // itself has to match exactly; a shade next to it does not count.
                        if (image.pixelColor(x, y).rgb() == colour.rgb())
                            ++hits;
                    }
                }
                // More than a quarter of the probes must have the colour, so at least 1211 of
                // 4840. Texts and controls may cover the rest. The product keeps the comparison in
                // whole numbers.
                return hits * 4 > probes;
            }(),
            10000);
    QVERIFY(image.save(QDir::current().filePath(shot)));

    QQmlExpression close(context, root, QStringLiteral("screenManager.close()"));
    close.evaluate();
    // Waits until the screen is gone, so that the next row opens its own screen from the same
    // starting point.
    QTRY_VERIFY_WITH_TIMEOUT(current.evaluate().toString() != key, 10000);
}

// Every key of the registry names a file of the program that compiles; a screen compiled in under
// another name is unreachable.
void TestStartup::registryKeysResolve()
{
    QFile registry(QStringLiteral(":/qml/screenresources/Resources.js"));
    QVERIFY(registry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(registry.readAll());
    // Files by their bare name, with several paths for a name that occurs in more than one folder.
    // It serves only to tell in a fault message where a file with the right name was built in.
    QMultiHash<QString, QString> builtByName;
    QDirIterator it(QStringLiteral(":/qml"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        builtByName.insert(it.fileName(), it.filePath());
    }
    const QRegularExpression entry(QStringLiteral("\"([^\"]+)\":\\s*\"(qrc://(/qml/[^\"]+))\""));
    QStringList keys;
    // Faults are gathered and reported together at the end, so a single run names every bad entry
    // instead of stopping at the first.
    QStringList faults;
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString key = m.captured(1);
        keys.append(key);
        // QFile reaches compiled-in files with a leading colon, whereas the QML engine needs the
        // qrc address; hence the two forms taken from one entry.
        const QString path = QStringLiteral(":") + m.captured(3);
        if (!QFile::exists(path)) {
            const QStringList elsewhere = builtByName.values(QFileInfo(path).fileName());
            faults.append(key + QStringLiteral(" names ") + path + QStringLiteral(", built as ")
                          + elsewhere.join(QStringLiteral(", ")));
            // Compiling a file that does not exist would only add a second fault for the same key.
            continue;
        }
        // The file is compiled but not instantiated, so missing types and syntax errors are found,
        // while errors that arise when a screen is created are not. registryScreenOpens() opens
        // some of the screens for that.
        QQmlComponent component(m_application.engine(), QUrl(m.captured(2)));
        QTRY_VERIFY_WITH_TIMEOUT(!component.isLoading(), 10000);
        if (!component.isReady())
            faults.append(key + QStringLiteral(": ") + component.errorString());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // These two keys prove that the expression matched the registry at all. If its layout changed
    // so that nothing matched, the list of faults would be empty as well and the check above would
    // pass.
    QVERIFY(keys.contains(QStringLiteral("Input::GpsAddressInputScreen")));
    QVERIFY(keys.contains(QStringLiteral("CameraSettings::CameraSettingsProfilesScreen")));
    // A key that is written twice would go unnoticed in JavaScript, where the later entry of an
    // object replaces the earlier one. Putting the keys into a set removes duplicates, so the
    // sizes differ if there is one.
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
}

void TestStartup::registryScreenOpens_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("camera profiles")
            << QStringLiteral("CameraSettings::CameraSettingsProfilesScreen");
    // Each row opens its screen with an empty set of parameters, so a screen listed here has to
    // come up without any given by a caller.
    QTest::newRow("contact management")
            << QStringLiteral("ContactManagement::ContactManagementScreen");
    // The 3D tools open in the program before it has its 3D window: empty, but without errors.
    for (const char *key : {"View3d::PlanSettingsScreen", "View3d::GenericPlanSettingsScreen",
                            "View3d::NodeSelectionScreen", "View3d::NodeTriangulationScreen",
                            "View3d::NodeCoordinatesScreen", "View3d::StartPipeRotationScreen"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// A screen opened by key through the program's screen manager is a screen of the shell: it
// becomes the current one, is shown and closes again.
void TestStartup::registryScreenOpens()
{
    QFETCH(QString, key);
    QVERIFY(mainWindowValue(QStringLiteral("screenManager.show(\"%1\", {}) !== null").arg(key))
                    .toBool());
    // The expression is kept as text and evaluated again at each use, so it gives the name of the
    // screen that is current at that moment.
    const QString current = QStringLiteral("screenManager.currentItemName()");
    // The name of the current item is the proof that the screen opened; the value returned by
    // show() alone would not be. It is polled because the screen may become current only after the
    // call has returned.
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), key, 10000);
    QVERIFY(mainWindowValue(QStringLiteral("screenManager._stackView.currentItem.visible"))
                    .toBool());
    // The item on top of the stack also has to carry the key it was opened by, which ties the name
    // given by the manager to the item that is really shown.
    QCOMPARE(
            mainWindowValue(QStringLiteral("screenManager._stackView.currentItem._key")).toString(),
            key);
    mainWindowValue(QStringLiteral("screenManager.close()"));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowValue(current).toString() != key, 10000);
}

void TestStartup::screenNotBuiltIsTold_data()
{
    // These keys are absent from the registry on purpose. A screen that is added to the program
    // later has to leave this list and may join the rows of registryScreenOpens().
    QTest::addColumn<QString>("key");
    // Screens no description tells of: the registry leaves them out.
    for (const char *key :
         {"View3d::PlanLoadingScreen", "ContactManagement::CreateMetaObjectScreen",
          "ContactManagement::EditMetaObjectScreen", "Reports::ReportExportScreen",
          "View3d::BuildingTool"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// A key whose screen is not part of the program opens nothing, and the operator is told so: the
// message box names the key, and closing it leaves the screen that was shown.
void TestStartup::screenNotBuiltIsTold()
{
    QFETCH(QString, key);
    const QString current = QStringLiteral("screenManager.currentItemName()");
    // Taken before the failed call, since the message box becomes the current item and hides which
    // screen was there.
    const QString before = mainWindowValue(current).toString();
    // For a key it does not know, show() returns undefined rather than null, and the strict
    // comparison tells the two apart.
    QVERIFY(mainWindowValue(QStringLiteral("screenManager.show(\"%1\", {}) === undefined").arg(key))
                    .toBool());
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), QStringLiteral("MessageBox"),
                              10000);
    QVERIFY(mainWindowValue(QStringLiteral("screenManager._stackView.currentItem.messageText"))
                    .toString()
                    .contains(key));
    // The box is closed through its own function, with the answer the operator's button would
    // give. The wait below checks that this uncovers the earlier screen and opens nothing further.
    mainWindowValue(QStringLiteral("screenManager._stackView.currentItem.closeWith(\"accepted\")"));
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), before, 10000);
}

// "merivane" is the QML bridge's context object, with the application state of the bridge.
void TestStartup::bridgeContextObject()
{
    Tavrin::QmlWrapper::MerivaneQmlNamespace *context =
            Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace();
    // The bridge creates its namespace when it is initialized. Checked first because the state
    // data is fetched through this pointer below.
    QVERIFY(context);
    QVariant read = mainWindowValue(QStringLiteral("merivane"));
    QCOMPARE(read.value<QObject *>(), static_cast<QObject *>(context));
    QCOMPARE(mainWindowValue(QStringLiteral("merivane.appStateData")).value<QObject *>(),
             static_cast<QObject *>(context->appStateData()));
    // No project is open when the program starts, and none of the tests before this one opens any.
    // languageAndLocaleSettingsInForce() relies on the same state.
    QCOMPARE(mainWindowValue(QStringLiteral("merivane.appStateData.activeProject.valid")),
             QVariant(false));
}

void TestStartup::inputScreensOpen_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key :
         {"Input::ValueInputScreen", "Input::MemoInputScreen", "Input::TimeScreen",
          "Input::ListInputScreen", "Input::EmailInputScreen", "Input::GpsPositionInputScreen",
          "Input::GpsAddressInputScreen", "Input::AutoCompleteScreen",
          "ProjectManagementBase::GlenmarProjectRenameScreen"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// The input screens stand on the program's own controls: each one opens and closes again.
void TestStartup::inputScreensOpen()
{
    QFETCH(QString, key);
    QVERIFY(mainWindowValue(QStringLiteral("screenManager.show(\"%1\", {}) !== null").arg(key))
                    .toBool());
    const QString current = QStringLiteral("screenManager.currentItemName()");
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), key, 10000);
    // Each of these screens has to offer an OK button by this property name. Where it is missing,
    // reading its visibility raises an error and the value counts as false.
    QVERIFY(mainWindowValue(QStringLiteral("screenManager._stackView.currentItem.okButton.visible"))
                    .toBool());
    mainWindowValue(QStringLiteral("screenManager.close()"));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindowValue(current).toString() != key, 10000);
}

QVariant TestStartup::mainWindowValue(const QString &expression)
{
    // The leading "::" is needed: inside the class the plain name finds this member, which hides
    // the free function of the same name and takes only one argument.
    return ::mainWindowValue(m_application.engine(), expression);
}

// The overlay screens' colour picker is the shell's, with its colour grid, in the program.
void TestStartup::osdColorPickerIsTheShells()
{
    QQmlComponent component(m_application.engine());
    // The alias lifts the picker out of the wrapping item, because an id inside the text cannot be
    // reached from C++.
    component.setData("import QtQuick 2.15\nimport settings.osd 1.0\n"
                      "Item { property alias picker: picker; OsdColorPicker { id: picker } }\n",
                      QUrl(QStringLiteral("qrc:///qml/osdpickertest.qml")));
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    auto *picker = item->property("picker").value<QObject *>();
    QVERIFY(picker);
    // The cell size and the grid found by name mark the shell's picker; another type registered
    // under the same name in this module would lack them.
    QCOMPARE(picker->property("cellSize").toInt(), 44);
    QVERIFY(picker->findChild<QObject *>(QStringLiteral("colorGrid")));
    // Functions written in QML take their arguments as variants, so both have to be passed as
    // QVariant for the call to be found. The second one is left empty.
    QVERIFY(QMetaObject::invokeMethod(picker, "open", Q_ARG(QVariant, QColor(Qt::red)),
                                      Q_ARG(QVariant, QVariant())));
    QVERIFY(picker->property("visible").toBool());
}

// The overlay set-up at start gives the overlay screens the program's overlay: the shipped
// default profile loaded (no default named in the settings: the push camera system's), its
// elements in the list model.
void TestStartup::overlayLoadedAtStart()
{
    QCOMPARE(mainWindowValue(QStringLiteral("VideoOverlayProfiles.currentProfile.caption")),
             QVariant(QStringLiteral("Velk push camera system - default")));
    // The exact number of elements is left open, since it belongs to the shipped profile. What
    // matters is that the model is filled at all.
    QVERIFY(mainWindowValue(QStringLiteral("VideoOverlayElementListModel.rowCount()")).toInt() > 0);
    // Other tests depend on this element: leavingOverlaySettings() changes its column and
    // remoteFreeTextReachesLoadedProfile() writes into it.
    QVERIFY(mainWindowValue(QStringLiteral("VideoOverlayElementListModel.freeText !== null"))
                    .toBool());
    QVERIFY(mainWindowValue(QStringLiteral("CameraProfiles !== undefined")).toBool());
}

// The status bar shows the program's network status: off the unit a wired connection, so the
// cable icon instead of the Wi-Fi icon, and the Wi-Fi level 3 in the Wi-Fi icon.
void TestStartup::statusBarShowsTheNetworkStatus()
{
    QVERIFY(mainWindowValue(QStringLiteral("statusBar.networkIcon.visible")).toBool());
    QVERIFY(!mainWindowValue(QStringLiteral("statusBar.wifiIcon.visible")).toBool());
    // The level is followed along its whole way: the value in the status bar, the one in the
    // design data, and the picture whose name is formed with it.
    QCOMPARE(mainWindowValue(QStringLiteral("statusBar.wifiLevel")).toInt(), 3);
    QCOMPARE(mainWindowValue(QStringLiteral("design.misc.statusBar.wifi.level")).toInt(), 3);
    // The icon is an address object in QML; String() turns it into text so that it can be compared
    // as such.
    QCOMPARE(mainWindowValue(QStringLiteral("String(design.misc.statusBar.wifi.icon)")).toString(),
             QStringLiteral("qrc:///statusbar/wifi_3.png"));
}

// The camera profile named in the camera settings file (written below, before the start-up) is
// the current one once the program runs, not the default profile.
void TestStartup::selectedCameraProfileIsCurrentAtStart()
{
    // The profile's file leaves its name attribute empty, so the caption has to match the name of
    // the file, StartDay.xml, without its ending.
    QCOMPARE(mainWindowValue(QStringLiteral("CameraProfiles.currentCameraProfile.caption")),
             QVariant(QStringLiteral("StartDay")));
}

// The overlay's analog video switch is sent to the control panel on the bus, both ways.
void TestStartup::analogVideoReachesControlPanel()
{
    Velk::Library::IVelkControlPanel *panel = Velk::Library::CVelkLibrary::getControlPanel();
    QVERIFY(panel);
    Tavrin::VideoOverlay::CVideoOverlayManager &manager = m_application.overlayManager();
    const bool before = manager.analogVideo();
    // The two sides agree from the start, so the value has already been handed to the panel once
    // and the changes below begin from a known state.
    QCOMPARE(panel->getAnalogVideoOutBypassCPU(), before);
    manager.setAnalogVideo(!before);
    // The new value reaches the panel only while events are processed, so it is polled. Switching
    // back afterwards tests the other direction and also leaves the overlay as it was for the
    // later tests.
    QTRY_COMPARE(panel->getAnalogVideoOutBypassCPU(), !before);
    manager.setAnalogVideo(before);
    QTRY_COMPARE(panel->getAnalogVideoOutBypassCPU(), before);
}

void TestStartup::leavingOverlaySettings_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("answer");
    // The free text's column after leaving: 0 is the profile's own value, 7 the changed one. The
    // row that keeps the change has to come last, because it leaves the copy on disk and column 7
    // in force, while the rows before it expect neither.
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("copySaved");
    QTest::newRow("unchanged: no question") << false << QString() << 0 << false;
    QTest::newRow("changes dropped") << true << "rejected" << 0 << false;
    // The default profile is read-only: the changes go into a copy of it.
    QTest::newRow("changes kept") << true << "accepted" << 7 << true;
}

// What the overlay screens do when the operator leaves them: the profile saver first, then the
// navigation; with changes, the program's message box asks first.
void TestStartup::leavingOverlaySettings()
{
    QFETCH(bool, change);
    QFETCH(QString, answer);
    QFETCH(int, column);
    QFETCH(bool, copySaved);
    const QString current = QStringLiteral("screenManager.currentItemName()");
    // The copy is looked for below the fixture's root, in the folder of the operator's overlay
    // profiles, under the name of the default profile with "(copy)" added.
    const QString copy =
            QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"))
            + QStringLiteral("/media/userdata/osd/Velk push camera system - default(copy).xml");
    const QString before = mainWindowValue(current).toString();
    // The saver's objectName serves as a marker for the navigation, as it can be written from QML
    // and has no other effect here. It is cleared first because the saver lives on between the
    // rows and would still say "left".
    mainWindowValue(QStringLiteral("OsdProfileSaver.objectName = \"\""));
    if (change)
        mainWindowValue(QStringLiteral("VideoOverlayElementListModel.freeText.column = 7"));
    // Confirms the starting point: the first row must have nothing to save, the others something.
    // It also shows that setting a column is enough to count as a change.
    QCOMPARE(mainWindowValue(QStringLiteral("VideoOverlayProfiles.isCurrentProfileChanged()"))
                     .toBool(),
             change);

    // The function handed over stands for the navigation. It writes the marker, so the test can
    // see both whether it ran and that it did not run too early.
    mainWindowValue(QStringLiteral(
            "OsdProfileSaver.saveOnLeave(function() { OsdProfileSaver.objectName = \"left\" })"));
    if (change) {
        QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), QStringLiteral("MessageBox"),
                                  10000);
        QVERIFY(mainWindowValue(QStringLiteral("OsdProfileSaver.asking")).toBool());
        // While the question is open the navigation has to wait, so the marker must still be
        // empty.
        QCOMPARE(mainWindowValue(QStringLiteral("OsdProfileSaver.objectName")).toString(),
                 QString());
        mainWindowValue(QStringLiteral("screenManager._stackView.currentItem.closeWith(\"%1\")")
                                .arg(answer));
        QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(current).toString(), before, 10000);
    }
    // The navigation follows in every row: at once when nothing was changed, and after either
    // answer when something was. It is polled as it may come only after the box has closed.
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowValue(QStringLiteral("OsdProfileSaver.objectName")),
                              QVariant(QStringLiteral("left")), 10000);
    QVERIFY(!mainWindowValue(QStringLiteral("OsdProfileSaver.asking")).toBool());
    QCOMPARE(
            mainWindowValue(QStringLiteral("VideoOverlayElementListModel.freeText.column")).toInt(),
            column);
    // After both answers nothing may be left to save: dropping the changes restores the profile,
    // keeping them stores them in the copy.
    QVERIFY(!mainWindowValue(QStringLiteral("VideoOverlayProfiles.isCurrentProfileChanged()"))
                     .toBool());
    QCOMPARE(QFile::exists(copy), copySaved);
}

void TestStartup::deviceContextObjects_data()
{
    using namespace Tavrin::View3d;
    QTest::addColumn<QString>("name");
    // The expected objects are taken from their own accessors in C++ and not from the engine, so
    // the comparison also detects a name that is bound to a second instance.
    QTest::addColumn<QObject *>("expected");
    QTest::newRow("Velk") << "Velk" << static_cast<QObject *>(m_application.velkNamespace());
    QTest::newRow("OsSettings") << "OsSettings"
                                << static_cast<QObject *>(Tavrin::OsSettings::instance());
    QTest::newRow("NetworkController")
            << "NetworkController"
            << static_cast<QObject *>(Tavrin::Network::NetworkManager::instance());
    QTest::newRow("Ombrix") << "Ombrix"
                            << static_cast<QObject *>(
                                       Velk::Library::CVelkLibrary::getSnapshotProvider());
    QTest::newRow("GlobalNav") << "GlobalNav" << static_cast<QObject *>(GlobalNav::instance());
    QTest::newRow("FloorNav") << "FloorNav" << static_cast<QObject *>(FloorNav::instance());
    QTest::newRow("Utils3D") << "Utils3D" << static_cast<QObject *>(Utils3d::instance());
    QTest::newRow("ProjectTypeGlobal")
            << "ProjectTypeGlobal" << static_cast<QObject *>(Tavrin::ProjectTypeGlobal::instance());
}

// The objects QML reaches by name, set before the windows loaded: the main window reads them.
void TestStartup::deviceContextObjects()
{
    QFETCH(QString, name);
    QFETCH(QObject *, expected);
    // Without this, an object missing in C++ and a name that is null in QML would be equal and
    // pass.
    QVERIFY(expected);
    QCOMPARE(mainWindowValue(name).value<QObject *>(), expected);
}

// The settings store follows the bridge's last project path.
void TestStartup::activeProjectPathReachesSettings()
{
    Tavrin::QmlWrapper::CApplicationStateData *state =
            Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    const QString path = QStringLiteral("/media/sdcard/projects/wired.mer");
    // The signal is emitted by the test itself, so only the connection is exercised and no project
    // has to be opened. The path need not exist, as it is merely stored.
    emit state->lastProjectPathChanged(path);
    // Read directly after the signal, with no events processed in between: the setting has to be
    // written by the time the emission returns.
    QCOMPARE(CApplicationSettings::instance()->getCurrentProjectPath(), path);
}

// The stored language gives the texts and the stored locale the formatting from the start; a
// change of either setting reaches them at once.
void TestStartup::languageAndLocaleSettingsInForce()
{
    using Tavrin::Shared::GlobalLocaleData;
    using Tavrin::Translation::CTranslator;
    CApplicationSettings *settings = CApplicationSettings::instance();
    CTranslator *translator = CTranslator::instance();
    const QString language = settings->languageCode();
    const QString localeCode = settings->localeCode();
    // Without a project the unit's own locale is the one in force.
    QVERIFY(!Tavrin::Shared::CProjectLocaleData::instance()->localeValid());
    // The code is formed from the stored language by the same function the translator uses, so a
    // difference in spelling, as between a language and a language with its country, does not
    // matter.
    QCOMPARE(translator->currentLocaleCode(), CTranslator::codeForLocale(QLocale(language)));
    QCOMPARE(GlobalLocaleData::instance()->locale().name(), QLocale(localeCode).name());

    // Picks a value that differs from the stored one whatever that is. Setting the same value
    // again might count as no change and would prove nothing.
    const QString otherLanguage =
            language == QLatin1String("fr_FR") ? QStringLiteral("it_IT") : QStringLiteral("fr_FR");
    const QString otherLocale = localeCode == QLatin1String("en_US") ? QStringLiteral("de_DE")
                                                                     : QStringLiteral("en_US");
    settings->setLanguageCode(otherLanguage);
    settings->setLocaleCode(otherLocale);
    // The results are first put aside and the old settings restored, and only then compared. A
    // failing QCOMPARE leaves the function at once, and all later tests would run in the wrong
    // language and number format.
    const QString languageCodeAfter = translator->currentLocaleCode();
    const QString namesLocaleAfter = translator->locale().name();
    const QString formatLocaleAfter = GlobalLocaleData::instance()->locale().name();
    settings->setLanguageCode(language);
    settings->setLocaleCode(localeCode);

    QCOMPARE(languageCodeAfter, CTranslator::codeForLocale(QLocale(otherLanguage)));
    QCOMPARE(namesLocaleAfter, QLocale(otherLanguage).name());
    QCOMPARE(formatLocaleAfter, QLocale(otherLocale).name());
    // Going back has to reach the translator and the formatting just as the change did.
    QCOMPARE(translator->currentLocaleCode(), CTranslator::codeForLocale(QLocale(language)));
    QCOMPARE(GlobalLocaleData::instance()->locale().name(), QLocale(localeCode).name());
}

void TestStartup::sectionCounterReachesView3dAndInclinationWriter_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("metres");
    // The expected value is what the writer gets in the display unit, in single precision: 3.048 m
    // times 3.2808 is 9.9998784, hence 9.99988 and not a round 10 feet. In metres the value passes
    // unchanged.
    QTest::addColumn<float>("localized");
    QTest::newRow("metres") << int(Tavrin::Base::Meter) << 12.5 << 12.5f;
    // The unit's factor is 3.2808 feet to the metre.
    QTest::newRow("feet") << int(Tavrin::Base::Feet) << 3.048 << 9.99988f;
}

// A section distance reaches the 3D view at once and the inclination writer later (queued) in
// the display unit.
void TestStartup::sectionCounterReachesView3dAndInclinationWriter()
{
    QFETCH(int, unit);
    QFETCH(double, metres);
    QFETCH(float, localized);
    Tavrin::Shared::CProjectLocaleData *projectLocale =
            Tavrin::Shared::CProjectLocaleData::instance();
    // The unit belongs to the project's locale data, which the whole program shares, so it is kept
    // here and put back at the end.
    const Tavrin::Base::DistanceUnit before = projectLocale->distanceUnitType();
    projectLocale->setUnitType(Tavrin::Base::DistanceUnit(unit));
    Tavrin::AppLogic::CDistanceCounter *section = m_application.sectionDistanceCounter();
    Tavrin::AppLogic::InclinationWriter *writer = m_application.inclinationWriter();
    // Starts both rows from a known distance. The wait lets a value still under way from an
    // earlier change arrive now; otherwise it could be mistaken for the new one.
    section->setDistanceValue(0.0);
    QTRY_COMPARE(writer->currentDistance(), 0.0f);
    section->setDistanceValue(metres);
    QCOMPARE(Tavrin::View3d::SystemControlProxy::instance()->sectionDistanceCounter(),
             float(metres));
    // No events have been handled since the distance was set, so the writer must still hold the
    // old value. This proves that the connection is queued, while the 3D view above had the value
    // immediately.
    QCOMPARE(writer->currentDistance(), 0.0f);
    QTRY_COMPARE(writer->currentDistance(), localized);
    projectLocale->setUnitType(before);
}

// The crawler's pitch, announced from another thread, reaches the inclination writer later on
// the GUI thread with the crawler's current value.
void TestStartup::crawlerPitchReachesInclinationWriterQueued()
{
    Velk::Library::IVelkCrawler *crawler = m_application.velkNamespace()->crawler();
    QVERIFY(crawler);
    Tavrin::AppLogic::InclinationWriter *writer = m_application.inclinationWriter();
    const float pitch = crawler->getCrawlerPitch();
    // The writer keeps the slope in percent: the tangent of the angle, turned from degrees into
    // radians, times 100. A pitch of 45 degrees gives about 100, and a level crawler gives 0.
    const float expected = float(std::tan(double(pitch) * 0.017453292) * 100.0);
    // A value the crawler does not report, so that only its announcement can bring it back.
    writer->onInclinationChanged(pitch + 10.0f);
    QVERIFY(writer->currentInclination() != expected);
    // Emitted from a thread of its own, as device signals may be. The signal carries no value, so
    // the receiver has to ask the crawler for its current pitch when the call is delivered.
    QThread *emitter = QThread::create([crawler] { emit crawler->crawlerPitchChanged(); });
    emitter->start();
    QVERIFY(emitter->wait(10000));
    delete emitter;
    // The emitting thread has ended, so a direct call would have changed the value by now. That it
    // has not shows that the call waits in the GUI thread's queue, to be delivered while the next
    // line polls.
    QVERIFY(writer->currentInclination() != expected);
    QTRY_COMPARE(writer->currentInclination(), expected);
}

void TestStartup::cameraSensorPositionReachesView3d()
{
    QSignalSpy spy(Tavrin::View3d::SystemControlProxy::instance(),
                   &Tavrin::View3d::SystemControlProxy::latestCameraSensorPositionChanged);
    emit m_application.systemControl().latestCameraSensorPositionChanged(
            Tavrin::View3d::Vector3D<double>(1.0, 2.0, 3.0), 4.5f);
    // The spy must have the signal at once, which shows that the position is passed on within the
    // emission and only one time.
    QCOMPARE(spy.size(), 1);
    // Recovers the position from the variant the spy stores. The comparison with the values
    // emitted above shows that none of the coordinates was swapped or dropped.
    const auto position = spy.at(0).at(0).value<Tavrin::View3d::Vector3D<double>>();
    QCOMPARE(position, Tavrin::View3d::Vector3D<double>(1.0, 2.0, 3.0));
    QCOMPARE(spy.at(0).at(1).toFloat(), 4.5f);
}

// The stored format applied at start reached all three; a change follows in each.
void TestStartup::pictureFormatReachesStreamerPlayerAndShooter()
{
    Velk::Library::IVelkSetting *setting = m_application.velkNamespace()->setting();
    QVERIFY(setting);
    Tavrin::Multimedia::ScreenShooter *shooter =
            Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->screenShooter();
    QVERIFY(shooter);
    // The first step may be no change at all if that format is the stored one. The second and
    // third are changes in any case, once in each direction, and the last leaves JPEG in force.
    for (const QString &format : {QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
                                  QStringLiteral("image/jpeg")}) {
        setting->setPictureFormat(format);
        QCOMPARE(m_application.videoStreamerBackend().imageCodec(), format);
        QCOMPARE(m_application.videoPlayerBackend().imageCodec(), format);
        QCOMPARE(shooter->imageCodec(), format);
    }
}

void TestStartup::remainingRecordingTimes_data()
{
    QTest::addColumn<QString>("property");
    // Chooses the getter, the signal and the property together: 0 is the available time, 1 the
    // overall time and 2 the time of the slice. The first of them is unsigned in the recorder, the
    // other two are signed.
    QTest::addColumn<int>("which");
    QTest::newRow("time") << "remainingVideoRecordingTime" << 0;
    QTest::newRow("overall") << "remainingVideoRecordingOverall" << 1;
    QTest::newRow("slice") << "remainingVideoRecordingSlice" << 2;
}

// QML reads the recorder's value copied at start; a change is written in the emitting thread.
void TestStartup::remainingRecordingTimes()
{
    QFETCH(QString, property);
    QFETCH(int, which);
    Velk::Multimedia::VideoRecorderBackend &recorder = m_application.videoRecorderBackend();
    const int atStart = which == 0   ? int(recorder.getSecondsAvailable())
                        : which == 1 ? recorder.getSecondsAvailableOverall()
                                     : recorder.getSecondsAvailableSlice();
    const QString read = QStringLiteral("Velk.uiHelper.") + property;
    // The value known to QML has to equal the recorder's before any change was signalled, which
    // shows that it was copied when the program started.
    QCOMPARE(mainWindowValue(read).toInt(), atStart);

    // Gives 4711, 4712 and 4713 for the three rows, so a signal wired to the wrong property is
    // noticed by its number.
    const int value = 4711 + which;
    QThread *emitter = QThread::create([&recorder, which, value] {
        if (which == 0)
            emit recorder.secondsAvailableChanged(uint(value));
        else if (which == 1)
            emit recorder.secondsAvailableOverallChanged(value);
        else
            emit recorder.secondsAvailableSliceChanged(value);
    });
    emitter->start();
    QVERIFY(emitter->wait(10000));
    delete emitter;
    // No event processed since: only a direct call can have written it.
    QCOMPARE(m_application.velkNamespace()->uiHelper()->property(property.toLatin1()).toInt(),
             value);
    // Read through QML as well, since the property has to announce its change from the other
    // thread for bindings in the screens to follow.
    QTRY_COMPARE(mainWindowValue(read).toInt(), value);
}

void TestStartup::digitalZoomBetweenStreamerAndController()
{
    Velk::Backend::ZoomController *zoom = m_application.velkNamespace()->zoomController();
    QVERIFY(zoom);
    Velk::Multimedia::VideoStreamerBackend &streamer = m_application.videoStreamerBackend();
    QSignalSpy rotation(zoom, &Velk::Backend::ZoomController::videoZoomRotationChanged);
    // First direction: the streamer reports a rotation and the controller passes it on within the
    // same call, with its value unchanged.
    emit streamer.zoomRotationChanged(90.0);
    QCOMPARE(rotation.size(), 1);
    QCOMPARE(rotation.at(0).at(0).toDouble(), 90.0);

    // Other direction: the controller's factor and position are set in the streamer, again by the
    // time each emission returns.
    emit zoom->digitalZoomFactorChanged(2.5);
    QCOMPARE(streamer.getZoomFactor(), 2.5);
    emit zoom->digitalZoomPosChanged(QPoint(40, 30));
    QCOMPARE(streamer.getZoomPosition(), QPoint(40, 30));
    // Takes the factor and position set above out of the live video again, so that the tests that
    // follow see the unzoomed picture.
    streamer.resetZoom();
}

void TestStartup::cameraValuesReachPanTiltProviderQueued_data()
{
    // Selects the signal to emit and the values to read back. The number is the same in the
    // reading function, the expected list and the emitting thread, and the three have to stay in
    // step.
    QTest::addColumn<int>("which");
    QTest::newRow("pan") << 0;
    QTest::newRow("tilt") << 1;
    QTest::newRow("laser calibration") << 2;
    QTest::newRow("camera id") << 3;
}

// Emitted from another thread, each value reaches the provider later on the GUI thread.
void TestStartup::cameraValuesReachPanTiltProviderQueued()
{
    QFETCH(int, which);
    Velk::Library::IVelkCamera *camera = m_application.velkNamespace()->camera();
    QVERIFY(camera);
    Tavrin::AppLogic::PanTiltProvider *provider = m_application.panTiltProvider();
    // Returns a list so that one comparison serves all rows: the calibration signal carries two
    // values, which must both arrive, while the others carry one.
    auto read = [provider, which]() -> QList<double> {
        switch (which) {
        case 0:
            return {provider->getPan()};
        case 1:
            return {provider->getTilt()};
        case 2:
            return {provider->getCameraConstant(), provider->getDistanceOffset()};
        default:
            return {double(provider->getCamaeraId())};
        }
    };
    const QList<double> expected = which == 0   ? QList<double>{123.0}
                                   : which == 1 ? QList<double>{-45.0}
                                   : which == 2 ? QList<double>{1.25, -0.5}
                                                : QList<double>{77.0};
    // The provider must not hold the expected values beforehand, or their arrival could not be
    // seen.
    QVERIFY(read() != expected);
    QThread *emitter = QThread::create([camera, which] {
        switch (which) {
        case 0:
            emit camera->pan360PositionChanged(short(123));
            break;
        case 1:
            emit camera->tiltPositionChanged(short(-45));
            break;
        case 2:
            emit camera->laserCalibrationParamReceived(1.25, -0.5);
            break;
        default:
            emit camera->cameraIdAvailable(77u);
        }
    });
    emitter->start();
    QVERIFY(emitter->wait(10000));
    delete emitter;
    // The thread is finished and the values are still the old ones, so they were not written from
    // the foreign thread. They arrive while the next line processes events.
    QVERIFY(read() != expected);
    QTRY_COMPARE(read(), expected);
}

void TestStartup::touchScreenStatusSwitchesFilter()
{
    Velk::Library::IVelkSystem *system = Velk::Library::CVelkLibrary::getSystem();
    QVERIFY(system);
    // Rests on touchFilterSlot() and this test both ending with the filter removed. A touch screen
    // reported as off installs it, one reported as on removes it, both within the emission.
    QVERIFY(!m_application.isTouchFilterInstalled());
    emit system->touchScreenStatusChanged(false);
    QVERIFY(m_application.isTouchFilterInstalled());
    emit system->touchScreenStatusChanged(true);
    QVERIFY(!m_application.isTouchFilterInstalled());
}

void TestStartup::realTimeMeasurementFromScene()
{
    Velk::Library::IVelkCameraPositionSensor *sensor =
            m_application.velkNamespace()->cameraPositionSensor();
    QVERIFY(sensor);
    Tavrin::View3d::SceneEntities *scene = Tavrin::View3d::SceneEntities::instance();
    emit scene->start3dRealTimeMeasurements(Tavrin::View3d::Vector3D<double>(7.0, 8.0, 9.0),
                                            QVector3D(1.0f, 0.0f, 0.0f), 2.75f);
    // Position and distance are in the sensor as soon as the emission returns; the direction that
    // is passed along is not checked here.
    QCOMPARE(sensor->getLatestPosition(), Tavrin::View3d::Vector3D<double>(7.0, 8.0, 9.0));
    QCOMPARE(sensor->getLatestDistance(), 2.75f);
    // Ends the measurement again, so that remoteMeasurementCommandsReachSensor() starts its own
    // course on a sensor that is not still measuring for the scene.
    emit scene->stop3dRealTimeMeasurements();
}

// The remote controller's measurement commands run the sensor's remote course.
void TestStartup::remoteMeasurementCommandsReachSensor()
{
    Velk::Library::IVelkCameraPositionSensor *sensor =
            m_application.velkNamespace()->cameraPositionSensor();
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(sensor);
    QVERIFY(runner);
    using Vector = Tavrin::View3d::Vector3D<double>;
    // The first pass runs the course for the main pipe, the second the one for a lateral. Each is
    // switched off again before the next one begins.
    for (int lateral = 0; lateral < 2; ++lateral) {
        if (lateral)
            emit runner->execute3dMeasurementLateralActivate();
        else
            emit runner->execute3dMeasurementMainPipeActivate();
        emit runner->writeMeasurement3DPosition(1.5 + lateral, -2.0, 0.25);
        // The x value is 1.5 in the first pass and 2.5 in the second, so a position left from the
        // first cannot satisfy the second. The sensor keeps the remote position apart from the one
        // measured in the 3D scene.
        QCOMPARE(sensor->getLatestPositionZem(), Vector(1.5 + lateral, -2.0, 0.25));
        emit runner->writeMeasurement3DOrientation(10.0f, 5.0f);
        emit runner->execute3dMeasurementDeactivate();
    }
}

void TestStartup::remoteDistanceCounters_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("total") << 0;
    QTest::newRow("section") << 1;
    QTest::newRow("SAT") << 2;
}

// A counter set from the remote controller announces its change like one from the reel; the
// section counter's reaches the 3D view.
void TestStartup::remoteDistanceCounters()
{
    QFETCH(int, which);
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    // The order of the list matches the numbers of the rows, so "which" picks the counter that
    // belongs to the emitted signal.
    Tavrin::AppLogic::CDistanceCounter *counters[] = {m_application.overallDistanceCounter(),
                                                      m_application.sectionDistanceCounter(),
                                                      m_application.satDistanceCounter()};
    Tavrin::AppLogic::CDistanceCounter *counter = counters[which];
    QVERIFY(counter);
    QSignalSpy changed(counter, &Tavrin::AppLogic::CDistanceCounter::distanceValueChanged);
    // The values 21.5, 22.5 and 23.5 differ from each other and can be held exactly in single as
    // well as double precision, so they can be compared without a tolerance after the conversion.
    const float value = 21.5f + float(which);
    if (which == 0)
        emit runner->setDistanceCounterTotal(value);
    else if (which == 1)
        emit runner->setDistanceCounterSection(value);
    else
        emit runner->setDistanceCounterSat(value);
    QCOMPARE(counter->distanceValue(), double(value));
    // Exactly one announcement: a counter that is set without telling anyone would leave the
    // displays behind, and a repeated one would make the receivers work twice.
    QCOMPARE(changed.size(), 1);
    // The other two counters must be untouched. Those set by earlier rows keep their own,
    // different values, so a signal that reaches the wrong counter is noticed.
    for (int other = 0; other < 3; ++other) {
        if (other != which)
            QVERIFY(counters[other]->distanceValue() != double(value));
    }
    if (which == 1)
        QCOMPARE(Tavrin::View3d::SystemControlProxy::instance()->sectionDistanceCounter(), value);
}

void TestStartup::remoteVideoCounterReachesRecorder()
{
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    // Idle, the recorder keeps no counter: its refusal of a negative one shows the call.
    LogCapture log;
    // The ordinary counter comes first and must leave no message, so the message found afterwards
    // can only come from the second call with its negative part.
    emit runner->writeVideoCounter(1, 2, 3);
    QVERIFY(!log.content().contains(QStringLiteral("Negative video counter refused")));
    emit runner->writeVideoCounter(0, -1, 0);
    QVERIFY(log.content().contains(QStringLiteral("Negative video counter refused")));
}

// The remote server runs over the overlay with the stored port, known to QML.
void TestStartup::remoteServerStarted()
{
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    // As its parent, the application deletes the server when it is destroyed itself.
    QCOMPARE(runner->parent(), static_cast<QObject *>(&m_application));
    // The port comes from the settings that main writes before the application is built, so this
    // also shows that the stored value is used and not a built-in one.
    QCOMPARE(runner->zemTcpPort(), remoteTcpPort);
    QCOMPARE(mainWindowValue(QStringLiteral("Velk.pelagonRunner.zemTcpPort")).toInt(),
             remoteTcpPort);
    QVERIFY(m_application.elementAccessor());
}

// The server the program starts takes its live values from the device system's own fronts, so
// a controller reads what the unit measures.
void TestStartup::remoteServerFedByTheUnitsDevices()
{
    using Velk::Library::CVelkLibrary;
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    // The objects are used below without further checks, so all four have to exist before the
    // first signal is emitted.
    QVERIFY(CVelkLibrary::getReel() && CVelkLibrary::getKelm() && CVelkLibrary::getCrawler()
            && CVelkLibrary::getCamera());
    Velk::Pelagon::DataManager *data = runner->getDataManager();
    emit CVelkLibrary::getReel()->calculatedReelSpeedChanged(3.25f);
    emit CVelkLibrary::getKelm()->kelmTemperatureChanged(-4.5f);
    emit CVelkLibrary::getCrawler()->crawlerPressureChanged(-321);
    emit CVelkLibrary::getCamera()->cameraTemperatureChanged(61);
    // The data manager must have each value as soon as the signal has been emitted. The four
    // numbers differ, so values exchanged between two devices would show, and the whole-number
    // ones come back as fractions unchanged.
    QCOMPARE(data->cableSpeedValue(), 3.25f);
    QCOMPARE(data->extTemperatureValue(), -4.5f);
    QCOMPARE(data->crawlerPressure(), -321.0f);
    QCOMPARE(data->cameraTemperatureValue(), 61.0f);
}

// The profile loaded at start registers its elements with the program's accessor and the runner
// wires them: free text lines from the controller show in that profile's free text box.
void TestStartup::remoteFreeTextReachesLoadedProfile()
{
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    Velk::Pelagon::ZemVideoOverlayElementAccessor *accessor = m_application.elementAccessor();
    QVERIFY(runner);
    QVERIFY(accessor);
    // QML hands over a plain object pointer. The cast gives null for anything that is not a text
    // element of the overlay, which the check below catches.
    auto *freeText = qobject_cast<Tavrin::VideoOverlay::CVideoOverlayText *>(
            mainWindowValue(QStringLiteral("VideoOverlayElementListModel.freeText"))
                    .value<QObject *>());
    QVERIFY(freeText);
    QCOMPARE(accessor->element(QStringLiteral("OSD_FREE_TEXT_BOX")),
             static_cast<Tavrin::VideoOverlay::CVideoOverlayElement *>(freeText));

    const QString before = freeText->text();
    // The lines come padded, as a controller may send them: " Pipe 7 " loses its blanks, and the
    // empty second line adds no line break, so the box shows "Pipe 7".
    runner->getDataManager()->setLineText({QStringLiteral(" Pipe 7 "), QString()}, 5);
    QCOMPARE(freeText->text(), QStringLiteral("Pipe 7"));
    QVERIFY(freeText->enabled());
    // Puts the text that stood there before back through the same path, so that the profile shows
    // its earlier content in the tests that follow.
    runner->getDataManager()->setLineText({before}, 0);
}

// The settings screen's choice of "TCP" (an index from QML) makes the program serve a controller
// on the stored port: a read is acknowledged and answered; "Serial" closes it again.
void TestStartup::remoteControllerServedOnceTcpIsChosen()
{
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    QCOMPARE(runner->interface(), Velk::Pelagon::Runner::Serial);
    // Both parts are one expression joined by a comma: the first sets the interface, the second
    // gives the result. The brackets are used because "interface" is a reserved word in
    // JavaScript.
    QCOMPARE(mainWindowValue(QStringLiteral("Velk.pelagonRunner.setInterface(1), "
                                            "Velk.pelagonRunner['interface']"))
                     .toInt(),
             1);
    QCOMPARE(runner->interface(), Velk::Pelagon::Runner::Tcp);

    QTcpSocket controller;
    controller.connectToHost(QHostAddress::LocalHost, quint16(remoteTcpPort));
    QVERIFY(controller.waitForConnected(10000));
    // Read the text codec: ACK, then the answer with the same code and class, codec 0.
    controller.write(QByteArray::fromHex("020101000003"));
    const QByteArray expected = QByteArray::fromHex("0602010101000003");
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    // The server runs in this same thread, so it can answer only while events are processed here.
    // Waiting on the socket alone would block it; each empty wait of 50 ms is therefore followed
    // by a round of events. The loop ends with all 8 bytes or after 10 s, and the comparison then
    // shows what did arrive.
    while (received.size() < expected.size() && timer.elapsed() < 10000) {
        if (!controller.waitForReadyRead(50))
            QCoreApplication::processEvents();
        received += controller.readAll();
    }
    QCOMPARE(received.toHex(' '), expected.toHex(' '));

    // Returns to the interface found at the start. The server has to drop the connected controller
    // by itself, which the socket sees as a disconnect.
    mainWindowValue(QStringLiteral("Velk.pelagonRunner.setInterface(0)"));
    QCOMPARE(runner->interface(), Velk::Pelagon::Runner::Serial);
    QTRY_COMPARE_WITH_TIMEOUT(controller.state(), QAbstractSocket::UnconnectedState, 10000);
}

// The controller's overlay off and on commands switch the painter of the program's live video,
// the backend the program hands the server.
void TestStartup::remoteOverlaySwitchReachesPainter()
{
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    Velk::VideoOverlay::CVideoOverlayControlBackend *painterBackend = nullptr;
    // The application lists its backends as plain objects; the painter's is found by its class.
    // Without it the test has nothing to observe, hence the check after the loop.
    for (QObject *backend : m_application.backendObjects()) {
        if (auto *control =
                    qobject_cast<Velk::VideoOverlay::CVideoOverlayControlBackend *>(backend))
            painterBackend = control;
    }
    QVERIFY(painterBackend);
    // Painting has to be on at first, or the command that switches it off would show no effect.
    QVERIFY(painterBackend->videoOverlayEnabled());

    runner->setInterface(Velk::Pelagon::Runner::Tcp);
    QTcpSocket controller;
    controller.connectToHost(QHostAddress::LocalHost, quint16(remoteTcpPort));
    QVERIFY(controller.waitForConnected(10000));
    // Sends one command and returns the answer. The code is put in as a single byte, so 0x81 goes
    // out as 02 81 00 00 00 03. The loop ends with the first bytes that arrive, as the
    // acknowledgement is a single one, and returns nothing after 10 s of silence.
    const auto execute = [&controller](int code) {
        // Execute class 0, no payload; the unit acknowledges with ACK.
        controller.write(QByteArray::fromHex("02") + char(code) + QByteArray::fromHex("00000003"));
        QByteArray received;
        QElapsedTimer timer;
        timer.start();
        while (received.isEmpty() && timer.elapsed() < 10000) {
            if (!controller.waitForReadyRead(50))
                QCoreApplication::processEvents();
            received += controller.readAll();
        }
        return received;
    };
    // Off first, then on: each command must be acknowledged and must have taken effect by the time
    // the answer is here. Afterwards the overlay is painted again, as before the test.
    QCOMPARE(execute(0x81).toHex(), QByteArray("06"));
    QVERIFY(!painterBackend->videoOverlayEnabled());
    QCOMPARE(execute(0x80).toHex(), QByteArray("06"));
    QVERIFY(painterBackend->videoOverlayEnabled());

    // Closes the port and ends the connection, so that the program is back on the serial interface
    // as it was started.
    runner->setInterface(Velk::Pelagon::Runner::Serial);
    QTRY_COMPARE_WITH_TIMEOUT(controller.state(), QAbstractSocket::UnconnectedState, 10000);
}

// The update client asks with what the system device reports about the unit.
void TestStartup::updateClientRequestFromSystem()
{
    Velk::Library::IVelkSystem *system = Velk::Library::CVelkLibrary::getSystem();
    Velk::Backend::UpdateDownloader *downloader =
            Velk::Backend::CVelkBackend::getUpdateDownloader();
    QVERIFY(system);
    QVERIFY(downloader);
    QVERIFY(downloader->isInitialized());
    const Velk::Backend::UpdateRequestInfoStorage *info =
            downloader->infoDownloader()->requestInformation();
    QVERIFY(info);
    // The fixture's version file and SoC id; the panel's number once it has reported it.
    QCOMPARE(info->getDeviceVersion(), QStringLiteral("V2.15.0"));
    QCOMPARE(info->getDeviceHwFingerprint(), QStringLiteral("2102120316588816262"));
    QCOMPARE(info->getProduct(), 1);
    // Waited for, because main goes on with the tests even if the panel was not found within its
    // own time limit.
    QTRY_COMPARE_WITH_TIMEOUT(system->getVelkSerialNumber(), qulonglong(panelSerial), 20000);
    // The request information is fetched anew at each try instead of using the pointer from above,
    // so a number that the client takes over later is seen in any case.
    QTRY_COMPARE_WITH_TIMEOUT(
            downloader->infoDownloader()->requestInformation()->getDeviceSerialnumber(),
            QString::number(panelSerial), 10000);
    QVERIFY(downloader->infoDownloader()->requestInformation()->isDeviceInfoValid());
    QVERIFY(Velk::Backend::CVelkBackend::getUpdateNotifier()->isInitialized());
}

// The downloaded update is started on the unit once: one reboot into the updater.
void TestStartup::updateStartedStartsTheUpdateOnce()
{
    Velk::Library::IVelkSystem *system = Velk::Library::CVelkLibrary::getSystem();
    QVERIFY(system);
    QVERIFY(!system->isUpdateActivated());
    // Removes the programs that were recorded during the start-up and the earlier tests, so that
    // the records looked at below come from this update alone.
    osActions->clearRecords();
    // Stands for a finished download. From here on the system counts as being updated, and nothing
    // in this program takes that back.
    emit Velk::Backend::CVelkBackend::getUpdateDownloader()->updateStarted();
    QVERIFY(system->isUpdateActivated());
    // Other recorded actions are allowed beside the reboot, so the list is narrowed to reboots.
    // Comparing it with a list of one entry shows that there was exactly one and with which
    // argument.
    const QStringList reboots =
            osActions->records().filter(QRegularExpression(QStringLiteral("^run reboot")));
    QCOMPARE(reboots, QStringList({QStringLiteral("run reboot --poweroff")}));
}

// With diagnostic data on, the snapshot taken after start-up reaches the cloud's snapshot log.
void TestStartup::snapshotUploadedAfterStartup()
{
    // Waited for again although lastPhaseRunsOnce() has done so, because Qt Test can run a single
    // test by its name.
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isStartupFinished(), 30000);
    Tavrin::Web::DataUploader *uploader = m_application.snapshotUploader();
    QVERIFY(uploader);
    QCOMPARE(uploader->parent(), static_cast<QObject *>(&m_application));
    // One document: the control panel's.
    QTRY_COMPARE_WITH_TIMEOUT(cloudSnapshotLog().size(), 1, 30000);
    // The log may already hold the document while the uploader has yet to take in the answer. Its
    // queue is therefore polled on its own and not expected to be empty at once.
    QTRY_COMPARE_WITH_TIMEOUT(uploader->queuedDocuments(), 0, 10000);
    const QVector<QJsonDocument> snapshot =
            Velk::Library::CVelkLibrary::getSnapshotProvider()->getSystemSnapshot();
    QCOMPARE(snapshot.size(), 1);
    const QJsonObject logged = cloudSnapshotLog().constFirst();
    // The whole document is compared with the one the provider still holds, so nothing may be lost
    // or changed on the way through the upload.
    QCOMPARE(logged, snapshot.constFirst().object());
    // The number is turned into text by way of a variant, so the check does not depend on whether
    // the document holds it as a number or as text.
    QCOMPARE(logged.value("data").toObject().value("serialNumber").toVariant().toString(),
             QString::number(panelSerial));
    // Once: no periodic snapshots follow.
    Velk::Library::SnapshotProvider *provider = Velk::Library::CVelkLibrary::getSnapshotProvider();
    QSignalSpy snapshots(provider, &Velk::Library::IVelkOmbrix::newSnapshotAvailable);
    // Lasts four periods, 4 times 250 ms or one second, so a periodic timer that was running would
    // have produced several snapshots by the end.
    QTest::qWait(4 * snapshotPeriodMs);
    QCOMPARE(snapshots.count(), 0);
    QCOMPARE(cloudSnapshotLog().size(), 1);

    // A snapshot announced from another thread is uploaded later from the GUI thread.
    QThread *emitter = QThread::create([provider] { emit provider->newSnapshotAvailable(); });
    emitter->start();
    QVERIFY(emitter->wait(10000));
    delete emitter;
    // The announcement is only waiting in the GUI thread's queue so far, so the uploader must not
    // have taken anything from the foreign thread.
    QCOMPARE(uploader->queuedDocuments(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(cloudSnapshotLog().size(), 2, 30000);
    // The provider announced its unchanged snapshot again, so the second entry of the log equals
    // the first.
    QCOMPARE(cloudSnapshotLog().at(1), snapshot.constFirst().object());
}

// The service panel's command reaches the snapshot provider through its context name.
void TestStartup::ombrixCommandSwitchesPeriodicSnapshots()
{
    Velk::Library::SnapshotProvider *provider = Velk::Library::CVelkLibrary::getSnapshotProvider();
    QVERIFY(provider);
    // The periodic snapshots have to be off at first. The command is run twice, on and off, so
    // they are off again at the end as well.
    QVERIFY(!provider->isPeriodicUpdateActive());
    const QString command = QStringLiteral("globalCommands.toggleOmbrixOnOff");
    // The state shown to QML is checked beside the provider's at each step, because the panel's
    // button takes its look from it.
    QCOMPARE(mainWindowValue(command + QStringLiteral(".active")), QVariant(false));
    mainWindowValue(command + QStringLiteral(".run()"));
    QVERIFY(provider->isPeriodicUpdateActive());
    QCOMPARE(mainWindowValue(command + QStringLiteral(".active")), QVariant(true));
    mainWindowValue(command + QStringLiteral(".run()"));
    QVERIFY(!provider->isPeriodicUpdateActive());
}

int main(int argc, char *argv[])
{
    // Comes before everything else: the code below reads CORVANE_ROOT, and the application needs
    // the prepared root and the display. Without them the program ends before an application
    // object exists.
    ProgramEnvironment environment;
    if (!environment.start("tst_startup"))
        return 1;
    // Takes the place of starting programs for the boot splash, and is set before the application
    // is built so that no early value is lost. Calls for other programs are not recorded, and each
    // one is reported as successful. It runs in the caller's thread, hence the lock.
    BootSplash::setLauncher([](const QString &program, const QStringList &arguments) {
        QMutexLocker lock(&recordMutex);
        if (program == QLatin1String("psplash-write"))
            recorded.append(arguments.join(QLatin1Char(' ')));
        return true;
    });
    // The last phase runs as soon as the simulated panel has been found and has told its number
    // (below), so that the snapshot it takes holds the panel; the program's own timer, which the
    // other program tests shorten and wait for, stays far behind the end of this test.
    CorvaneApplication::setStartupTimings(600000, 50);
    // The unit's programs (the reboot into the updater) are recorded, not run.
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    // The tests read the records through this pointer; the line below gives the same object to the
    // device system. Both happen before the application is built, so that no program is really
    // started during its start-up.
    osActions = &actions;
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    {
        // The inner block makes the settings object write its values to disk at its end, before
        // the application reads them.
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("ZEM_TCP_PORT"), QString::number(remoteTcpPort));
        // The update client stays on this machine: nothing listens there.
        settings.setValue(QStringLiteral("VELK_UPDATE_SERVICE_URL"),
                          QStringLiteral("https://127.0.0.1:9/api/"));
    }
    // A control panel on the device bus behind a simulated serial gateway; it reports its
    // serial number right after announcing itself.
    SimNode panel = threeNodes().constFirst();
    // The node is a copy of the first of the simulator's ready-made ones and gets a device id of
    // its own. It is complete before it is handed to the simulator, which is built from it.
    panel.deviceId = 0x03000086u;
    NodeSimulator simulator({panel});
    PseudoTerminal pty;
    if (!pty.isValid())
        return 1;
    // The application is pointed to the simulated line before it is built. The simulator and the
    // line are declared before it as well, so they are destroyed only after it.
    useSerialGateway(pty.slaveName());
    // Kept outside the block below, so that the application and everything connected to it is gone
    // before the result is returned.
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        {
            // A camera profile of the operator's, selected for the start; the start-up has not
            // run yet (it is queued), the unit's folders are known.
            using Velk::CameraSettings::CameraSettings;
            const QString profile =
                    CameraSettings::cameraProfilePath() + QStringLiteral("/StartDay.xml");
            // On a fresh fixture the folder of the operator's camera profiles need not exist;
            // mkpath() also succeeds when it does.
            QDir().mkpath(CameraSettings::cameraProfilePath());
            QFile file(profile);
            if (!file.open(QIODevice::WriteOnly)
                || file.write("<?xml version=\"1.0\"?>\n<PROFILE readonly=\"false\" name=\"\">\n"
                              "<CAMERATEXT><VALUE>7</VALUE><CAMERAREF>cam</CAMERAREF>"
                              "<PARAMETER>GAIN</PARAMETER><MINIMUM_VALUE>0</MINIMUM_VALUE>"
                              "<MAXIMUM_VALUE>255</MAXIMUM_VALUE></CAMERATEXT>\n</PROFILE>\n")
                           < 0)
                return 1;
            // Closed before the profile is selected, so that its whole content is on disk by then.
            // selectedCameraProfileIsCurrentAtStart() looks for this profile.
            file.close();
            if (!CameraSettings::setDefaultProfile(profile))
                return 1;
        }
        GatewayBox box(pty, simulator);
        // The previous function is copied and the copy captured by value. If the new function
        // called simulator.transmit instead, it would call itself without end.
        const auto transmit = simulator.transmit;
        simulator.transmit = [transmit, panel](const RawFrame &frame) {
            transmit(frame);
            // The number follows the announcement, so the panel is known when it arrives. For node
            // 3 the frame's id is 29 shifted left by 4, which is 464, plus 3, which makes 467. The
            // length 4 has to be given because the bytes begin with a zero, at which a plain text
            // constant would end.
            if (frame.id == panel.announceId)
                transmit(RawFrame{quint32((29 << 4) | panel.node),
                                  QByteArray("\x00\x01\x00\x00", 4) + le32(panelSerial)});
        };
        // The snapshot upload goes to a cloud service on loopback with a stored account; both
        // are in place before the last phase, which needs the event loop.
        FakeCloudService service;
        // Set as soon as the service exists, because cloudSnapshotLog() uses the pointer without
        // checking it.
        cloud = &service;
        service.configureClient();
        Tavrin::Web::CWebAccountSettings::setLastUser(QStringLiteral("alice"));
        Tavrin::Web::CWebAccountSettings::setRememberedPassword(alicePassword);
        CApplicationSettings::instance()->setCustomSetting(QStringLiteral("LastWebLoginStatus"),
                                                           QStringLiteral("1"));
        // The upload after the start-up depends on this consent, so snapshotUploadedAfterStartup()
        // would wait in vain without it.
        CApplicationSettings::instance()->setDiagnosticDataEnabled(true);
        QDeadlineTimer panelFound(14000);
        // The system device may not exist yet while the start-up is still under way, so its
        // pointer is checked before the number is asked for.
        const auto panelKnown = [&application] {
            Velk::Library::IVelkSystem *system = Velk::Library::CVelkLibrary::getSystem();
            return application.isInitialized() && system
                   && system->getVelkSerialNumber() == panelSerial;
        };
        // Processes events so that the queued start-up and the exchange with the simulated panel
        // can proceed; each round lasts up to 50 ms. It stops as soon as the panel has told its
        // number.
        while (!panelKnown() && !panelFound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Only a note is printed and the tests run all the same. Those that need the panel then
        // fail with their own messages, and the rest still give a result.
        if (!panelKnown())
            fprintf(stderr, "tst_startup: the simulated control panel was not found in time\n");
        // A period that the test's waits for snapshots that must not come span several times.
        if (Velk::Library::SnapshotProvider *provider =
                    Velk::Library::CVelkLibrary::getSnapshotProvider())
            provider->setPeriod(snapshotPeriodMs);
        // Queued, so the last phase runs when events are next processed, which is inside the
        // tests. By then the account, the consent and the short period are all set.
        QMetaObject::invokeMethod(&application, "startupFinished", Qt::QueuedConnection);
        TestStartup test(application);
        // The result is the number of failed tests, 0 if all passed. It is kept and not returned
        // at once, as the pool task has to finish and the replaced functions have to be taken out
        // first.
        status = QTest::qExec(&test, argc, argv);
        // The pool task of the splash may still be asleep.
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    // By now the application has been destroyed, so nothing can start a splash program between the
    // removal of the launcher and the end.
    BootSplash::setLauncher({});
    // The recording object is a local of this function. The pointer to it is withdrawn before it
    // is destroyed.
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    return status;
}

#include "tst_startup.moc"
