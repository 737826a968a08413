#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/crecordingrecovery.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CRecordingJournal;
using Tavrin::AppLogic::CVideoCreationHandler;
using Tavrin::QmlWrapper::CRecordingRecovery;

namespace {

// The project folder a child recovers in.
const char childVariable[] = "RECOVERY_CHILD_PROJECT";

double probedDuration(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

// An MP4 as a recording killed in its course leaves it: the index rewritten every half second
// in the room reserved for it, the muxer killed after a few seconds.
bool makeKilledClip(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              QProcess::splitCommand(
                      QStringLiteral("-q videotestsrc is-live=true ! "
                                     "video/x-raw,width=160,height=120,framerate=25/1 ! x264enc "
                                     "tune=zerolatency ! h264parse ! mp4mux faststart=false "
                                     "reserved-max-duration=3600000000000 "
                                     "reserved-moov-update-period=500000000 ! filesink "
                                     "location=\"%1\"")
                              .arg(path)));
    if (!gst.waitForStarted(10000))
        return false;
    QTest::qWait(3500);
    gst.kill();
    gst.waitForFinished(5000);
    return probedDuration(path) > 1.0;
}

} // namespace

// The recovery of a clip that a crash cut off, itself killed at random points and run again: the
// clip is never lost or left half written, and it ends linked once.
class TestRecordingRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedRecoveryEndsLinkedOnce();

private:
    QString clipRows() const
    {
        return m_fixture.sql(
                "SELECT COUNT(*) FROM SECOBSMM m JOIN SECOBS o ON m.OMM_Observation_FK = "
                "o.OBS_PK WHERE o.OBS_Inspection_FK = 'i2' AND m.OMM_Type = 'CLI' AND "
                "m.OMM_FileName = 'A1_0001.mp4';");
    }
    QString placeholders() const
    {
        return m_fixture.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i2' AND "
                             "(OBS_Control & 32768) != 0;");
    }

    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_fixture;
};

void TestRecordingRecovery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("Recovery")));
}

void TestRecordingRecovery::killedRecoveryEndsLinkedOnce()
{
    const QString clip = m_fixture.project.folder + "Video/Sec/A1_0001.mp4";
    const QString killedClip = m_dir.filePath(QStringLiteral("killed.mp4"));
    QVERIFY(makeKilledClip(killedClip));
    const double recorded = probedDuration(killedClip);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), m_fixture.project.folder);
    // The clip as the crash left it, with its note; i2 has no observation, so the recovery
    // makes a placeholder and the video record under it.
    const auto reset = [&] {
        m_fixture.sql("DELETE FROM SECOBSMM WHERE OMM_Observation_FK IN (SELECT OBS_PK FROM "
                      "SECOBS WHERE OBS_Inspection_FK = 'i2'); DELETE FROM SECOBS WHERE "
                      "OBS_Inspection_FK = 'i2';");
        QFile::remove(clip);
        return QFile::copy(killedClip, clip) && CRecordingJournal::write(clip, "i2");
    };
    // A child run to its end, or killed after that many milliseconds; true when killed.
    const auto runChild = [&](int killAfter) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        if (killAfter >= 0 && !child.waitForFinished(killAfter)) {
            child.kill();
            child.waitForFinished(10000);
            return true;
        }
        child.waitForFinished(60000);
        return false;
    };
    QVERIFY(reset());
    QElapsedTimer whole;
    whole.start();
    runChild(-1);
    const int wholeMs = int(whole.elapsed());
    QCOMPARE(clipRows(), QStringLiteral("1"));

    int killed = 0;
    for (int round = 0; round < 8; ++round) {
        QVERIFY(reset());
        const int delay = int(QRandomGenerator::global()->bounded(wholeMs));
        killed += runChild(delay) ? 1 : 0;
        // Whatever the moment: one clip, whole; at most one placeholder and one record.
        QVERIFY2(qAbs(probedDuration(clip) - recorded) < 0.3, qPrintable(QString::number(delay)));
        QVERIFY(placeholders().toInt() <= 1);
        QVERIFY(clipRows().toInt() <= 1);
        // Started again, to the end: linked once, nothing left beside it.
        runChild(-1);
        QVERIFY(CRecordingJournal::find(m_fixture.project.folder).isEmpty());
        QCOMPARE(clipRows(), QStringLiteral("1"));
        QCOMPARE(placeholders(), QStringLiteral("1"));
        QVERIFY(qAbs(probedDuration(clip) - recorded) < 0.3);
        QCOMPARE(QDir(m_fixture.project.folder + "Video/Sec")
                         .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"A1_0001.mp4", "A1_clip.mp4", "A1_clip.txt", "S2_clip.mp4"}));
    }
    qInfo("%d of 8 recoveries killed within a whole run of %d ms", killed, wholeMs);
}

// The child: the project opened, its cut-off clips recovered, until killed or done.
int runChild(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    CDatabaseLibrary::initialize();
    TestSupport::ObjectCommandFixture fixture;
    fixture.project.folder = QString::fromLocal8Bit(qgetenv(childVariable));
    if (!fixture.load())
        return 2;
    CVideoCreationHandler handler(*fixture.manager);
    CRecordingRecovery recovery(handler, nullptr);
    QObject::connect(&recovery, &CRecordingRecovery::finished, &application,
                     &QCoreApplication::quit);
    recovery.recover(fixture.projectObject);
    if (!recovery.isBusy())
        return 0;
    return application.exec();
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestRecordingRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordingrecovery.moc"
