#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/cvideomergecoordinator.h"
#include "libdevicebackend/mediaprobe.h"
#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/testclips.h"
#include "libmultimedia/cvideomerger.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/crecordingrecovery.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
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
// Set for a child that finds too little room to join the clip: it becomes a document video.
const char noRoomVariable[] = "MERGE_CHILD_NO_ROOM";
const char clipName[] = "20261230_101500.mp4";

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The section catalog of a customer whose joined videos take a name with the date and time.
const char customerCatalog[] = "4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e";

qint64 noRoom(const QString &)
{
    return 10;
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
    void killedAfterEveryFileStep_data();
    void killedAfterEveryFileStep();
    void killedAtRandomMoments();
    void recordingMovesAreSynced();

private:
    QString video() const { return m_fixture.project.folder + "Video/Sec/A1_clip.mp4"; }
    // The inspection's video as its row names it.
    QString videoName() const
    {
        return m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'v1';");
    }
    QString clip() const { return m_fixture.project.folder + "Video/Sec/" + clipName; }
    QStringList documentVideos() const
    {
        return QDir(m_fixture.project.folder + "Misc/Docu").entryList({"*.mp4"}, QDir::Files);
    }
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
    // False while the child finds no room to join the clip.
    bool m_joined = true;
    // The project's catalog names joined videos with the date and time.
    bool m_customerNaming = false;
    QByteArray m_oldInfo;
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
    QFile info(m_fixture.project.folder + "Video/Sec/A1_clip.txt");
    QVERIFY(info.open(QIODevice::ReadOnly));
    m_oldInfo = info.readAll();
}

bool TestMergeKills::reset()
{
    const QString folder = m_fixture.project.folder;
    for (const QString &sub : {QStringLiteral("Video/Sec/"), QStringLiteral("Misc/Docu/")}) {
        for (const QString &name : folderEntries(folder + sub)) {
            if (name != "S2_clip.mp4" && name != "A1_plan.jpg")
                QFile::remove(folder + sub + name);
        }
    }
    // The rows and the clip information file as a run found them: a renamed video, a document
    // video.
    m_fixture.sql("UPDATE SECOBSMM SET OMM_FileName = 'A1_clip.mp4' WHERE OMM_PK = 'v1';"
                  "DELETE FROM DOCU WHERE DOC_Type = 'CLI';");
    QFile info(folder + "Video/Sec/A1_clip.txt");
    if (!info.open(QIODevice::WriteOnly) || info.write(m_oldInfo) != m_oldInfo.size())
        return false;
    info.close();
    // The inspection's video, and the clip of the recording that continued it with its note.
    return QFile::copy(m_old, video()) && QFile::copy(m_new, clip())
           && CRecordingJournal::write(clip(), QStringLiteral("i1"));
}

