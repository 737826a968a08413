#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libdevicebackend/mediaprobe.h"
#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/testclips.h"
#include "libmultimedia/cvideomerger.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/crecordingrecovery.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <gst/gst.h>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CRecordingJournal;
using Tavrin::AppLogic::CVideoCreationHandler;
using Tavrin::Multimedia::CVideoMerger;
using Tavrin::QmlWrapper::CRecordingRecovery;

namespace {

// The project folder a child opens.
const char childVariable[] = "MERGE_CHILD_PROJECT";
const char clipName[] = "20261230_101500.mp4";

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// The merge that ends a continued recording, run in a child as the project's next opening does
// it, killed after each of its file steps and at random moments, then run again to its end: the
// inspection's video holds the old footage and the new once, and nothing is left beside it.
class TestMergeKills : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAfterEveryFileStep();
    void killedAtRandomMoments();
    void recordingMovesAreSynced();

private:
    QString video() const { return m_fixture.project.folder + "Video/Sec/A1_clip.mp4"; }
    QString clip() const { return m_fixture.project.folder + "Video/Sec/" + clipName; }
    bool reset();
    // Run to its end, or killed after that file step or that many milliseconds; true when killed.
    // With a log, its file steps and syncs are written there.
    bool runChild(int killAfterStep, int killAfterMs = -1, const QString &log = QString());
    // What must hold whenever the child was killed.
    void checkCutOff(const QString &when);
    // What must hold once a child ran to its end.
    void checkWhole(const QString &when);

    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_fixture;
    QString m_old;
    QString m_new;
    double m_oldSeconds = 0;
    double m_newSeconds = 0;
    int m_newFrames = 0;
    int m_oldFrames = 0;
};

void TestMergeKills::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // The first observation of i1 carries its video and a photo; the control word says so.
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("Merge"),
                             "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"));
    m_old = m_dir.filePath(QStringLiteral("old.mp4"));
    m_new = m_dir.filePath(QStringLiteral("new.mp4"));
    QVERIFY(makeClip(m_old, 160, 120, 2, 10, QStringLiteral("smpte")));
    QVERIFY(makeClip(m_new, 160, 120, 3, 10, QStringLiteral("ball")));
    m_oldSeconds = MediaProbe::duration(m_old);
    m_newSeconds = MediaProbe::duration(m_new);
    m_oldFrames = MediaProbe::frameTimes(m_old).size();
    m_newFrames = MediaProbe::frameTimes(m_new).size();
    QVERIFY(m_oldSeconds > 1.5 && m_newSeconds > 2.5);
}

bool TestMergeKills::reset()
{
    const QString folder = m_fixture.project.folder;
    for (const QString &sub : {QStringLiteral("Video/Sec/"), QStringLiteral("Misc/Docu/")}) {
        for (const QString &name : folderEntries(folder + sub)) {
            if (name != "A1_clip.txt" && name != "S2_clip.mp4" && name != "A1_plan.jpg")
                QFile::remove(folder + sub + name);
        }
    }
    // The inspection's video, and the clip of the recording that continued it with its note.
    return QFile::copy(m_old, video()) && QFile::copy(m_new, clip())
           && CRecordingJournal::write(clip(), QStringLiteral("i1"));
}

bool TestMergeKills::runChild(int killAfterStep, int killAfterMs, const QString &log)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), m_fixture.project.folder);
    if (killAfterStep > 0 || !log.isEmpty()) {
        environment.insert("LD_PRELOAD", QStringLiteral(FILE_STEP_KILL_LIBRARY));
        environment.insert("FILE_STEP_KILL_ROOT", m_fixture.project.folder);
        if (killAfterStep > 0)
            environment.insert("FILE_STEP_KILL_AFTER", QString::number(killAfterStep));
        if (!log.isEmpty())
            environment.insert("FILE_STEP_LOG", log);
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs)) {
        child.kill();
        child.waitForFinished(10000);
        return true;
    }
    if (!child.waitForFinished(120000))
        child.kill();
    return child.exitStatus() == QProcess::CrashExit;
}

void TestMergeKills::checkCutOff(const QString &when)
{
    // The inspection's file is the old video or the whole joined one, never missing or half.
    const int frames = MediaProbe::frameTimes(video()).size();
    QVERIFY2(frames == m_oldFrames || frames == m_oldFrames + m_newFrames,
             qPrintable(when + QStringLiteral(": %1 frames").arg(frames)));
    // While the old one is there, the clip is there with its note.
    if (frames == m_oldFrames) {
        QVERIFY2(MediaProbe::frameTimes(clip()).size() == m_newFrames, qPrintable(when));
        QVERIFY2(QFile::exists(CRecordingJournal::notePath(clip())), qPrintable(when));
    }
}

