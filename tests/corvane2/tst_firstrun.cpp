// The real program on the fixture root under an X server of the test's own: it shows the
// status bar and the home screen on the 11 by 6 grid, and a terminate request ends it through
// its normal shut-down.

#include "libdevicesystem/mosquittobroker.h"
#include "testsupport/copytree.h"
#include "testsupport/xvfbdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

XvfbDisplay *display = nullptr;

bool near(QRgb pixel, QRgb expected, int tolerance = 8)
{
    return qAbs(qRed(pixel) - qRed(expected)) <= tolerance
           && qAbs(qGreen(pixel) - qGreen(expected)) <= tolerance
           && qAbs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsHomeScreenAndShutsDownCleanly();

private:
    MosquittoBroker m_broker;
    QTemporaryDir m_root;
};

void TestFirstRun::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(TestSupport::copyTree(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/root"), m_root.path()));
    QVERIFY(m_broker.start());
    // The program's settings store in this test's home: a short bus wait, the test's broker.
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("300"));
    settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(m_broker.port()));
    settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
    settings.endGroup();
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

void TestFirstRun::showsHomeScreenAndShutsDownCleanly()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_ROOT"), m_root.path());
    environment.insert(QStringLiteral("DISPLAY"), display->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(CORVANE_PROGRAM), QStringList());
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    // Probes: the status bar's background, the right command column's bar and its home icon,
    // the video area (black without a camera), the screen background under the left column.
    const QRgb statusBar = qRgb(0x2b, 0x2b, 0x2b);
    const QRgb menuBar = qRgb(0x20, 0x20, 0x20);
    const QRgb background = qRgb(0x13, 0x13, 0x13);
    const QRgb errorBox = qRgb(0xd0, 0x20, 0x20);
    QImage shot;
    bool shown = false;
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 40000 && program.state() == QProcess::Running) {
        QTest::qWait(500);
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (shot.size() != QSize(1280, 800))
            continue;
        const QRgb homeIcon = shot.pixel(1210, 151);
        const bool home = near(shot.pixel(300, 85), statusBar)
                          && near(shot.pixel(1158, 151), menuBar) && !near(homeIcon, menuBar)
                          && !near(homeIcon, background)
                          && near(shot.pixel(640, 400), qRgb(0, 0, 0), 16)
                          && near(shot.pixel(640, 720), background);
        // Without a device bus the start's error box comes over home once it stands.
        const bool startMessage = near(shot.pixel(300, 85), statusBar)
                                  && near(shot.pixel(640, 400), errorBox)
                                  && near(shot.pixel(640, 720), errorBox);
        shown = home || startMessage;
    }
    QVERIFY(shot.save(QStringLiteral("firstrun.png")));
    // The program's output beside the screenshot, for a failure's reader.
    QFile log(QStringLiteral("firstrun.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.write(program.readAll());
    if (!shown) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(shown, "the home screen did not show; see firstrun.png and firstrun.log");
    QCOMPARE(shot.size(), QSize(1280, 800));

    const QString marker = m_root.filePath(QStringLiteral("usr/local/destructorCheck"));
    QVERIFY(!QFileInfo::exists(marker));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Shut-down ran to its end.
    QVERIFY(QFileInfo(marker).isDir());
}

int main(int argc, char *argv[])
{
    XvfbDisplay xvfb;
    const QString name = xvfb.start(1280, 800);
    if (name.isEmpty()) {
        fprintf(stderr, "tst_firstrun: Xvfb did not start\n");
        return 1;
    }
    display = &xvfb;
    qputenv("DISPLAY", name.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    TestFirstRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstrun.moc"
