#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/cvideomergecoordinator.h"
#include "libmultimedia/cvideomerger.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/crecordingrecovery.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QCryptographicHash>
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
using Tavrin::AppLogic::CVideoMergeCoordinator;
using Tavrin::QmlWrapper::CRecordingRecovery;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;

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

// A whole clip of that many frames, written as fast as it encodes.
bool makeClip(const QString &path, int frames)
{
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              QProcess::splitCommand(
                      QStringLiteral("-q videotestsrc num-buffers=%1 ! "
                                     "video/x-raw,width=320,height=240,framerate=25/1 ! x264enc "
                                     "speed-preset=ultrafast tune=zerolatency ! h264parse ! mp4mux "
                                     "! filesink location=\"%2\"")
                              .arg(frames)
                              .arg(path)));
    return gst.waitForFinished(60000) && gst.exitCode() == 0 && probedDuration(path) > 0;
}

// The clip up to where its frames begin: the header of its media data box and nothing of it.
bool cutWhereFramesBegin(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    for (qint64 at = 0; at + 8 <= bytes.size();) {
        const auto byte = [&](qint64 i) {
            return quint64(quint8(bytes.at(int(i))));
        };
        quint64 size = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        qint64 header = 8;
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = size << 8 | byte(at + i);
            header = 16;
        }
        if (bytes.mid(int(at) + 4, 4) == "mdat") {
            QFile target(to);
            return target.open(QIODevice::WriteOnly)
                   && target.write(bytes.left(int(at + header))) == at + header;
        }
        if (size < quint64(header))
            return false;
        at += qint64(size);
    }
    return false;
}

QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// The titles and bodies of the messages shown since the last call.
QStringList takeMessages()
{
    QStringList shown;
    for (UiMessage *message : UiMessenger::instance()->history()) {
        if (message)
            shown.append(message->getTitle() + QStringLiteral(": ") + message->getBody());
    }
    UiMessenger::instance()->clearHistory();
    return shown;
}

// The hidden copies a recovery writes beside the clips.
QStringList repairCopies(const QString &projectFolder)
{
    QStringList copies;
    for (const char *part : {"Video/Sec", "Video/Nod"}) {
        const QDir folder(projectFolder + QLatin1String(part));
        for (const QString &name :
             folder.entryList({QStringLiteral(".*.repair.mp4")}, QDir::Files | QDir::Hidden))
            copies.append(folder.filePath(name));
    }
    return copies;
}

QString mediaRows(const TestSupport::ObjectCommandFixture &fixture)
{
    return fixture.sql("SELECT (SELECT COUNT(*) FROM SECOBS) || ',' || (SELECT COUNT(*) FROM "
                       "SECOBSMM) || ',' || (SELECT COUNT(*) FROM NODOBS) || ',' || (SELECT "
                       "COUNT(*) FROM NODOBSMM) || ',' || (SELECT COUNT(*) FROM DOCU);");
}

// Recovers what the project's notes name, to the end; false when it did not end.
bool recoverAll(TestSupport::ObjectCommandFixture &fixture, CVideoCreationHandler &handler,
                Tavrin::Multimedia::CVideoMerger *merger = nullptr)
{
    CRecordingRecovery recovery(handler, merger);
    QSignalSpy finished(&recovery, &CRecordingRecovery::finished);
    recovery.recover(fixture.projectObject);
    return !recovery.isBusy() || finished.wait(60000);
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
    void clipsNotOursAreLeftAlone_data();
    void clipsNotOursAreLeftAlone();
    void emptyClipIsReported();
    void runningRecordingDefersTheLink();
    void documentVideoIsNamed();
    void deletedWhileCopyingLeavesTheClip();

private:
    // A project of its own, loaded, for a test that changes its files.
    bool freshProject(TestSupport::ObjectCommandFixture &fixture, const QString &name)
    {
        return fixture.create(m_dir.filePath(QStringLiteral("fresh")), name) && fixture.load();
    }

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
    QString m_killedClip;
};

void TestRecordingRecovery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("Recovery")));
    m_killedClip = m_dir.filePath(QStringLiteral("killed.mp4"));
    QVERIFY(makeKilledClip(m_killedClip));
}

void TestRecordingRecovery::killedRecoveryEndsLinkedOnce()
{
    const QString clip = m_fixture.project.folder + "Video/Sec/A1_0001.mp4";
    const QString killedClip = m_killedClip;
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

// What the recovery must neither link nor change: a clip cut where its frames begin, a note
// naming an inspection of the other folder's kind, and links that lead to another project.
enum class Layout { CutClip, SectionClipForNode, NodeClipForSection, LinkedClip, LinkedFolder };
Q_DECLARE_METATYPE(Layout)

void TestRecordingRecovery::clipsNotOursAreLeftAlone_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::newRow("cut where its frames begin") << Layout::CutClip;
    QTest::newRow("section clip noted for a node inspection") << Layout::SectionClipForNode;
    QTest::newRow("node clip noted for a section inspection") << Layout::NodeClipForSection;
    QTest::newRow("clip linked to another project's") << Layout::LinkedClip;
    QTest::newRow("node folder linked to another project's") << Layout::LinkedFolder;
}