bool TestMergeKills::runChild(int killAfterStep, int killAfterMs, const QString &log)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), m_fixture.project.folder);
    if (!m_joined)
        environment.insert(QString::fromLatin1(noRoomVariable), QStringLiteral("1"));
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
    // The row names a file that is there, unless the rename to the customer's name was cut off
    // between the file and its row: the next opening undoes that.
    const QString named = m_fixture.project.folder + "Video/Sec/" + videoName();
    if (m_customerNaming && !QFile::exists(named))
        return;
    const int frames = MediaProbe::frameTimes(named).size();
    if (!m_joined) {
        // The old video stays; the clip is in its folder with its note, or moved to the
        // documents with its note naming it there, or linked there.
        QVERIFY2(frames == m_oldFrames, qPrintable(when));
        const QStringList documents = documentVideos();
        if (QFile::exists(clip())) {
            QVERIFY2(MediaProbe::frameTimes(clip()).size() == m_newFrames, qPrintable(when));
            QVERIFY2(QFile::exists(CRecordingJournal::notePath(clip())), qPrintable(when));
            QVERIFY2(documents.isEmpty(), qPrintable(when));
            return;
        }
        QVERIFY2(documents.size() == 1, qPrintable(when + ": " + documents.join(',')));
        const QString document = documents.first();
        QVERIFY2(MediaProbe::frameTimes(m_fixture.project.folder + "Misc/Docu/" + document).size()
                         == m_newFrames,
                 qPrintable(when));
        const bool linked =
                m_fixture.sql("SELECT COUNT(*) FROM DOCU WHERE DOC_FileName = '" + document + "';")
                == QLatin1String("1");
        QVERIFY2(linked || CRecordingJournal::read(clip()).documentFile == document,
                 qPrintable(when));
        return;
    }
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
    if (!m_joined) {
        // The old video as it was, the clip once as a document video of the inspection.
        QVERIFY2(MediaProbe::frameTimes(video()).size() == m_oldFrames, where);
        QCOMPARE(folderEntries(folder + "Video/Sec"),
                 QStringList({"A1_clip.mp4", "A1_clip.txt", "S2_clip.mp4"}));
        const QStringList documents = documentVideos();
        QVERIFY2(documents.size() == 1, qPrintable(when + ": " + documents.join(',')));
        QVERIFY2(MediaProbe::frameTimes(folder + "Misc/Docu/" + documents.first()).size()
                         == m_newFrames,
                 where);
        QVERIFY2(CRecordingJournal::find(folder).isEmpty(), where);
        QCOMPARE(m_fixture.sql("SELECT group_concat(DOC_FileName) FROM DOCU WHERE DOC_Type = "
                               "'CLI' AND DOC_Record_REF = 'i1';"),
                 documents.first());
        QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM DOCU WHERE DOC_Type = 'CLI';"),
                 QStringLiteral("1"));
        QCOMPARE(m_fixture.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
        return;
    }
    // With the customer's naming the joined video has a new name, and its clip information
    // file follows it.
    const QString name = videoName();
    QVERIFY2(m_customerNaming ? name.startsWith("A1_") && name != "A1_clip.mp4"
                              : name == "A1_clip.mp4",
             qPrintable(when + ": " + name));
    const QString joined = folder + "Video/Sec/" + name;
    QVERIFY2(qAbs(MediaProbe::duration(joined) - (m_oldSeconds + m_newSeconds)) < 0.15, where);
    QVERIFY2(MediaProbe::frameTimes(joined).size() == m_oldFrames + m_newFrames, where);
    QVERIFY2(MediaProbe::decodeErrors(joined).isEmpty(), where);
    // Nothing beside it: no clip, no note, no merge output, no copy of the old video.
    QStringList expected({name, QFileInfo(name).completeBaseName() + ".txt", "S2_clip.mp4"});
    expected.sort();
    QCOMPARE(folderEntries(folder + "Video/Sec"), expected);
    QFile info(folder + "Video/Sec/" + expected.at(1));
    QVERIFY2(info.open(QIODevice::ReadOnly) && info.readAll().startsWith(m_oldInfo), where);
    QCOMPARE(folderEntries(folder + "Misc/Docu"), QStringList("A1_plan.jpg"));
    QVERIFY2(CRecordingJournal::find(folder).isEmpty(), where);
    // A merge writes no row: the video's row is the one it had, and no document video came.
    QCOMPARE(m_fixture.sql("SELECT group_concat(OMM_FileName) FROM SECOBSMM m JOIN SECOBS o ON "
                           "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'i1' AND "
                           "m.OMM_Type = 'CLI';"),
             name);
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM DOCU WHERE DOC_Type = 'CLI';"),
             QStringLiteral("0"));
    QCOMPARE(m_fixture.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

void TestMergeKills::killedAfterEveryFileStep_data()
{
    QTest::addColumn<bool>("joined");
    QTest::addColumn<bool>("customerNaming");
    QTest::newRow("joined") << true << false;
    // The joined video and its clip information file are renamed after the merge.
    QTest::newRow("joined and renamed") << true << true;
    // Too little room: the clip is moved to the documents and linked there.
    QTest::newRow("no room to join") << false << false;
}

void TestMergeKills::killedAfterEveryFileStep()
{
    QFETCH(bool, joined);
    QFETCH(bool, customerNaming);
    m_joined = joined;
    m_customerNaming = customerNaming;
    m_fixture.sql(QStringLiteral("UPDATE JOB SET JOB_DefSectionCat_REF = %1;")
                          .arg(customerNaming ? QStringLiteral("'%1'").arg(customerCatalog)
                                              : QStringLiteral("NULL")));
    const auto restore = qScopeGuard([this] {
        m_joined = true;
        m_customerNaming = false;
        m_fixture.sql("UPDATE JOB SET JOB_DefSectionCat_REF = NULL;");
    });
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
    if (!qEnvironmentVariableIsEmpty(noRoomVariable))
        Tavrin::AppLogic::CVideoMergeCoordinator::setFreeSpaceFunction(noRoom);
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
