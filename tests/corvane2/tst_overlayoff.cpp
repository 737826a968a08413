// The program started with the overlay set-up switched off ("QJ2_DISABLE_OSD_INIT" not empty):
// no overlay or camera profile model, no overlay profile files, no builder set up, the four model
// names undefined in QML, and the main window still there; the legend profiles are copied all the
// same.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include <QQmlContext>
#include <QtTest>

namespace {

// A name of its own, so that finding it in the settings folder proves the copy came from the file
// that main() writes.
const QString legendName = QStringLiteral("overlayoff-legend.json");

} // namespace

// Checks an application that main() has already constructed. Qt Test runs the slots in the order
// of declaration, so the wait in initTestCase() comes before all checks.
class TestOverlayOff : public QObject
{
    Q_OBJECT

public:
    explicit TestOverlayOff(CorvaneApplication &application) : m_application(application) { }

private slots:
    void initTestCase();
    void modelNamesUndefined_data();
    void modelNamesUndefined();
    void nothingOfTheOverlaySetUp();
    void legendProfilesCopied();

private:
    CorvaneApplication &m_application;
};

void TestOverlayOff::initTestCase()
{
    // Keeps the event loop running for up to 60 seconds while start-up proceeds. If it fails here,
    // Qt Test skips the test functions, which would otherwise look at a half-started program.
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(m_application.mainWindow());
    QVERIFY(m_application.mainWindow()->isVisible());
}

void TestOverlayOff::modelNamesUndefined_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"CameraProfiles", "VideoOverlayElementListModel",
                             "VideoOverlayFreeTextFavorites", "VideoOverlayProfiles"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestOverlayOff::modelNamesUndefined()
{
    QFETCH(QString, name);
    // An unset context property reads as an invalid QVariant.
    QVERIFY(!m_application.engine()->rootContext()->contextProperty(name).isValid());
    // The same check from inside QML. "typeof CameraProfiles" yields the string "undefined" for an
    // undeclared name, where reading the name directly would throw a ReferenceError.
    QCOMPARE(mainWindowValue(m_application.engine(), QStringLiteral("typeof ") + name),
             QVariant(QStringLiteral("undefined")));
}

void TestOverlayOff::nothingOfTheOverlaySetUp()
{
    Tavrin::VideoOverlay::CVideoOverlayManager &manager = m_application.overlayManager();
    QVERIFY(!manager.getProfilesModel());
    // Unlike the profiles model, the element list exists even with the set-up off; it just has no
    // rows.
    QCOMPARE(manager.getElementListModel()->rowCount(), 0);
    QVERIFY(!m_application.cameraManager().getCameraProfilesModel());
    // The builder was never started over the template manager.
    QVERIFY(!Tavrin::VideoOverlay::COsdBuilder::instance()->captionResolver());
    const QString osd = CApplicationDirectories::settingsDirectory() + QStringLiteral("osd/");
    QVERIFY(!QFileInfo::exists(osd + QStringLiteral("Velk crawler system - default.xml")));
    QVERIFY(!QFileInfo::exists(osd + QStringLiteral("Velk push camera system - default.xml")));
    QVERIFY(!QFileInfo::exists(CApplicationDirectories::settingsDirectory()
                               + QStringLiteral("camera/VelkCameraSystemDefault.xml")));
}

void TestOverlayOff::legendProfilesCopied()
{
    // The copy may finish later than initialization, so the file is polled for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(CApplicationDirectories::settingsDirectory()
                                               + QStringLiteral("asBuiltPlanLegendProfiles/")
                                               + legendName),
                             10000);
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_overlayoff"))
        return 1;
    // Replaces the launcher before the application exists, so no splash process is started;
    // returning true reports success.
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    // Must be set before the application is constructed, so that start-up finds it whenever it
    // reads it.
    qputenv("QJ2_DISABLE_OSD_INIT", "1");
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        // A shipped legend profile the settings folder lacks; the start-up has not run yet.
        const QString legends =
                CApplicationDirectories::readonlyConfigDirectory() + "asBuiltPlanLegendProfiles";
        QFile legend(legends + QLatin1Char('/') + legendName);
        // The order matters: the folder must exist before the file can be opened, and the file
        // must be open before the write.
        if (!QDir().mkpath(legends) || !legend.open(QIODevice::WriteOnly)
            || legend.write("{\"items\": []}\n") < 0)
            return 1;
        legend.close();
        TestOverlayOff test(application);
        status = QTest::qExec(&test, argc, argv);
        // Lets pool tasks end, for up to 10 seconds, before the application they may use is
        // destroyed at the end of this block.
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    // Reset only after the application is gone, so the replacement covers its shutdown too.
    BootSplash::setLauncher({});
    return status;
}

#include "tst_overlayoff.moc"