void TestRecordingRecovery::clipsNotOursAreLeftAlone()
{
    QFETCH(Layout, layout);
    static int round = 0;
    ++round;
    TestSupport::ObjectCommandFixture fixture;
    TestSupport::ObjectCommandFixture other;
    QVERIFY(freshProject(fixture, QStringLiteral("Alone%1").arg(round)));
    QVERIFY(other.create(m_dir.filePath(QStringLiteral("fresh")),
                         QStringLiteral("Other%1").arg(round)));
    const QString sec = fixture.project.folder + "Video/Sec/";
    const QString nod = fixture.project.folder + "Video/Nod/";
    QVERIFY(QDir().mkpath(nod));
    // The clip the note names, and the file whose bytes must not change.
    QString clip;
    QString watched;
    switch (layout) {
    case Layout::CutClip:
        clip = sec + "A1_0001.mp4";
        QVERIFY(cutWhereFramesBegin(m_killedClip, clip));
        QVERIFY(CRecordingJournal::write(clip, "i2"));
        watched = clip;
        break;
    case Layout::SectionClipForNode:
        clip = sec + "A1_0001.mp4";
        QVERIFY(QFile::copy(m_killedClip, clip) && CRecordingJournal::write(clip, "ni1"));
        watched = clip;
        break;
    case Layout::NodeClipForSection:
        clip = nod + "N1_0001.mp4";
        QVERIFY(QFile::copy(m_killedClip, clip) && CRecordingJournal::write(clip, "i2"));
        watched = clip;
        break;
    case Layout::LinkedClip:
        watched = other.project.folder + "Video/Sec/A1_0001.mp4";
        QVERIFY(QFile::copy(m_killedClip, watched));
        clip = sec + "A1_0001.mp4";
        QVERIFY(QFile::link(watched, clip) && CRecordingJournal::write(clip, "i2"));
        break;
    case Layout::LinkedFolder: {
        const QString otherNod = other.project.folder + "Video/Nod/";
        QVERIFY(QDir().mkpath(otherNod));
        watched = otherNod + "N1_0001.mp4";
        QVERIFY(QFile::copy(m_killedClip, watched) && CRecordingJournal::write(watched, "ni1"));
        QVERIFY(QDir().rmdir(nod));
        QVERIFY(QFile::link(QDir::cleanPath(otherNod), QDir::cleanPath(nod)));
        break;
    }
    }
    const QByteArray before = checksum(watched);
    QVERIFY(!before.isEmpty());
    const QString rows = mediaRows(fixture);
    const QString otherRows = mediaRows(other);
    takeMessages();

    CVideoCreationHandler handler(*fixture.manager);
    QVERIFY(recoverAll(fixture, handler));

    QCOMPARE(mediaRows(fixture), rows);
    QCOMPARE(mediaRows(other), otherRows);
    QCOMPARE(checksum(watched), before);
    QCOMPARE(repairCopies(fixture.project.folder), QStringList());
    QCOMPARE(repairCopies(other.project.folder), QStringList());
    const QStringList messages = takeMessages();
    if (layout == Layout::LinkedFolder) {
        // Another project's note stays for that project.
        QVERIFY(QFile::exists(CRecordingJournal::notePath(watched)));
        QCOMPARE(messages, QStringList());
        return;
    }
    QCOMPARE(QFileInfo(clip).isSymLink(), layout == Layout::LinkedClip);
    // Told once, naming where the clip is; its note is done with.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith("Recording not recovered: ")
                     && messages.first().contains(
                             QDir(fixture.project.folder).relativeFilePath(clip)),
             qPrintable(messages.first()));
    QVERIFY(CRecordingJournal::find(fixture.project.folder).isEmpty());
}

void TestRecordingRecovery::emptyClipIsReported()
{
    TestSupport::ObjectCommandFixture fixture;
    QVERIFY(freshProject(fixture, QStringLiteral("Empty")));
    const QString clip = fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QFile empty(clip);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(CRecordingJournal::write(clip, "i2"));
    const QString rows = mediaRows(fixture);
    takeMessages();

    CVideoCreationHandler handler(*fixture.manager);
    QVERIFY(recoverAll(fixture, handler));

    QCOMPARE(mediaRows(fixture), rows);
    QVERIFY(!QFileInfo::exists(clip));
    QVERIFY(CRecordingJournal::find(fixture.project.folder).isEmpty());
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("holds no video")
                     && messages.first().contains("Video/Sec/A1_0001.mp4"),
             qPrintable(messages.first()));
}