void TestMergeKills::checkWhole(const QString &when)
{
    const QString folder = m_fixture.project.folder;
    const QByteArray whenText = when.toUtf8();
    const char *where = whenText.constData();
    QVERIFY2(qAbs(MediaProbe::duration(video()) - (m_oldSeconds + m_newSeconds)) < 0.15, where);
    QVERIFY2(MediaProbe::frameTimes(video()).size() == m_oldFrames + m_newFrames, where);
    QVERIFY2(MediaProbe::decodeErrors(video()).isEmpty(), where);
    // Nothing beside it: no clip, no note, no merge output, no copy of the old video.
    QCOMPARE(folderEntries(folder + "Video/Sec"),
             QStringList({"A1_clip.mp4", "A1_clip.txt", "S2_clip.mp4"}));
    QCOMPARE(folderEntries(folder + "Misc/Docu"), QStringList("A1_plan.jpg"));
    QVERIFY2(CRecordingJournal::find(folder).isEmpty(), where);
    // A merge writes no row: the video's row is the one it had, and no document video came.
    QCOMPARE(m_fixture.sql("SELECT group_concat(OMM_FileName) FROM SECOBSMM m JOIN SECOBS o ON "
                           "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'i1' AND "
                           "m.OMM_Type = 'CLI';"),
             QStringLiteral("A1_clip.mp4"));
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM DOCU WHERE DOC_Type = 'CLI';"),
             QStringLiteral("0"));
    QCOMPARE(m_fixture.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

void TestMergeKills::killedAfterEveryFileStep()
{
    int step = 1;
    for (; step < 60; ++step) {
        QVERIFY(reset());
        const bool killed = runChild(step);
        const QString when = QStringLiteral("after file step %1").arg(step);
        if (killed)
            checkCutOff(when);
        if (QTest::currentTestFailed())
            return;
        // Opened again, to the end.
        if (killed)
            QVERIFY2(!runChild(-1), qPrintable(when));
        checkWhole(when);
        if (QTest::currentTestFailed() || !killed)
            break;
    }
    QVERIFY2(step > 3 && step < 60, qPrintable(QString::number(step)));
    qInfo("a merge of %d file steps, killed after each", step - 1);
}

void TestMergeKills::killedAtRandomMoments()
{
    QVERIFY(reset());
    QElapsedTimer whole;
    whole.start();
    QVERIFY(!runChild(-1));
    const int wholeMs = int(whole.elapsed());
    checkWhole(QStringLiteral("a whole run"));
    int killed = 0;
    for (int round = 0; round < 20; ++round) {
        QVERIFY(reset());
        const int delay = int(QRandomGenerator::global()->bounded(wholeMs));
        const QString when = QStringLiteral("killed after %1 ms").arg(delay);
        if (runChild(-1, delay)) {
            ++killed;
            checkCutOff(when);
            QVERIFY2(!runChild(-1), qPrintable(when));
        }
        checkWhole(when);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d of 20 merges killed within a whole run of %d ms", killed, wholeMs);
}

// A power cut must find what a kill finds: a recording that takes a name of the project (the
// repaired clip, the joined video) is on the disk before, and its folder after, the step; so is a
// recording's removal before the removal of its note.
void TestMergeKills::recordingMovesAreSynced()
{
    QVERIFY(reset());
    const QString log = m_dir.filePath(QStringLiteral("steps.log"));
    QFile::remove(log);
    QVERIFY(!runChild(-1, -1, log));
    checkWhole(QStringLiteral("a logged run"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    struct Step
    {
        QString what;
        QString first;
        QString second;
    };
    QVector<Step> steps;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            steps.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                          QString::fromUtf8(fields[2])});
    }
    const auto isRecording = [](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        return !name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".mp4"));
    };
    // The folder synced after step i, before the next step.
    const auto folderSyncedAfter = [&](int i, const QString &path) {
        const QString folder = QFileInfo(path).absolutePath();
        for (int j = i + 1; j < steps.size() && steps[j].what == QLatin1String("fsync"); ++j) {
            if (steps[j].first == folder)
                return true;
        }
        return false;
    };
    int checked = 0;
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        if (step.what.startsWith(QLatin1String("rename")) && isRecording(step.second)) {
            bool synced = false;
            for (int j = i - 1; j >= 0 && !synced; --j)
                synced = steps[j].what == QLatin1String("fsync") && steps[j].first == step.first;
            QVERIFY2(synced, qPrintable(QStringLiteral("not synced before it took its name: ")
                                        + step.first));
            QVERIFY2(folderSyncedAfter(i, step.second),
                     qPrintable(QStringLiteral("folder not synced after: ") + step.second));
            ++checked;
        } else if (step.what.startsWith(QLatin1String("unlink")) && isRecording(step.first)) {
            QVERIFY2(folderSyncedAfter(i, step.first),
                     qPrintable(QStringLiteral("folder not synced after removing: ") + step.first));
            ++checked;
        }
    }
    // The repaired clip, the joined video and the clip's removal.
    QVERIFY2(checked >= 3, qPrintable(QString::number(checked)));
}

// The child: the project opened with a real merger, its cut-off clips recovered, until killed or
// done.
int runChild(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    gst_init(nullptr, nullptr);
    CDatabaseLibrary::initialize();
    TestSupport::ObjectCommandFixture fixture;
    fixture.project.folder = QString::fromLocal8Bit(qgetenv(childVariable));
    if (!fixture.load())
        return 2;
    Velk::Multimedia::VideoMergerBackend backend;
    backend.initialize();
    CVideoMerger merger;
    merger.setBackend(&backend);
    CVideoCreationHandler handler(*fixture.manager);
    CRecordingRecovery recovery(handler, &merger);
    QObject::connect(&recovery, &CRecordingRecovery::finished, &application,
                     &QCoreApplication::quit);
    recovery.recover(fixture.projectObject);
    const int result = recovery.isBusy() ? application.exec() : 0;
    merger.setBackend(nullptr);
    return result;
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestMergeKills test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mergekills.moc"