// The operator records when the copy ends: nothing is linked in the recording's stead, the clip
// waits whole with its note, the operator is told, and the next opening links it.
void TestRecordingRecovery::runningRecordingDefersTheLink()
{
    TestSupport::ObjectCommandFixture fixture;
    QVERIFY(freshProject(fixture, QStringLiteral("Busy")));
    const QString clip = fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QVERIFY(QFile::copy(m_killedClip, clip) && CRecordingJournal::write(clip, "i2"));
    const double recorded = probedDuration(m_killedClip);
    const QString rows = mediaRows(fixture);
    takeMessages();

    CVideoCreationHandler handler(*fixture.manager);
    handler.setState(CVideoCreationHandler::StateRecordingVideo);
    QVERIFY(recoverAll(fixture, handler));
    QCOMPARE(mediaRows(fixture), rows);
    QVERIFY(qAbs(probedDuration(clip) - recorded) < 0.3);
    QCOMPARE(CRecordingJournal::find(fixture.project.folder).size(), 1);
    QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("Video/Sec/A1_0001.mp4")
                     && messages.first().contains("next time"),
             qPrintable(messages.first()));

    handler.setState(CVideoCreationHandler::StateIdle);
    QVERIFY(recoverAll(fixture, handler));
    QCOMPARE(fixture.sql("SELECT COUNT(*) FROM SECOBSMM m JOIN SECOBS o ON "
                         "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'i2' AND "
                         "m.OMM_FileName = 'A1_0001.mp4';"),
             QStringLiteral("1"));
    QVERIFY(CRecordingJournal::find(fixture.project.folder).isEmpty());
    messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith("Recording recovered: ")
                     && messages.first().contains("linked to its inspection"),
             qPrintable(messages.first()));
}

// Too little room to join the clip to the inspection's video: the operator learns where the
// clip went.
void TestRecordingRecovery::documentVideoIsNamed()
{
    TestSupport::ObjectCommandFixture fixture;
    // i1's first observation carries its video.
    QVERIFY(fixture.create(m_dir.filePath(QStringLiteral("fresh")), QStringLiteral("Document"),
                           "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';")
            && fixture.load());
    const QString clip = fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QVERIFY(QFile::copy(m_killedClip, clip) && CRecordingJournal::write(clip, "i1"));
    takeMessages();
    CVideoMergeCoordinator::setFreeSpaceFunction([](const QString &) { return qint64(10); });
    CVideoCreationHandler handler(*fixture.manager);
    Tavrin::Multimedia::CVideoMerger merger;
    const bool ended = recoverAll(fixture, handler, &merger);
    CVideoMergeCoordinator::setFreeSpaceFunction(nullptr);
    QVERIFY(ended);

    const QString kept = fixture.project.folder + "Misc/Docu/A1_0001.mp4";
    QVERIFY(qAbs(probedDuration(kept) - probedDuration(m_killedClip)) < 0.3);
    QCOMPARE(fixture.sql("SELECT DOC_FileName FROM DOCU WHERE DOC_Record_REF = 'i1';"),
             QStringLiteral("A1_0001.mp4"));
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("document video")
                     && messages.first().contains("Misc/Docu/A1_0001.mp4"),
             qPrintable(messages.first()));
}

// The program ends while a copy runs: the copy stops with the recovery, nothing is written
// after it, and the clip with its note waits for the next opening.
void TestRecordingRecovery::deletedWhileCopyingLeavesTheClip()
{
    TestSupport::ObjectCommandFixture fixture;
    QVERIFY(freshProject(fixture, QStringLiteral("Deleted")));
    const QString clip = fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QVERIFY(makeClip(clip, 3000));
    QVERIFY(CRecordingJournal::write(clip, "i2"));
    const QByteArray before = checksum(clip);
    const QString rows = mediaRows(fixture);

    CVideoCreationHandler handler(*fixture.manager);
    auto *recovery = new CRecordingRecovery(handler, nullptr);
    recovery->recover(fixture.projectObject);
    QVERIFY(recovery->isBusy());
    delete recovery;
    QCOMPARE(repairCopies(fixture.project.folder), QStringList());
    // Whatever the copy's thread had left to do would show by now.
    QTest::qWait(1500);
    QCOMPARE(repairCopies(fixture.project.folder), QStringList());
    QCOMPARE(checksum(clip), before);
    QCOMPARE(mediaRows(fixture), rows);
    QCOMPARE(CRecordingJournal::find(fixture.project.folder).size(), 1);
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
