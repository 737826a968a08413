/*
 * Runs the video and photo handlers against small project databases, with a scripted recorder,
 * merger and picture source. A recording goes from createVideo() through the recorder's states to
 * a video file, a clip file of index lines, a merge if the inspection already has a video, and a
 * database record; the tests check these and what a failure leaves behind. Recorder and merger are
 * shared, so init() resets their backends and makes a new project for each run. Much of a
 * handler's work is queued, so tests run the event loop until it is idle.
 */
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cphotocreationhandler.h"
#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/cvideomergecoordinator.h"
#include "libapplogic/pantiltprovider.h"
#include "libmultimedia/cabstractvideomergerbackend.h"
#include "libmultimedia/cabstractvideorecorderbackend.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/cdurablefiles.h"
#include "libsharedbase/files/clipinfohandler.h"
#include "libsharedbase/locale/cprojectlocaledata.h"

#include "../libprojectdb/objectcommandfixture.h"
#include "clockrecorderbackend.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Tavrin::AppLogic;
using namespace Tavrin::Database;
using Tavrin::Multimedia::CAbstractVideoMergerBackend;
using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoMerger;
using Tavrin::Multimedia::CVideoRecorder;
using Tavrin::Shared::ClipInfoHandler;

namespace {

// A file that cannot be opened reads as a marker text, which tells it apart from an empty one in a
// failed comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs gst-launch-1.0 with the pipeline given (file names quoted inside it).
bool runGst(const QString &pipeline)
{
    QProcess gst;
    // splitCommand() splits at blanks but keeps a quoted part whole, so paths with blanks survive.
    // No shell takes part, and the exclamation marks reach GStreamer unchanged.
    gst.start(QStringLiteral("gst-launch-1.0"), QProcess::splitCommand("-q " + pipeline));
    // False covers a program that did not start, one still running after 20 seconds, a crash and
    // an exit code other than 0.
    return gst.waitForFinished(20000) && gst.exitStatus() == QProcess::NormalExit
           && gst.exitCode() == 0;
}

// An H.264 MP4 of the given number of frames at 25 frames/s, made by a software pipeline.
bool makeVideo(const QString &path, int frames)
{
    // filesink does not create folders, so the target folder has to be there first.
    QDir().mkpath(QFileInfo(path).path());
    // At 25 frames per second, 25 frames make a video of 1000 ms and 50 frames one of 2000 ms; the
    // lengths expected in the tests are built from these two.
    return runGst(QStringLiteral("videotestsrc num-buffers=%1 ! "
                                 "video/x-raw,width=64,height=48,framerate=25/1 ! x264enc ! "
                                 "mp4mux ! filesink location=\"%2\"")
                          .arg(frames)
                          .arg(path));
}

// The length gst-discoverer-1.0 reads from the file, in milliseconds; -1 when it reads none.
long long discoveredLength(const QString &path)
{
    QProcess discoverer;
    discoverer.start(QStringLiteral("gst-discoverer-1.0"), {path});
    if (!discoverer.waitForFinished(20000))
        return -1;
    // Takes the first three digits of the fraction; further digits are cut off, not rounded.
    const QRegularExpression duration(
            QStringLiteral("Duration: (\\d+):(\\d\\d):(\\d\\d)\\.(\\d{3})"));
    const auto match = duration.match(QString::fromUtf8(discoverer.readAllStandardOutput()));
    if (!match.hasMatch())
        return -1;
    // Hours to minutes, minutes to seconds, seconds to milliseconds: 0:00:03.000 gives ((0 * 60 +
    // 0) * 60 + 3) * 1000 + 0 = 3000.
    return ((match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong()) * 60
            + match.captured(3).toLongLong())
                   * 1000
           + match.captured(4).toLongLong();
}

// Steps through the recorder's states and reports the duration the test sets. The recording is
// either a few plain bytes or a real MP4 of videoFrames frames, whose discovered length is then
// what gst-discoverer-1.0 reads from the file to be continued.
class TestRecorderBackend : public ClockRecorderBackend
{
public:
    // Answers before it returns, so a test can look at the result straight after prepareVideo().
    void discover() override
    {
        // A failure sends its code and no success, and leaves discoveredMs as it was.
        if (discoveryError != CVideoCreationHandler::ErrorNone) {
            emit discovererFailure(discoveryError);
            return;
        }
        // With plain bytes there is nothing to measure, and discoveredMs keeps the value the test
        // has set.
        if (videoFrames > 0)
            discoveredMs = discoveredLength(m_discoverFileName);
        emit discovererSuccess();
    }
    // Only counts the calls, so a test can tell which of two recorders was reset.
    void reset() override { ++resets; }
    // Writes the whole recording between the two state changes, so the file is complete once
    // StateRecording is reported, and createVideo() returns with the recording running.
    void start() override
    {
        setState(CVideoRecorder::StateStarting);
        QDir().mkpath(QFileInfo(m_fileName).path());
        if (videoFrames > 0) {
            makeVideo(m_fileName, videoFrames);
        } else {
            QFile file(m_fileName);
            if (file.open(QIODevice::WriteOnly))
                file.write("NEW-RECORDING");
        }
        setState(CVideoRecorder::StateRecording);
    }
    // As the pipeline ends a recording before its storage is full: the file is finished, the
    // length and the error come while recording, then the recorder is idle.
    void fillStorage(long long milliseconds)
    {
        // The length goes out ahead of the error. fullStorageEndsLikeAStop() expects the handler
        // to treat the error that follows as part of the full storage and not to report it.
        emit storageFull(milliseconds);
        notifyErrorOccurred(CMediaObject::ErrorFileAccess);
        setState(CVideoRecorder::StateIdle);
    }
    // Reports an error without changing the state, so the test still has to stop the recorder
    // itself.
    void fail(CMediaObject::Error error) { notifyErrorOccurred(error); }

    // 0 writes a few plain bytes, which is quicker and enough where no test reads the video's
    // length.
    int videoFrames = 0;
    int resets = 0;
    // Another value than ErrorNone makes discover() fail with that code.
    CVideoCreationHandler::Error discoveryError = CVideoCreationHandler::ErrorNone;
};

// Joins the two inputs with a concat pipeline when both are MP4s, byte by byte otherwise, or
// fails when told to.
class TestMergerBackend : public CAbstractVideoMergerBackend
{
public:
    // Does the whole join before it returns, and reports the start, progress and end from inside
    // the call.
    void merge(const QUrl &first, const QUrl &second, const QUrl &output) override
    {
        setState(CVideoMerger::StateMergeing);
        notifyMergeStarted();
        bool merged = !fail;
        // An MP4 file starts with a four-byte size followed by the box type "ftyp". Only the first
        // input is looked at, so a test has to give both inputs the same form.
        if (merged && readAll(first.toString()).mid(4, 4) == "ftyp") {
            // concat plays its inputs in the order in which they are linked, so the first file has
            // to be named before the second one.
            merged = runGst(QStringLiteral("concat name=c ! h264parse ! mp4mux ! filesink "
                                           "location=\"%1\" filesrc location=\"%2\" ! qtdemux ! "
                                           "h264parse ! c. filesrc location=\"%3\" ! qtdemux ! "
                                           "h264parse ! c.")
                                    .arg(output.toString(), first.toString(), second.toString()));
        } else if (merged) {
            // The plain join puts the bytes one after the other: "OLD-VIDEO" and "NEW-RECORDING"
            // give "OLD-VIDEONEW-RECORDING".
            QFile out(output.toString());
            merged = out.open(QIODevice::WriteOnly)
                     && out.write(readAll(first.toString()) + readAll(second.toString())) >= 0;
        }
        if (!merged) {
            // Two errors in a row for one operation: mergerErrorKeepsTheRecording() expects the
            // handler to pass on a single one.
            notifyErrorOccurred(CMediaObject::ErrorInternal);
            notifyErrorOccurred(CMediaObject::ErrorFileAccess);
            setState(CVideoMerger::StateStopped);
            return;
        }
        notifyMergeProgress(100);
        // The state turns to stopped before the end is announced, and after a failure it is the
        // same state. It therefore does not tell a listener whether the join succeeded.
        setState(CVideoMerger::StateStopped);
        notifyMergeFinished();
    }
    bool fail = false;
};

// Writes the picture in its codec's format when asked, or keeps silent; answers later, as a
// streamer does.
class TestMediaObject : public CMediaObject
{
public:
    // The name is kept even when the source stays silent, so that a test can call answer() itself
    // at a later moment.
    void captureImage(const QString &fileName) override
    {
        requested = fileName;
        if (silent)
            return;
        // The zero timer fires from the event loop, so the picture arrives after createPhoto() has
        // returned and a second request can be made in between.
        QTimer::singleShot(0, this, [this] { answer(); });
    }
    QString imageCodec() const override { return codec; }
    void answer()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // save() creates no folder: if the target's folder is absent nothing is written, yet the
        // signal is still sent. Tests that capture into a new folder make it first.
        image.save(requested, codec == "image/jpeg" ? "JPEG" : "PNG");
        emit imageCaptured(requested);
    }

    // Decides both the format written by answer() and the suffix the handler chooses. An empty
    // codec is one the handler refuses.
    QString codec = QStringLiteral("image/png");
    QString requested;
    bool silent = false;
};

// Asks the file program about the content, so a picture whose suffix does not match its format is
// noticed. The first word of the answer is the type, as PNG or JPEG.
QString fileType(const QString &path)
{
    QProcess file;
    file.start("file", {"-b", path});
    file.waitForFinished(10000);
    return QString::fromUtf8(file.readAllStandardOutput()).section(' ', 0, 0);
}

// The handler as the interface layer drives a re-take: the next request only replaces the file.
class RetakeHandler : public CPhotoCreationHandler
{
public:
    using CPhotoCreationHandler::CPhotoCreationHandler;
    // Sets the base class's flag from outside. It holds for a single request, as
    // retakeWritesOnlyTheFile() checks.
    void setUpdateOnly(bool updateOnly) { m_updateOnly = updateOnly; }
};

class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

// Ten bytes are too few for even the smallest join in the tests: the fixture's one-byte video and
// the 13 bytes of "NEW-RECORDING" need 14.
qint64 noSpace(const QString &)
{
    return 10;
}

// Read by someSpace(). It lies outside the test class because the function installed in the
// coordinator gets a path and nothing else.
qint64 freeBytes = 0;

qint64 someSpace(const QString &)
{
    return freeBytes;
}

bool renameRefusingVideoFolderTarget(const QString &from, const QString &to, bool replace)
{
    // The merge output cannot take the inspection video's name; every other move works.
    if (to.endsWith(QLatin1String("Video/Sec/A1_clip.mp4")) && !from.contains("Misc/Docu"))
        return false;
    // The real move, so that the steps around the refused one have their true effect on the disk.
    return Tavrin::Shared::CDurableFiles::move(from, to, replace);
}

} // namespace

class TestVideoCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void errorCodes();
    void firstRecordingWithClipFile();
    void continuedRecordingMerges();
    void recordingNoteLastsAsLongAsTheRecording();
    void recoveredClipIsLinkedAsARecording_data();
    void recoveredClipIsLinkedAsARecording();
    void mergeSkippedForSpace();
    void mergeNeedsRoomForBothFiles_data();
    void mergeNeedsRoomForBothFiles();
    void fullStorageEndsLikeAStop_data();
    void fullStorageEndsLikeAStop();
    void mergeRenameFailureKeepsTheOldVideo();
    void mergerErrorKeepsTheRecording();
    void clipFileNames();
    void clipFileContinued_data();
    void clipFileContinued();
    void pauseAndResumeAddNoEntry();
    void entriesKeptWhileIndexingIsOff();
    void clipFileOnlyForIndexedRecordings_data();
    void clipFileOnlyForIndexedRecordings();
    void feetProjectIndexesInFeet();
    void nodeRecordingSkipsPipeObservations();
    void nodeInspectionWithoutObservations();
    void declinedContinuationLeavesTheRecorderAlone();
    void recordingToJoinWithoutMerger();
    void recordOfAnotherRequestIsNotTaken();
    void refusedStarts_data();
    void refusedStarts();
    void projectRecordings();
    void glenmarNamesCarryTheDateAndTime();
    void photoIntoAnOccupiedSlot();
    void photoSuffixFollowsTheCodec();
    void photoWhoseRecordFailsIsDeleted();
    void silentCaptureTimesOut();
    void silentRetakeKeepsThePicture();
    void retakeWritesOnlyTheFile();
    void pictureOfAnotherNameIsNotTaken();

private:
    // Looks through the sections of the loaded project. The result is null when no inspection has
    // the id.
    QSharedPointer<CPipeInspectionObject> inspection(const QString &id) const;
    // Runs the event loop until the handler is idle, and gives up with false after ten seconds.
    bool waitIdle(CVideoCreationHandler &handler) const;
    // Stops the recording and returns the index lines of the video's clip file.
    QByteArray stopAndReadIndex(CVideoCreationHandler &handler);

    // The parent folder of the projects of the whole run; each project gets its own name below it.
    QTemporaryDir m_root;
    TestSupport::ObjectCommandFixture m_fixture;
    // The backends are declared before the recorder and the merger that point to them. Members are
    // destroyed in reverse order, so the backends outlive their users.
    TestRecorderBackend m_recorderBackend;
    TestMergerBackend m_mergerBackend;
    CVideoRecorder m_recorder;
    CVideoMerger m_merger;
};

// Sets what stays the same for the whole run. The application name, the camera number and the
// laser values set here turn up again in the clip file that firstRecordingWithClipFile() expects.
void TestVideoCreation::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("corvane2-test"));
    m_recorder.setBackend(&m_recorderBackend);
    m_merger.setBackend(&m_mergerBackend);
    auto *provider = CoreApplication::instance()->panTiltProvider();
    // The clip file gives these in other units: 850 becomes Slope=8.5, a hundredth, and 12 becomes
    // Intercept=0.00012.
    provider->onLaserCalibrationParameter(850.0, 12.0);
    provider->onCameraIdAvailable(7);
}

// Runs before each test method and again for each row of its table, so no row sees the files or
// records of another.
void TestVideoCreation::init()
{
    // Static, so it counts on through the whole run and gives each project a folder name not used
    // before.
    static int count = 0;
    // The first observation of i1 carries its video and a photo in slot 1; the control word says
    // so.
    QVERIFY(m_fixture.create(m_root.path(), QStringLiteral("Video%1").arg(++count),
                             "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"));
    QVERIFY(m_fixture.load());
    m_recorderBackend.durationMs = 0;
    // -1 stands for a length that was not discovered; tests that need one set it themselves or
    // call prepareVideo().
    m_recorderBackend.discoveredMs = -1;
    m_recorderBackend.videoFrames = 0;
    m_recorderBackend.resets = 0;
    m_recorderBackend.discoveryError = CVideoCreationHandler::ErrorNone;
    m_mergerBackend.fail = false;
    // The counter and the pan and tilt provider belong to the application and keep their values
    // between tests. The first index line of a recording takes them over, which is why so many
    // expected lines start with 12.000.
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.0);
    CoreApplication::instance()->panTiltProvider()->onPanValue(0.0);
    CoreApplication::instance()->panTiltProvider()->onTiltValue(0.0);
}

// Runs after a failed test too, so a replaced disk function cannot reach the next test. The
// functions are put back before the project is unloaded.
void TestVideoCreation::cleanup()
{
    CVideoMergeCoordinator::setFreeSpaceFunction(nullptr);
    CVideoMergeCoordinator::setRenameFunction(nullptr);
    m_fixture.unload();
}

QSharedPointer<CPipeInspectionObject> TestVideoCreation::inspection(const QString &id) const
{
    const auto project = m_fixture.projectObject;
    for (int s = 0; s < project->sectionCount(); ++s) {
        const auto section = project->section(s);
        for (int i = 0; i < section->inspectionCount(); ++i) {
            if (section->inspection(i)->id() == id)
                return section->inspection(i);
        }
    }
    return {};
}

bool TestVideoCreation::waitIdle(CVideoCreationHandler &handler) const
{
    QElapsedTimer timer;
    timer.start();
    // The merge and the writing of the record go on in the event loop, which qWait() runs. A plain
    // sleep would leave the handler waiting for ever.
    while (!handler.isIdle() && timer.elapsed() < 10000)
        QTest::qWait(10);
    return handler.isIdle();
}

QByteArray TestVideoCreation::stopAndReadIndex(CVideoCreationHandler &handler)
{
    // Read before the stop, while the recording is certain to be the handler's current one.
    const QString video = handler.createdFileName();
    m_recorder.stop();
    if (!waitIdle(handler))
        return "<still recording>";
    const QByteArray clip = readAll(ClipInfoHandler::videoPathToFilePath(video));
    const int indexing = clip.indexOf("[Indexing]\n");
    // "[Indexing]" and its line feed are 11 characters. If the heading is absent the whole file is
    // returned, so the failed comparison shows what was written instead.
    return indexing < 0 ? clip : clip.mid(indexing + 11);
}

// The complete numbers are compared, so a changed enumerator value does not go unnoticed.
void TestVideoCreation::errorCodes()
{
    QCOMPARE(CVideoCreationHandler::createErrorCode(CVideoCreationHandler::ErrorFileMove)
                     .errorCode(),
             0x10209u);
    QCOMPARE(
            CVideoCreationHandler::createErrorCode(CVideoCreationHandler::ErrorDiscovererResolution)
                    .errorCode(),
            0x10211u);
    QCOMPARE(CPhotoCreationHandler::createErrorCode(CPhotoCreationHandler::ErrorInvalidFileName)
                     .errorCode(),
             0x1010Bu);
}

// Follows one recording of an inspection without observations from start to end: file name, index
// entries, database record and the clip file as a whole.
void TestVideoCreation::firstRecordingWithClipFile()
{
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    auto *counter = CoreApplication::instance()->sectionDistanceCounter();
    auto *provider = CoreApplication::instance()->panTiltProvider();

    // i2 of section A1 has no observation yet.
    handler.createVideo(inspection("i2"), &m_recorder);
    // The test recorder starts within the call, so the state can be checked without waiting.
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    // The name is the section's key and the first free four-digit counter.
    const QString video = m_fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QCOMPARE(handler.createdFileName(), video);
    QVERIFY(QFile::exists(video));

    // The time of an index entry is the recorder's duration at that moment, so the test sets the
    // duration before each event.
    m_recorderBackend.durationMs = 1000;
    // 0.03 m from the distance of the last entry leaves no entry. The next value, 0.06 m from it,
    // does and becomes Val00001 at 2.000.
    counter->setDistanceValue(12.03);
    m_recorderBackend.durationMs = 2000;
    counter->setDistanceValue(12.06);
    m_recorderBackend.durationMs = 3000;
    // A pan change gives an entry whatever the distance does; the entry repeats the last distance,
    // 12.060.
    provider->onPanValue(5.5);
    m_recorder.pause();
    m_recorder.resume();
    m_recorderBackend.durationMs = 4000;
    const auto observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    QVERIFY(observation);
    // A new observation marks its moment in the index although neither the distance nor the camera
    // has moved.
    emit Tavrin::AppState::instance()->observationCreated(observation);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(created.count(), 1);

    // The video record lies under a new placeholder observation.
    QCOMPARE(m_fixture.sql(
                     "SELECT o.OBS_Control & 32768, o.OBS_TimeCtr, m.OMM_Type, m.OMM_FileName FROM "
                     "SECOBSMM m JOIN SECOBS o ON m.OMM_Observation_FK = o.OBS_PK WHERE "
                     "o.OBS_Inspection_FK = 'i2';"),
             QStringLiteral("32768|00:00:00|CLI|A1_0001.mp4"));

    const QByteArray clip = readAll(m_fixture.project.folder + "Video/Sec/A1_0001.txt");
    // The creation time cannot be known beforehand. It is checked for its form here, and the
    // captured text is put into the expected content below.
    const QRegularExpression date("CreationDate=(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d)\n");
    const auto match = date.match(QString::fromUtf8(clip));
    QVERIFY2(match.hasMatch(), clip.constData());
    // An entry reads time in seconds, distance, a field that is 0 throughout these tests, pan and
    // tilt. The four entries come from the start, the move to 12.06, the pan change and the
    // observation.
    const QByteArray expected = "[ClipInfo]\n"
                                "Application=corvane2-test\n"
                                "Camera=7\n"
                                "ClipRatio=1.0591\n"
                                "CreationDate="
                                + match.captured(1).toUtf8()
                                + "\n"
                                  "OriginalClipName=A1_0001.mp4\n"
                                  "PictureRatio=1.0591\n"
                                  "\n"
                                  "[IndexInfo]\n"
                                  "DistanceUnit=m\n"
                                  "\n"
                                  "[LaserCalibration]\n"
                                  "Intercept=0.00012\n"
                                  "Slope=8.5\n"
                                  "\n"
                                  "[Indexing]\n"
                                  "Val00000=0.000;12.000;0;0.000;0.000\n"
                                  "Val00001=2.000;12.060;0;0.000;0.000\n"
                                  "Val00002=3.000;12.060;0;5.500;0.000\n"
                                  "Val00003=4.000;12.060;0;5.500;0.000\n";
    QCOMPARE(clip, expected);

    // Python's configparser, keys as written, reads the same entries.
    QProcess python;
    // configparser turns keys to lower case by default. With optionxform set to str they keep
    // their case, so Val00003 is found only if it is written exactly like that.
    python.start("python3", {"-c",
                             "import configparser,sys\nc=configparser.ConfigParser()\n"
                             "c.optionxform=str\nc.read(sys.argv[1])\n"
                             "print(c['Indexing']['Val00003'], c['ClipInfo']['Camera'], "
                             "c['LaserCalibration']['Slope'])",
                             m_fixture.project.folder + "Video/Sec/A1_0001.txt"});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.readAllStandardOutput().trimmed(),
             QByteArray("4.000;12.060;0;5.500;0.000 7 8.5"));
}

// The inspection's first observation already has a video, so the recording goes to a file of its
// own first and is joined to the old video after the stop.
void TestVideoCreation::continuedRecordingMerges()
{
    // A video of 1 s continued by a recording of 2 s.
    const QString old = m_fixture.project.folder + "Video/Sec/A1_clip.mp4";
    const QString oldClip = m_fixture.project.folder + "Video/Sec/A1_clip.txt";
    QVERIFY(makeVideo(old, 25));
    QCOMPARE(discoveredLength(old), 1000);
    // A last key of 41 and a time just before the video's end let the test see both the numbering
    // and the time offset of the new entries.
    QVERIFY(TestSupport::writeTextFile(oldClip,
                                       "[Indexing]\nVal00041=0.960;3.000;0;0.000;0.000\n"));
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy finished(&handler, &CVideoCreationHandler::videoMergeFinished);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);

    m_recorderBackend.videoFrames = 50;
    // Measures the old video. Without this length the handler could not place the new entries
    // behind the old ones.
    handler.prepareVideo(inspection("i1"), &m_recorder);
    QCOMPARE(m_recorderBackend.discoveredMs, 1000);
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    // Read while it records, because the file is gone after the join and the test wants to check
    // just that.
    const QString recording = handler.createdFileName();
    QCOMPARE(discoveredLength(recording), 2000);
    // Half a second into the recording is 1000 + 500 ms into the joined video, hence 1.500 in the
    // last index line below.
    m_recorderBackend.durationMs = 500;
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(13.0);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(created.count(), 1);
    // The inspection's video holds both; the recording is gone, and neither its note nor the
    // merge output stays hidden beside the video.
    QCOMPARE(discoveredLength(old), 3000);
    QVERIFY(!QFile::exists(recording));
    QCOMPARE(QDir(m_fixture.project.folder + "Video/Sec").entryList({"A1_*.mp4*"}),
             QStringList("A1_clip.mp4"));
    QCOMPARE(QDir(m_fixture.project.folder + "Video/Sec")
                     .entryList({".*"}, QDir::Files | QDir::Hidden),
             QStringList());
    QVERIFY(QDir(m_fixture.project.folder + "Misc/Docu").entryList({"*.mp4"}).isEmpty());
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_Type = 'CLI';"),
             QStringLiteral("2"));
    // The record of the old video stays and keeps its file name; its file now has the longer
    // content.
    QCOMPARE(m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'v1';"),
             QStringLiteral("A1_clip.mp4"));
    // Appended after the old clip's discovered length, numbered on from its last entry.
    QCOMPARE(readAll(oldClip), QByteArray("[Indexing]\nVal00041=0.960;3.000;0;0.000;0.000\n"
                                          "Val00042=1.000;12.000;0;0.000;0.000\n"
                                          "Val00043=1.500;13.000;0;0.000;0.000\n"));
}

// The note beside the clip names the inspection while the recording runs and goes once the
// recording is linked.
void TestVideoCreation::recordingNoteLastsAsLongAsTheRecording()
{
    CVideoCreationHandler handler(*m_fixture.manager);
    handler.createVideo(inspection("i2"), &m_recorder);
    const QString video = m_fixture.project.folder + "Video/Sec/A1_0001.mp4";
    // The notes are found by searching the project folder, which is also how an unfinished
    // recording would be found after a crash.
    const QVector<CRecordingJournal::Entry> notes =
            CRecordingJournal::find(m_fixture.project.folder);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.at(0).clipPath, video);
    QCOMPARE(notes.at(0).inspectionId, QStringLiteral("i2"));
    // The note's file name is the clip's with a dot in front, which hides it, and ".recording"
    // behind.
    QVERIFY(QFile::exists(m_fixture.project.folder + "Video/Sec/.A1_0001.mp4.recording"));
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    // The note may go only after the record exists. If it went earlier, a crash in between would
    // leave a clip that no record names.
    QVERIFY(CRecordingJournal::find(m_fixture.project.folder).isEmpty());
    QVERIFY(QFile::exists(video));
}

void TestVideoCreation::recoveredClipIsLinkedAsARecording_data()
{
    QTest::addColumn<QString>("inspectionId");
    QTest::addColumn<QString>("clipName");
    // The inspection's video afterwards and the rows naming it.
    QTest::addColumn<QString>("video");
    // A row is the observation's control word, the medium's type and the file name. The control
    // word is cut down to 32773, the placeholder bit 32768 and the two low bits 4 and 1.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<long long>("videoMs");
    // 32772 is 32768 + 4, a placeholder with a video and no photo. The 5 of the other rows is 4 +
    // 1, an observation that has both.
    QTest::newRow("first recording") << "i2"
                                     << "A1_0001.mp4"
                                     << "A1_0001.mp4"
                                     << "32772|CLI|A1_0001.mp4" << 2000LL;
    // The old video of 1000 ms and the clip of 2000 ms become one of 3000 ms under the old name.
    QTest::newRow("continued recording") << "i1"
                                         << "2026-12-28_10-00_0001.mp4"
                                         << "A1_clip.mp4"
                                         << "5|CLI|A1_clip.mp4" << 3000LL;
    // A crash after the record was written and before the note went: linked once only.
    QTest::newRow("linked already") << "i1"
                                    << "A1_clip.mp4"
                                    << "A1_clip.mp4"
                                    << "5|CLI|A1_clip.mp4" << 1000LL;
}

// The clip of a recording cut off by a crash, linked at the next start as the recording would
// have been at its end.
void TestVideoCreation::recoveredClipIsLinkedAsARecording()
{
    QFETCH(QString, inspectionId);
    QFETCH(QString, clipName);
    QFETCH(QString, video);
    QFETCH(QString, rows);
    QFETCH(long long, videoMs);
    const QString folder = m_fixture.project.folder + "Video/Sec/";
    QVERIFY(makeVideo(folder + "A1_clip.mp4", 25));
    // In the row linked already the clip is the inspection's video itself, and writing it again
    // would replace the 1000 ms by 2000.
    if (clipName != QLatin1String("A1_clip.mp4"))
        QVERIFY(makeVideo(folder + clipName, 50));
    // Together with the clip this is all that a crash leaves behind; no recorder takes part in
    // this test.
    QVERIFY(CRecordingJournal::write(folder + clipName, inspectionId));
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);

    handler.recoverVideo(inspection(inspectionId), folder + clipName, &m_merger);
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    // One object is reported in each of the rows, even when the clip was linked before and no
    // second record is made.
    QCOMPARE(created.count(), 1);
    QVERIFY(CRecordingJournal::find(m_fixture.project.folder).isEmpty());
    QCOMPARE(
            m_fixture.sql("SELECT group_concat((o.OBS_Control & 32773) || '|' || m.OMM_Type || '|' "
                          "|| m.OMM_FileName) FROM SECOBSMM m JOIN SECOBS o ON "
                          "m.OMM_Observation_FK = o.OBS_PK WHERE m.OMM_Type = 'CLI' AND "
                          "o.OBS_Inspection_FK = '"
                          + inspectionId + "';"),
            rows);
    QCOMPARE(discoveredLength(folder + video), videoMs);
    // A merged clip is in the inspection's video and gone.
    QCOMPARE(QFile::exists(folder + clipName), clipName == video);
}

// Without room for the join the recording is not lost: it moves to the project's documents with a
// record and an index of its own, and the old video's index stays untouched.
void TestVideoCreation::mergeSkippedForSpace()
{
    const QString oldClip = m_fixture.project.folder + "Video/Sec/A1_clip.txt";
    const QByteArray oldContent = readAll(oldClip);
    CVideoMergeCoordinator::setFreeSpaceFunction(noSpace);
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy aborted(&handler, &CVideoCreationHandler::videoMergeAborted);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    // Set by hand instead of through prepareVideo(), because the fixture's video is no real MP4
    // that could be measured.
    m_recorderBackend.discoveredMs = 1000;
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    // Too little space counts as an aborted merge; the recording is still linked, so
    // objectCreated() comes as well.
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(created.count(), 1);
    // The recording takes a free name made from the section's key in its new folder and does not
    // keep its temporary one.
    const QStringList docs = QDir(m_fixture.project.folder + "Misc/Docu").entryList({"A1_*.mp4"});
    QCOMPARE(docs, QStringList("A1_0001.mp4"));
    QCOMPARE(m_fixture.sql("SELECT DOC_Type, DOC_FileName FROM DOCU WHERE DOC_Record_REF = 'i1';"),
             QStringLiteral("CLI|A1_0001.mp4"));
    QCOMPARE(readAll(oldClip), oldContent);
    // The index starts at 0.000 and not at the old video's 1.000, because the recording now stands
    // alone.
    const QByteArray fresh = readAll(m_fixture.project.folder + "Misc/Docu/A1_0001.txt");
    QVERIFY2(fresh.contains("OriginalClipName=A1_0001.mp4\n"), fresh.constData());
    QVERIFY(fresh.endsWith("[Indexing]\nVal00000=0.000;12.000;0;0.000;0.000\n"));
}

void TestVideoCreation::mergeNeedsRoomForBothFiles_data()
{
    // Free bytes beyond what the two files need together: -1 is one byte short, 0 is an exact fit.
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<bool>("merged");
    QTest::newRow("one byte short") << qint64(-1) << false;
    QTest::newRow("exactly enough") << qint64(0) << true;
}

// The join needs room for the old video and the recording together.
void TestVideoCreation::mergeNeedsRoomForBothFiles()
{
    QFETCH(qint64, spare);
    QFETCH(bool, merged);
    const QString old = m_fixture.project.folder + "Video/Sec/A1_clip.mp4";
    QVERIFY(TestSupport::writeTextFile(old, "OLD-VIDEO"));
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy aborted(&handler, &CVideoCreationHandler::videoMergeAborted);
    QSignalSpy finished(&handler, &CVideoCreationHandler::videoMergeFinished);
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    const QString recording = handler.createdFileName();
    // 9 bytes of "OLD-VIDEO" and 13 of "NEW-RECORDING" are 22, so the merge is refused at 21 and
    // done at 22. The recording's size can be read already because the test recorder writes its
    // file at the start.
    freeBytes = QFileInfo(old).size() + QFileInfo(recording).size() + spare;
    CVideoMergeCoordinator::setFreeSpaceFunction(someSpace);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(finished.count(), merged ? 1 : 0);
    QCOMPARE(aborted.count(), merged ? 0 : 1);
    QCOMPARE(readAll(old), merged ? QByteArray("OLD-VIDEONEW-RECORDING") : QByteArray("OLD-VIDEO"));
}

void TestVideoCreation::fullStorageEndsLikeAStop_data()
{
    QTest::addColumn<QString>("inspectionId");
    // A continued recording gets a merger and a real old video to be joined to.
    QTest::addColumn<bool>("continued");
    QTest::addColumn<bool>("roomToJoin");
    // The handler's answer to where the recorded part went, which the interface can tell the
    // operator.
    QTest::addColumn<int>("outcome");
    // Where the recorded part lies afterwards, its length there and the row naming it.
    QTest::addColumn<QString>("keptFile");
    // 2000 ms is the recording alone, 3000 ms the recording behind the old video of 1000 ms.
    QTest::addColumn<long long>("keptMs");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("row");
    QTest::newRow("first recording")
            << "i2" << false << true << int(CVideoCreationHandler::StorageFullKeptAsInspectionVideo)
            << "Video/Sec/A1_0001.mp4" << 2000LL
            << "SELECT m.OMM_FileName FROM SECOBSMM m JOIN SECOBS o ON m.OMM_Observation_FK = "
               "o.OBS_PK WHERE o.OBS_Inspection_FK = 'i2' AND m.OMM_Type = 'CLI';"
            << "A1_0001.mp4";
    QTest::newRow("continued recording")
            << "i1" << true << true
            << int(CVideoCreationHandler::StorageFullJoinedToInspectionVideo)
            << "Video/Sec/A1_clip.mp4" << 3000LL
            << "SELECT group_concat(OMM_FileName) FROM SECOBSMM WHERE OMM_Observation_FK = 'o1' "
               "AND OMM_Type = 'CLI';"
            << "A1_clip.mp4";
    // Two troubles at once: the storage that ended the recording also has no room for the join, so
    // the recording ends up among the documents.
    QTest::newRow("continued, no room to join")
            << "i1" << true << false << int(CVideoCreationHandler::StorageFullKeptAsDocumentVideo)
            << "Misc/Docu/A1_0001.mp4" << 2000LL
            << "SELECT DOC_Type || '|' || DOC_FileName FROM DOCU WHERE DOC_Record_REF = 'i1';"
            << "CLI|A1_0001.mp4";
}

// A recording that the storage filling up ended keeps what it recorded, linked as a stopped
// recording would have been, and says where it went.
void TestVideoCreation::fullStorageEndsLikeAStop()
{
    QFETCH(QString, inspectionId);
    QFETCH(bool, continued);
    QFETCH(bool, roomToJoin);
    QFETCH(int, outcome);
    QFETCH(QString, keptFile);
    QFETCH(long long, keptMs);
    QFETCH(QString, query);
    QFETCH(QString, row);
    const QString folder = m_fixture.project.folder;
    if (continued)
        QVERIFY(makeVideo(folder + "Video/Sec/A1_clip.mp4", 25));
    if (!roomToJoin)
        CVideoMergeCoordinator::setFreeSpaceFunction(noSpace);
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    QSignalSpy ended(&handler, &CVideoCreationHandler::storageFullRecordingEnded);

    m_recorderBackend.videoFrames = 50;
    if (continued) {
        // The old video is measured first, as before any continued recording.
        handler.prepareVideo(inspection(inspectionId), &m_recorder);
        handler.createVideo(inspection(inspectionId), &m_recorder, &m_merger);
    } else {
        handler.createVideo(inspection(inspectionId), &m_recorder);
    }
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    // Ends the recording from the recorder's side; the test does not call stop(). The 2000 ms
    // match the 50 frames of the file.
    m_recorderBackend.fillStorage(2000);
    QVERIFY(waitIdle(handler));
    // Waits for the signal as well, since a handler that is already idle need not have sent it
    // yet.
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(created.count(), 1);
    // The signal carries the recorded length, the outcome and the path of the file that now holds
    // the recording.
    QCOMPARE(ended.first().at(0).toLongLong(), 2000LL);
    QCOMPARE(ended.first().at(1).value<CVideoCreationHandler::StorageFullOutcome>(),
             CVideoCreationHandler::StorageFullOutcome(outcome));
    QCOMPARE(ended.first().at(2).toString(), folder + keptFile);
    QCOMPARE(discoveredLength(folder + keptFile), keptMs);
    QCOMPARE(m_fixture.sql(query), row);
    // Nothing is left for a recovery at the next start.
    QVERIFY(CRecordingJournal::find(folder).isEmpty());
    // The continued recording's own file is joined or moved, not left beside.
    QCOMPARE(QDir(folder + "Video/Sec").entryList({"2*.mp4"}), QStringList());
}

// The join succeeds but its result cannot take the old video's name. Unlike after a failed join,
// the recording is not moved to the documents but stays in place, to be linked at a later start.
void TestVideoCreation::mergeRenameFailureKeepsTheOldVideo()
{
    const QString old = m_fixture.project.folder + "Video/Sec/A1_clip.mp4";
    const QString oldClip = m_fixture.project.folder + "Video/Sec/A1_clip.txt";
    const QByteArray oldContent = readAll(oldClip);
    CVideoMergeCoordinator::setRenameFunction(renameRefusingVideoFolderTarget);
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    m_recorderBackend.discoveredMs = 1000;
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    const QString recording = handler.createdFileName();
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorMergingRename);
    // "x" is what the fixture wrote as the old video. It has to be there still, so the old file
    // may not be given up before the new one has taken its name.
    QCOMPARE(readAll(old), QByteArray("x"));
    QCOMPARE(readAll(oldClip), oldContent);
    QVERIFY(QDir(m_fixture.project.folder + "Misc/Docu").entryList({"*.mp4"}).isEmpty());
    // The recording stays where it was written, with an index of its own, and with its note:
    // the next opening links it.
    QVERIFY(QFile::exists(recording));
    QVERIFY(QFile::exists(ClipInfoHandler::videoPathToFilePath(recording)));
    // The note is kept on purpose in this case, as it is what leads the next opening to the
    // recording and its inspection.
    const QVector<CRecordingJournal::Entry> notes =
            CRecordingJournal::find(m_fixture.project.folder);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().clipPath, recording);
    QCOMPARE(notes.first().inspectionId, QStringLiteral("i1"));
}

// When the join itself fails, the recording goes to the project's documents with its clip file, as
// it does without enough space, but the operator gets an error.
void TestVideoCreation::mergerErrorKeepsTheRecording()
{
    const QString oldClip = m_fixture.project.folder + "Video/Sec/A1_clip.txt";
    const QByteArray oldContent = readAll(oldClip);
    m_mergerBackend.fail = true;
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    // The second merger error of the operation is ignored.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorMergingOperation);
    // An error and a created object do not exclude each other: the recording still gets its
    // record.
    QCOMPARE(created.count(), 1);
    QCOMPARE(readAll(oldClip), oldContent);
    QVERIFY(QFile::exists(m_fixture.project.folder + "Misc/Docu/A1_0001.mp4"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Misc/Docu/A1_0001.txt"));
}

void TestVideoCreation::clipFileNames()
{
    QCOMPARE(ClipInfoHandler::videoPathToFilePath("/a/b/S01.mp4"), QString("/a/b/S01.txt"));
    QCOMPARE(ClipInfoHandler::videoPathToFilePath("/a/b/S01.part.mp4"), QString("/a/b/S01.txt"));
    QCOMPARE(ClipInfoHandler::videoPathToFilePath("S01.mp4"), QString("./S01.txt"));
}

// A clip file already beside a new recording's video is continued: the new lines follow its bytes
// (on a line of their own), numbered after its last "Val" key.
void TestVideoCreation::clipFileContinued_data()
{
    QTest::addColumn<QByteArray>("existing");
    // The keys of the two entries that the recording adds, one at the start and one after a
    // second. An empty list means that the file must stay as it is.
    QTest::addColumn<QByteArray>("keys");
    const QByteArray head = "[ClipInfo]\nOriginalClipName=A1_0001.mp4\n\n[IndexInfo]\n"
                            "DistanceUnit=m\n\n[LaserCalibration]\nSlope=8.5\n\n[Indexing]\n";
    // Continuing a file starts at 1 even if it has no entries; the number 0 is used in files that
    // the recording creates itself.
    QTest::newRow("no Val in the file")
            << QByteArray("[ClipInfo]\nApplication=x\n") << QByteArray("Val00001 Val00002");
    QTest::newRow("no entries yet") << head << QByteArray("Val00001 Val00002");
    // The letters "Val" inside Valve.mp4 are no key, so the search has to tell a key from other
    // text.
    QTest::newRow("Val only in the clip name")
            << QByteArray(head).replace("A1_0001", "Valve") << QByteArray("Val00001 Val00002");
    // The last key in the file counts: after 41 come 42 and 43.
    QTest::newRow("last key Val00041")
            << head + "Val00040=1.000;2.000;0;0.000;0.000\nVal00041=2.000;3.000;0;0.000;0.000\n"
            << QByteArray("Val00042 Val00043");
    // The new entry would otherwise be glued to the last line; a line feed is put in between.
    QTest::newRow("last line without its line feed")
            << head + "Val00007=1.000;2.000;0;0.000;0.000" << QByteArray("Val00008 Val00009");
    // Five digits are the least width, not the greatest: 100000 is read whole and followed by
    // 100001.
    QTest::newRow("six digits") << head + "Val100000=1.000;2.000;0;0.000;0.000\n"
                                << QByteArray("Val100001 Val100002");
    // No keys: the file is kept as it is and the recording's entries are dropped.
    QTest::newRow("last key the largest number")
            << head + "Val2147483647=1.000;2.000;0;0.000;0.000\n"
            << QByteArray();
    // The number 2147483647 would still do for the first entry, but the second would go beyond the
    // largest integer. The entries are written together or not at all.
    QTest::newRow("last key one below the largest number")
            << head + "Val2147483646=1.000;2.000;0;0.000;0.000\n"
            << QByteArray();
    // 2147483648 is no 32-bit integer, so the key is not taken as a number and counting starts at
    // 1.
    QTest::newRow("last key beyond 32 bits counts as none")
            << head + "Val2147483648=1.000;2.000;0;0.000;0.000\n"
            << QByteArray("Val00001 Val00002");
    // A file with more than 64 MiB is not searched for its last key, and without that key nothing
    // is added.
    QTest::newRow("larger than the bound")
            << head + QByteArray(64 * 1024 * 1024, '\n') + "Val00001=1.000;2.000;0;0.000;0.000\n"
            << QByteArray();
}

void TestVideoCreation::clipFileContinued()
{
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, keys);
    const QString clip = m_fixture.project.folder + "Video/Sec/A1_0001.txt";
    QVERIFY(QDir().mkpath(QFileInfo(clip).path()));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(existing) == existing.size());
    file.close();

    CVideoCreationHandler handler(*m_fixture.manager);
    handler.createVideo(inspection("i2"), &m_recorder);
    // Makes sure the video has the name beside which the clip file was put; with another counter
    // the test would prove nothing.
    QCOMPARE(handler.createdFileName(), m_fixture.project.folder + "Video/Sec/A1_0001.mp4");
    m_recorderBackend.durationMs = 1000;
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.5);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    if (keys.isEmpty()) {
        QVERIFY(readAll(clip) == existing);
        return;
    }
    const QList<QByteArray> key = keys.split(' ');
    // The expected content keeps the old bytes and adds the line feed where it was lacking.
    const QByteArray kept = existing.endsWith('\n') ? existing : existing + '\n';
    QCOMPARE(readAll(clip), kept + key.at(0) + "=0.000;12.000;0;0.000;0.000\n" + key.at(1)
                                    + "=1.000;12.500;0;0.000;0.000\n");
}

// The recorder's return from a pause is no start: it adds no entry, nor does a second pause.
void TestVideoCreation::pauseAndResumeAddNoEntry()
{
    CVideoCreationHandler handler(*m_fixture.manager);
    handler.createVideo(inspection("i2"), &m_recorder);
    // The pauses come at 1000 and 2000 ms. An entry from either would show up with that time
    // between the two expected ones.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        m_recorderBackend.durationMs = cycle * 1000;
        m_recorder.pause();
        m_recorder.resume();
    }
    m_recorderBackend.durationMs = 3000;
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.1);
    QCOMPARE(stopAndReadIndex(handler), QByteArray("Val00000=0.000;12.000;0;0.000;0.000\n"
                                                   "Val00001=3.000;12.100;0;0.000;0.000\n"));
}

// In a project measured in feet the index says so and gives its distances in feet; the counter
// counts metres.
void TestVideoCreation::feetProjectIndexesInFeet()
{
    Tavrin::Shared::CProjectLocaleData *locale = Tavrin::Shared::CProjectLocaleData::instance();
    const Tavrin::Base::DistanceUnit before = locale->distanceUnitType();
    // The unit belongs to the whole program. The guard puts it back even when a check ends the
    // test early, so later tests still measure in metres.
    const auto restore = qScopeGuard([locale, before] { locale->setUnitType(before); });
    locale->setUnitType(Tavrin::Base::Feet);
    CVideoCreationHandler handler(*m_fixture.manager);
    handler.createVideo(inspection("i2"), &m_recorder);
    const QString clip = ClipInfoHandler::videoPathToFilePath(handler.createdFileName());
    m_recorderBackend.durationMs = 1000;
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(10.0);
    // 12 m divided by 0.3048 is 39.370 ft, and 10 m is 32.808 ft.
    QCOMPARE(stopAndReadIndex(handler), QByteArray("Val00000=0.000;39.370;0;0.000;0.000\n"
                                                   "Val00001=1.000;32.808;0;0.000;0.000\n"));
    QVERIFY(readAll(clip).contains("[IndexInfo]\nDistanceUnit=ft\n"));
}

// A recording that ends while indexing is switched off keeps its entries: they reach its own
// file when indexing is on again, before the next recording is indexed, and never that one's.
void TestVideoCreation::entriesKeptWhileIndexingIsOff()
{
    const QString first = m_fixture.project.folder + "Video/Sec/A1_0001.txt";
    CApplicationSettings *settings = CApplicationSettings::instance();
    // Declared outside the inner block, so it runs after the handler is gone and leaves indexing
    // switched on for the tests that follow.
    const auto enable = qScopeGuard([settings] { settings->setVideoIndexingEnabled(true); });
    {
        CVideoCreationHandler handler(*m_fixture.manager);
        handler.createVideo(inspection("i2"), &m_recorder);
        m_recorderBackend.durationMs = 1000;
        CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.5);
        // Switched off in the middle of the recording: its two entries exist already but may not
        // be written at the stop.
        settings->setVideoIndexingEnabled(false);
        m_recorder.stop();
        QVERIFY(waitIdle(handler));
        QVERIFY(!QFileInfo::exists(first));
        settings->setVideoIndexingEnabled(true);
        // The next recording starts its own time at 0; the duration is the backend's and would
        // otherwise go on from 1000.
        m_recorderBackend.durationMs = 0;
        // The start of a new recording is the moment at which the kept entries reach the first
        // file.
        handler.createVideo(inspection("i3"), &m_recorder);
        QCOMPARE(readAll(first).mid(readAll(first).indexOf("[Indexing]\n")),
                 QByteArray("[Indexing]\nVal00000=0.000;12.000;0;0.000;0.000\n"
                            "Val00001=1.000;12.500;0;0.000;0.000\n"));
        m_recorderBackend.durationMs = 2000;
        CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(13.0);
        // The second file begins with the distance the counter still has, 12.500, and holds no
        // line of the first recording.
        QCOMPARE(stopAndReadIndex(handler), QByteArray("Val00000=0.000;12.500;0;0.000;0.000\n"
                                                       "Val00001=2.000;13.000;0;0.000;0.000\n"));
    }
}

void TestVideoCreation::clipFileOnlyForIndexedRecordings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("indexing");
    QTest::addColumn<bool>("clipFile");
    QTest::newRow("inspection") << "inspection" << true << true;
    QTest::newRow("inspection, indexing off") << "inspection" << false << false;
    QTest::newRow("pipe geometry") << "geometry" << true << true;
    QTest::newRow("pipe geometry, indexing off") << "geometry" << false << false;
    // The setting does not matter for this kind: it gets no clip file although indexing is on.
    QTest::newRow("simple project video") << "simple" << true << false;
}

// A recording made while indexing is off leaves no clip file, not even once a later recording
// is indexed; a simple project video is never indexed.
void TestVideoCreation::clipFileOnlyForIndexedRecordings()
{
    QFETCH(QString, kind);
    QFETCH(bool, indexing);
    QFETCH(bool, clipFile);
    CApplicationSettings *settings = CApplicationSettings::instance();
    const auto enable = qScopeGuard([settings] { settings->setVideoIndexingEnabled(true); });
    // Set before the recording starts, so there are no entries at all in the rows with indexing
    // off. entriesKeptWhileIndexingIsOff() switches it off later, which is a different case.
    settings->setVideoIndexingEnabled(indexing);
    const auto project = m_fixture.projectObject;
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    if (kind == QLatin1String("inspection"))
        handler.createVideo(inspection("i2"), &m_recorder);
    else if (kind == QLatin1String("geometry"))
        handler.createTorvikVideo(
                project, CVideoCreationHandler::generateTorvikVideoFileName(project, &m_recorder),
                &m_recorder);
    else
        handler.createVideo(
                project, CVideoCreationHandler::generateSimpleVideoFileName(project, &m_recorder),
                &m_recorder);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    const QString video = handler.createdFileName();
    // The clip file's path is worked out now, because the handler's current file changes with the
    // second recording.
    const QString clip = ClipInfoHandler::videoPathToFilePath(video);
    m_recorderBackend.durationMs = 1000;
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.5);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));

    // With indexing on again, the second recording would bring out entries left over from the
    // first. Only after it can the first clip file be judged.
    settings->setVideoIndexingEnabled(true);
    m_recorderBackend.durationMs = 0;
    handler.createVideo(inspection("i3"), &m_recorder);
    QVERIFY(handler.createdFileName() != video);
    QVERIFY(!stopAndReadIndex(handler).isEmpty());
    QCOMPARE(errors.count(), 0);
    QVERIFY(QFile::exists(video));
    QCOMPARE(QFileInfo::exists(clip), clipFile);
}

// While a node inspection is recorded a new pipe observation marks nothing; a pan or tilt change
// still does.
void TestVideoCreation::nodeRecordingSkipsPipeObservations()
{
    // The fixture returns the general object type; the cast gives null for another kind of object,
    // which the check after it catches.
    const auto node =
            m_fixture.object(ObjectTypeNodeInspection, "ni1").dynamicCast<CNodeInspectionObject>();
    QVERIFY(node);
    CVideoCreationHandler handler(*m_fixture.manager);
    handler.createVideo(node, &m_recorder);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    QVERIFY(!handler.createdFileName().isEmpty());
    m_recorderBackend.durationMs = 1000;
    // At 1000 ms a pipe observation is reported. No line with 1.000 follows, while a pipe
    // recording would have one.
    emit Tavrin::AppState::instance()->observationCreated(
            m_fixture.object(ObjectTypePipeObservation, "o1"));
    m_recorderBackend.durationMs = 2000;
    CoreApplication::instance()->panTiltProvider()->onPanValue(3.0);
    // A tilt change too, below the horizon: the pan stays as it was.
    m_recorderBackend.durationMs = 2500;
    // The entry repeats the pan of 3.000 beside the new tilt, so the two values are kept
    // separately.
    CoreApplication::instance()->panTiltProvider()->onTiltValue(-4.0);
    QCOMPARE(stopAndReadIndex(handler), QByteArray("Val00000=0.000;12.000;0;0.000;0.000\n"
                                                   "Val00001=2.000;12.000;0;3.000;0.000\n"
                                                   "Val00002=2.500;12.000;0;3.000;-4.000\n"));
}

// A node inspection without observations records into the node folder under its node's name;
// the video's record lies under a new placeholder observation at depth 0.
void TestVideoCreation::nodeInspectionWithoutObservations()
{
    // init() has already loaded a project without such an inspection, and it has to be unloaded
    // before the next one can take its place in the fixture.
    m_fixture.unload();
    QVERIFY(m_fixture.create(m_root.path(), QStringLiteral("NodeVideo"),
                             "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, "
                             "INS_InspectedLength, INS_Control, INS_SortOrder) VALUES "
                             "('ni2','n2','NOD','NI2',2,0,1);"));
    QVERIFY(m_fixture.load());
    const auto node =
            m_fixture.object(ObjectTypeNodeInspection, "ni2").dynamicCast<CNodeInspectionObject>();
    QVERIFY(node);
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    handler.createVideo(node, &m_recorder);
    // The folder is Nod and the name comes from the node's key N2, not from the inspection's key
    // NI2.
    QCOMPARE(handler.createdFileName(), m_fixture.project.folder + "Video/Nod/N2_0001.mp4");
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(created.count(), 1);
    QCOMPARE(m_fixture.sql("SELECT o.OBS_Depth, o.OBS_TimeCtr, o.OBS_Control & 32768, m.OMM_Type, "
                           "m.OMM_FileName FROM NODOBSMM m JOIN NODOBS o ON "
                           "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'ni2';"),
             QStringLiteral("0|00:00:00|32768|CLI|N2_0001.mp4"));
}

// A failed discovery reaches the handler's listeners with the recorder's own code. Declining the
// continuation resets the held recorder, even when another one is passed; what that recorder
// does afterwards while the handler is idle ends nothing and reports nothing.
void TestVideoCreation::declinedContinuationLeavesTheRecorderAlone()
{
    // A second recorder with its own backend, declared in this order so that the backend outlives
    // it.
    TestRecorderBackend otherBackend;
    CVideoRecorder other;
    other.setBackend(&otherBackend);
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    QSignalSpy videos(&handler, &CVideoCreationHandler::videoCreated);
    QSignalSpy states(&handler, &CVideoCreationHandler::stateChanged);

    m_recorderBackend.discoveryError = CVideoCreationHandler::ErrorDiscovererInvalidFormat;
    // The failure comes during this call. The inspection and the path of its video are kept all
    // the same, so the operator can still decide how to go on.
    handler.prepareVideo(inspection("i1"), &m_recorder);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorDiscovererInvalidFormat);
    QCOMPARE(handler.inspectionFileName(), m_fixture.project.folder + "Video/Sec/A1_clip.mp4");

    // The handler resets the recorder it was given in prepareVideo() and does not exchange it for
    // the one passed here.
    handler.resetVideo(&other);
    QCOMPARE(m_recorderBackend.resets, 1);
    QCOMPARE(otherBackend.resets, 0);
    QCOMPARE(handler.videoRecorderPtr(), &m_recorder);

    // Counted before the recorder is used on its own, to show below that this use leaves no
    // record.
    const QString docs = m_fixture.sql("SELECT COUNT(*) FROM DOCU;");
    const QString media = m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;");
    // From here the recorder is driven past the handler, which still holds it: a full recording
    // with an error in the middle must not look like the handler's own.
    m_recorder.setFileName(m_fixture.project.folder + "Misc/Docu/elsewhere.mp4");
    m_recorder.start();
    m_recorderBackend.fail(CMediaObject::ErrorFileAccess);
    m_recorder.stop();
    QCOMPARE(m_recorder.state(), CVideoRecorder::StateIdle);
    // Still the one error from the failed discovery.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(videos.count(), 0);
    QCOMPARE(states.count(), 0);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateIdle);
    // A record would be asked for queued: a later one shows none was.
    handler.createVideo(inspection("i2"), &m_recorder);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    // One in all: the recording made without the handler would have made it two.
    QCOMPARE(videos.count(), 1);
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM DOCU;"), docs);
    // Exactly one more, from the recording of i2 that was made as a probe.
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;").toInt(), media.toInt() + 1);
}

// A recording started without a merger for an inspection whose first observation has a video
// cannot be joined to it: the operator is told, and the recording stays where it was written,
// without a record.
void TestVideoCreation::recordingToJoinWithoutMerger()
{
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy videos(&handler, &CVideoCreationHandler::videoCreated);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    const QString media = m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;");
    // A null merger is accepted at the start and the recording runs; the trouble shows only at the
    // end, when there is something to join.
    handler.createVideo(inspection("i1"), &m_recorder, nullptr);
    const QString recording = m_fixture.project.folder + "Video/Sec/A1_0001.mp4";
    QCOMPARE(handler.createdFileName(), recording);
    m_recorder.stop();
    // Idle straight after the stop, without a wait: neither a merge nor a record is pending.
    QCOMPARE(handler.state(), CVideoCreationHandler::StateIdle);
    // The file itself is complete, so videoCreated() is sent; only the link to the database is
    // lacking.
    QCOMPARE(videos.count(), 1);
    QCOMPARE(created.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorInternal);
    QCOMPARE(readAll(recording), QByteArray("NEW-RECORDING"));
    QCOMPARE(readAll(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"), QByteArray("x"));
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM;"), media);
    // The handler lets go of the recorder after such an end as well, so that it can be used
    // elsewhere.
    QVERIFY(!handler.videoRecorderPtr());
}

// The access manager reports every record made in the program: only the handler's own request
// ends its wait.
void TestVideoCreation::recordOfAnotherRequestIsNotTaken()
{
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    handler.createVideo(inspection("i2"), &m_recorder);
    m_recorder.stop();
    // The stop has asked for the record, and the answer needs the event loop. The test uses this
    // gap to slip in foreign answers.
    QCOMPARE(handler.state(), CVideoCreationHandler::StateCreatingDatabaseObject);
    // Two answers with request numbers that are not the handler's, one without and one with an
    // error code. Taking the first would end the wait too early, taking the second would report an
    // error that belongs to somebody else.
    emit m_fixture.manager->objectCreated(987654, Tavrin::Database::Error(0), {});
    emit m_fixture.manager->objectCreated(987655, Tavrin::Database::Error(45), {});
    QCOMPARE(handler.state(), CVideoCreationHandler::StateCreatingDatabaseObject);
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(created.count(), 1);
    QCOMPARE(m_fixture.sql("SELECT m.OMM_FileName FROM SECOBSMM m JOIN SECOBS o ON "
                           "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'i2';"),
             QStringLiteral("A1_0001.mp4"));
}

// Each row is an operation that has to be refused, whether another recording is running in the
// same handler, and the one error expected.
void TestVideoCreation::refusedStarts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("error");

    const int inProgress = CVideoCreationHandler::ErrorRecordingInProgress;
    // These six are the ways to ask a handler for something new; with a recording running they all
    // get the same answer.
    for (const char *operation :
         {"first", "continued", "prepare", "reset", "simple", "pipe geometry"})
        QTest::newRow(qPrintable(QStringLiteral("while recording: ") + operation))
                << QString(operation) << true << inProgress;
    QTest::newRow("no inspection")
            << "no inspection" << false << int(CVideoCreationHandler::ErrorInvalidObject);
    QTest::newRow("no project") << "no project" << false
                                << int(CVideoCreationHandler::ErrorInvalidObject);
    QTest::newRow("no recorder") << "no recorder" << false
                                 << int(CVideoCreationHandler::ErrorInvalidMediaSource);
    QTest::newRow("simple video without a name")
            << "unnamed simple" << false << int(CVideoCreationHandler::ErrorInvalidFileName);
    QTest::newRow("pipe geometry without a name")
            << "unnamed pipe geometry" << false << int(CVideoCreationHandler::ErrorInvalidFileName);
    // The search for a free name is bounded, so it ends with an error and does not go on for ever.
    QTest::newRow("every counter of the name taken")
            << "names taken" << false << int(CVideoCreationHandler::ErrorInternal);
    QTest::newRow("discovery on a recorder that records")
            << "prepare on a busy recorder" << false
            << int(CVideoCreationHandler::ErrorInvalidMediaSource);
}

// A start that is refused says why once and leaves a running recording, the recorder and the
// files as they were.
void TestVideoCreation::refusedStarts()
{
    QFETCH(QString, operation);
    QFETCH(bool, busy);
    QFETCH(int, error);

    const auto project = m_fixture.projectObject;
    // Two handlers share the recorder. If busy, the one that records is asked again; otherwise the
    // idle one is asked.
    CVideoCreationHandler running(*m_fixture.manager);
    CVideoCreationHandler handler(*m_fixture.manager);
    CVideoCreationHandler &asked = busy ? running : handler;
    // A failed check must not leave the recorder recording for the tests after it.
    const auto stopRecorder = qScopeGuard([this] {
        if (m_recorder.state() != CVideoRecorder::StateIdle)
            m_recorder.stop();
    });
    QString recording;
    // For the busy recorder the first handler records while the second one is asked, so the
    // refusal has to come from the recorder's state and not from the asked handler's.
    if (busy || operation == QLatin1String("prepare on a busy recorder")) {
        running.createVideo(inspection("i2"), &m_recorder);
        QCOMPARE(running.state(), CVideoCreationHandler::StateRecordingVideo);
        recording = running.createdFileName();
    }
    // Remembered because a refused start may not give the recorder another file name, least of all
    // during a recording.
    const QString recorderFile = m_recorder.fileName();
    // The spies come after the first recording has started, so its own state changes are not
    // counted.
    QSignalSpy errors(&asked, &CVideoCreationHandler::errorOccurred);
    QSignalSpy states(&asked, &CVideoCreationHandler::stateChanged);

    if (operation == QLatin1String("first"))
        asked.createVideo(inspection("i1"), &m_recorder);
    else if (operation == QLatin1String("continued"))
        asked.createVideo(inspection("i1"), &m_recorder, &m_merger);
    else if (operation == QLatin1String("prepare"))
        asked.prepareVideo(inspection("i1"), &m_recorder);
    else if (operation == QLatin1String("reset"))
        asked.resetVideo(&m_recorder);
    else if (operation == QLatin1String("simple"))
        asked.createVideo(project, project->projectPath() + "Misc/Docu/x.mp4", &m_recorder);
    else if (operation == QLatin1String("pipe geometry"))
        asked.createTorvikVideo(project, project->projectPath() + "x.mp4", &m_recorder);
    else if (operation == QLatin1String("no inspection"))
        asked.createVideo(QSharedPointer<CPipeInspectionObject>(), &m_recorder);
    else if (operation == QLatin1String("no project"))
        asked.createTorvikVideo({}, project->projectPath() + "x.mp4", &m_recorder);
    else if (operation == QLatin1String("no recorder"))
        asked.createVideo(inspection("i1"), nullptr);
    else if (operation == QLatin1String("unnamed simple"))
        asked.createVideo(project, QString(), &m_recorder);
    else if (operation == QLatin1String("unnamed pipe geometry"))
        asked.createTorvikVideo(project, QString(), &m_recorder);
    else if (operation == QLatin1String("prepare on a busy recorder"))
        asked.prepareVideo(inspection("i1"), &m_recorder);
    else if (operation == QLatin1String("names taken")) {
        const QString folder = m_fixture.project.folder + "Video/Sec/";
        for (int counter = 1; counter <= 9998; ++counter) {
            // Takes the names A1_0001.mp4 to A1_9998.mp4 with empty files; the search looks at
            // whether a file exists, not at its content.
            QFile taken(folder + QStringLiteral("A1_%1.mp4").arg(counter, 4, 10, QChar('0')));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        asked.createVideo(inspection("i2"), &m_recorder);
        // Nothing is held for a recording that never started.
        QVERIFY(!asked.videoRecorderPtr());
        QVERIFY(!asked.pipeInspection());
        QVERIFY(CRecordingJournal::find(m_fixture.project.folder).isEmpty());
    } else
        QFAIL("unknown operation");

    // Exactly one: a start that is refused at several stages would report more.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::Error(error));
    QCOMPARE(states.count(), 0);
    QCOMPARE(m_recorder.fileName(), recorderFile);
    // The running recording goes on under its own name; an idle handler stays idle and names no
    // file.
    if (busy) {
        QCOMPARE(asked.state(), CVideoCreationHandler::StateRecordingVideo);
        QCOMPARE(asked.createdFileName(), recording);
    } else {
        QCOMPARE(asked.state(), CVideoCreationHandler::StateIdle);
        QVERIFY(asked.createdFileName().isEmpty());
    }
    // A discovery that the recorder refuses keeps the inspection it was asked for.
    if (operation == QLatin1String("prepare on a busy recorder"))
        QCOMPARE(asked.pipeInspection(), inspection("i1"));
    // Either way the file names are still answered.
    QVERIFY(CVideoCreationHandler::generateSimpleVideoFileName(project, &m_recorder)
                    .startsWith(project->projectPath() + "Misc/Docu/"));
    // Without a recorder no name can be made, and the empty result is in turn refused by
    // createTorvikVideo() as an invalid file name.
    QVERIFY(CVideoCreationHandler::generateTorvikVideoFileName(project, nullptr).isEmpty());

    // Ends the recording that was running all the time, to show that the refused request did it no
    // harm.
    if (!recording.isEmpty()) {
        m_recorder.stop();
        QVERIFY(waitIdle(running));
        QVERIFY(QFile::exists(recording));
    }
}

// A simple project video becomes a document video of the project; a pipe-geometry recording
// gets no record. Both lie where their file name says.
void TestVideoCreation::projectRecordings()
{
    const auto project = m_fixture.projectObject;
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy videos(&handler, &CVideoCreationHandler::videoCreated);
    QSignalSpy geometry(&handler, &CVideoCreationHandler::torvikVideoCreated);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);

    // The caller asks for the name first and passes it to createVideo(); for these two kinds of
    // video the handler makes up no name itself.
    const QString simple = CVideoCreationHandler::generateSimpleVideoFileName(project, &m_recorder);
    QVERIFY2(QRegularExpression("Misc/Docu/\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d_0001\\.mp4$")
                     .match(simple)
                     .hasMatch(),
             qPrintable(simple));
    // An inspection the handler holds for a continuation is not the simple video's parent.
    handler.prepareVideo(inspection("i1"), &m_recorder);
    QCOMPARE(handler.pipeInspection(), inspection("i1"));
    handler.createVideo(project, simple, &m_recorder);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    m_recorderBackend.durationMs = 2500;
    double seconds = -1;
    // 2500 ms are returned as 2.5 seconds.
    QVERIFY(handler.readVideoDuration(seconds));
    QCOMPARE(seconds, 2.5);
    m_recorder.pause();
    seconds = -1;
    // During a pause there is no duration to read: the call returns false and leaves the caller's
    // variable at -1.
    QVERIFY(!handler.readVideoDuration(seconds));
    QCOMPARE(seconds, -1.0);
    m_recorder.resume();
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(videos.count(), 1);
    QCOMPARE(created.count(), 1);
    QCOMPARE(geometry.count(), 0);
    const QString name = QFileInfo(simple).fileName();
    // The document refers to the project's id. Had the inspection held since prepareVideo() been
    // taken, i1 would stand here.
    QCOMPARE(m_fixture.sql("SELECT DOC_Record_REF, DOC_Type FROM DOCU WHERE DOC_FileName = '" + name
                           + "';"),
             project->id() + "|CLI");
    QVERIFY(QFile::exists(simple));
    // After the recording has ended there is no duration either.
    QVERIFY(!handler.readVideoDuration(seconds));

    const QString documents = m_fixture.sql("SELECT COUNT(*) FROM DOCU;");
    const QString torvik = CVideoCreationHandler::generateTorvikVideoFileName(project, &m_recorder);
    QVERIFY2(torvik.startsWith(project->projectPath() + "Module/Laser/Torvik/"),
             qPrintable(torvik));
    handler.createTorvikVideo(project, torvik, &m_recorder);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    // videoCreated() comes for both kinds, torvikVideoCreated() for the pipe geometry alone, and
    // objectCreated() stays at one because that recording has no record.
    QCOMPARE(videos.count(), 2);
    QCOMPARE(geometry.count(), 1);
    QCOMPARE(created.count(), 1);
    QVERIFY(QFile::exists(torvik));
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM DOCU;"), documents);
}

// In a Glenmar project an inspection's video is named with the date and time: a first recording
// from its start, a continued one again once the merged video has taken the old one's place,
// the record and the clip information file following.
void TestVideoCreation::glenmarNamesCarryTheDateAndTime()
{
    // The kind of project is read from the database, so the project that init() loaded is replaced
    // by one whose job has another section category.
    m_fixture.unload();
    QVERIFY(m_fixture.create(m_root.path(), QStringLiteral("Glenmar"),
                             "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"
                             "UPDATE JOB SET JOB_DefSectionCat_REF = "
                             "'4DBA1CA9-D0D1-45A4-8F79-7FE0922A7C3E' WHERE JOB_PK = 'j1';"));
    QVERIFY(m_fixture.load());
    const QString folder = m_fixture.project.folder + "Video/Sec/";
    // The section's key, date, time and a counter of four digits. The time is not known
    // beforehand, so names are checked for their form.
    const QRegularExpression glenmarName(
            QStringLiteral("^A1_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d_\\d{4}\\.mp4$"));
    CVideoCreationHandler handler(*m_fixture.manager);
    QSignalSpy created(&handler, &CVideoCreationHandler::objectCreated);
    QSignalSpy finished(&handler, &CVideoCreationHandler::videoMergeFinished);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);

    handler.createVideo(inspection("i2"), &m_recorder);
    const QString first = QFileInfo(handler.createdFileName()).fileName();
    QVERIFY2(glenmarName.match(first).hasMatch(), qPrintable(first));
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(m_fixture.sql("SELECT m.OMM_FileName FROM SECOBSMM m JOIN SECOBS o ON "
                           "m.OMM_Observation_FK = o.OBS_PK WHERE o.OBS_Inspection_FK = 'i2';"),
             first);

    // The old video has a plain name without a date, so the test can see that the merged one is
    // renamed.
    QVERIFY(TestSupport::writeTextFile(folder + "A1_clip.mp4", "OLD-VIDEO"));
    QVERIFY(TestSupport::writeTextFile(folder + "A1_clip.txt", "[Indexing]\n"));
    handler.prepareVideo(inspection("i1"), &m_recorder);
    handler.createVideo(inspection("i1"), &m_recorder, &m_merger);
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    m_recorder.stop();
    QVERIFY(waitIdle(handler));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(created.count(), 2);
    QCOMPARE(finished.count(), 1);
    // The record v1 is the old one; its file name has been changed, and no second record takes its
    // place.
    const QString merged = m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'v1';");
    QVERIFY2(glenmarName.match(merged).hasMatch(), qPrintable(merged));
    QCOMPARE(readAll(folder + merged), QByteArray("OLD-VIDEONEW-RECORDING"));
    // Neither the video nor the clip file stays behind under the old name.
    QVERIFY(!QFile::exists(folder + "A1_clip.mp4"));
    QVERIFY(!QFile::exists(folder + "A1_clip.txt"));
    // The clip file has to follow the new name, because its path is always worked out from the
    // video's.
    QVERIFY(QFile::exists(ClipInfoHandler::videoPathToFilePath(folder + merged)));
}

void TestVideoCreation::photoIntoAnOccupiedSlot()
{
    // Photos go through createPhoto(), which returns its verdict at once; the picture and its
    // record follow in the event loop.
    CPhotoCreationHandler handler(*m_fixture.manager);
    TestMediaObject media;
    QSignalSpy created(&handler, &CPhotoCreationHandler::photoCreated);
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    const auto observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    QVERIFY(observation);
    // Slot 1 of o1 already has a photo from the fixture, and a request for it is accepted all the
    // same.
    QCOMPARE(handler.createPhoto(observation.staticCast<CObservationObject>(), 1, &media),
             CPhotoCreationHandler::ErrorNone);
    // One request at a time: the refusal goes to its caller only, not to the running photo's
    // listeners.
    QCOMPARE(handler.createPhoto(observation.staticCast<CObservationObject>(), 2, &media),
             CPhotoCreationHandler::ErrorCreationInProgress);
    QVERIFY(created.wait(10000));
    QCOMPARE(errors.count(), 0);
    // A new file is made with the first free counter; the photo that was in the slot is not
    // written over.
    const QString photo = m_fixture.project.folder + "Picture/Sec/A1_0001.png";
    QCOMPARE(created.first().first().toString(), photo);
    QCOMPARE(fileType(photo), QStringLiteral("PNG"));
    // The record is written after photoCreated(), so the query is repeated until it fits.
    // OMM_Deleted IS NULL leaves out the earlier photo of the slot.
    QTRY_COMPARE_WITH_TIMEOUT(
            m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_Observation_FK = 'o1' AND "
                          "OMM_Type = 'PI1' AND OMM_Deleted IS NULL;"),
            QStringLiteral("A1_0001.png"), 10000);
}

void TestVideoCreation::photoSuffixFollowsTheCodec()
{
    CPhotoCreationHandler handler(*m_fixture.manager);
    TestMediaObject media;
    // The format of the source decides the suffix, .jpg here and .png in the test before.
    media.codec = QStringLiteral("image/jpeg");
    QSignalSpy created(&handler, &CPhotoCreationHandler::photoCreated);
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    const auto observation = m_fixture.object(ObjectTypePipeObservation, "o2");
    handler.createPhoto(observation.staticCast<CObservationObject>(), 2, &media);
    QVERIFY(created.wait(10000));
    const QString photo = created.first().first().toString();
    QVERIFY2(photo.endsWith("Picture/Sec/A1_0001.jpg"), qPrintable(photo));
    QCOMPARE(fileType(photo), QStringLiteral("JPEG"));

    // The three requests below are refused at once, so their errors can be read without waiting.
    media.codec.clear();
    handler.createPhoto(observation.staticCast<CObservationObject>(), 2, &media);
    QCOMPARE(errors.last().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorInvalidMediaCodec);
    // The codec is still empty here, yet the slot is what is reported: slots 1 and 2 exist, and
    // the slot is checked before the codec.
    handler.createPhoto(observation.staticCast<CObservationObject>(), 3, &media);
    QCOMPARE(errors.last().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorInvalidObservationSlot);
    // The same holds for an empty file name, which is also reported ahead of the codec.
    handler.createPhoto(m_fixture.projectObject, QString(), &media);
    QCOMPARE(errors.last().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorInvalidFileName);
}

void TestVideoCreation::photoWhoseRecordFailsIsDeleted()
{
    CPhotoCreationHandler handler(*m_fixture.manager);
    TestMediaObject media;
    // Silence gives the test time to delete the observation between the request and the picture.
    media.silent = true;
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    const auto observation = m_fixture.object(ObjectTypePipeObservation, "o2");
    handler.createPhoto(observation.staticCast<CObservationObject>(), 2, &media);
    // The observation goes before the picture arrives: its record cannot be made.
    QSignalSpy deleted(m_fixture.manager.data(), &CProjectDBAccessManager::objectDeleted);
    m_fixture.manager->deleteObject(observation);
    // The deletion runs in the event loop; only once it is done is the observation's record really
    // gone.
    QVERIFY(deleted.wait(10000));
    media.answer();
    // Guards the last check: a picture that was never written would make it pass for nothing. If
    // an error has come already, the file may be deleted by now.
    QVERIFY(QFile::exists(media.requested) || !errors.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(errors.first().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorDatabaseInternal);
    // A picture without a record would be found by nobody, so the file is taken away again.
    QVERIFY(!QFile::exists(media.requested));
}

void TestVideoCreation::silentCaptureTimesOut()
{
    CPhotoCreationHandler handler(*m_fixture.manager);
    // Shortened to 200 ms so that the test does not have to sit out the normal wait.
    handler.setCaptureTimeout(200);
    TestMediaObject media;
    media.silent = true;
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    QSignalSpy created(&handler, &CPhotoCreationHandler::photoCreated);
    const QString target = m_fixture.project.folder + "Misc/Docu/shot.png";
    handler.createPhoto(m_fixture.projectObject, target, &media);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorMediaObjectCaptureInternal);
    // A late answer is not taken; the next photo is.
    QDir().mkpath(QFileInfo(target).path());
    media.answer();
    // Gives a queued reaction to the late picture the chance to show itself before the count is
    // taken.
    QCoreApplication::processEvents();
    QCOMPARE(created.count(), 0);
    media.silent = false;
    // The same target as before: after the timeout the handler is free again and does not refuse
    // the name.
    handler.createPhoto(m_fixture.projectObject, target, &media);
    QVERIFY(created.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(
            m_fixture.sql(
                    "SELECT DOC_Type, DOC_FileName FROM DOCU WHERE DOC_FileName = 'shot.png';"),
            QStringLiteral("PIC|shot.png"), 10000);
}

// A re-take that the source never answers leaves the picture that was there, and its record.
void TestVideoCreation::silentRetakeKeepsThePicture()
{
    RetakeHandler handler(*m_fixture.manager);
    handler.setCaptureTimeout(200);
    TestMediaObject media;
    media.silent = true;
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    const QString target = m_fixture.project.folder + "Picture/Project/kept.png";
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    // A real picture lies at the target before the request, so the timeout has something it could
    // wrongly delete.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(target, "PNG"));
    // Without this the file would count as the request's own, and photoWhoseRecordFailsIsDeleted()
    // shows that a failed new photo is removed.
    handler.setUpdateOnly(true);
    QCOMPARE(handler.createPhoto(m_fixture.projectObject, target, &media),
             CPhotoCreationHandler::ErrorNone);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.first().first().value<CPhotoCreationHandler::Error>(),
             CPhotoCreationHandler::ErrorMediaObjectCaptureInternal);
    QVERIFY(QFile::exists(target));
}

// An update-only capture replaces the file and makes no record, once: the next one records again.
void TestVideoCreation::retakeWritesOnlyTheFile()
{
    RetakeHandler handler(*m_fixture.manager);
    TestMediaObject media;
    QSignalSpy created(&handler, &CPhotoCreationHandler::photoCreated);
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    const QString target = m_fixture.project.folder + "Picture/Project/again.png";
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    // Counts only the records that are not marked as deleted.
    const QString rows = QStringLiteral(
            "SELECT COUNT(*) FROM DOCU WHERE DOC_FileName = 'again.png' AND DOC_Deleted IS NULL;");
    handler.setUpdateOnly(true);
    QCOMPARE(handler.createPhoto(m_fixture.projectObject, target, &media),
             CPhotoCreationHandler::ErrorNone);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().first().toString(), target);
    QCOMPARE(fileType(target), QStringLiteral("PNG"));
    QCOMPARE(m_fixture.sql(rows), QStringLiteral("0"));

    // The same call without setting the flag again: this time the record has to appear, which
    // shows that the flag was cleared by the request before.
    QCOMPARE(handler.createPhoto(m_fixture.projectObject, target, &media),
             CPhotoCreationHandler::ErrorNone);
    QVERIFY(created.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(
            m_fixture.sql("SELECT DOC_Type || '|' || DOC_FilePath FROM DOCU WHERE DOC_FileName = "
                          "'again.png' AND DOC_Deleted IS NULL;"),
            QStringLiteral("PIC|Picture/Project/"), 10000);
    QCOMPARE(errors.count(), 0);
}

// A source that reports a picture it was not asked for (the screen shooter does so for every file
// it loads) gives the waiting request nothing; the picture asked for still comes.
void TestVideoCreation::pictureOfAnotherNameIsNotTaken()
{
    CPhotoCreationHandler handler(*m_fixture.manager);
    TestMediaObject media;
    media.silent = true;
    QSignalSpy errors(&handler, &CPhotoCreationHandler::errorOccurred);
    QSignalSpy created(&handler, &CPhotoCreationHandler::photoCreated);
    const auto observation = m_fixture.object(ObjectTypePipeObservation, "o2");
    handler.createPhoto(observation.staticCast<CObservationObject>(), 2, &media);
    // The file name asked for is known only from the source, since the handler chooses it.
    QVERIFY(!media.requested.isEmpty());
    const QString loaded = m_root.path() + "/usb/IMG_0001.png";
    // Once a foreign folder and name, then a name beside the wanted one: the full path has to
    // match, not just the folder.
    emit media.imageCaptured(loaded);
    emit media.imageCaptured(QFileInfo(media.requested).path() + "/other.png");
    QCoreApplication::processEvents();
    QCOMPARE(created.count(), 0);
    // A foreign picture is not an error either; the request simply goes on waiting.
    QCOMPARE(errors.count(), 0);
    media.answer();
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().first().toString(), media.requested);
    QTRY_COMPARE_WITH_TIMEOUT(
            m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_Observation_FK = 'o2' "
                          "AND OMM_Type = 'PI2' AND OMM_Deleted IS NULL;"),
            QFileInfo(media.requested).fileName(), 10000);
}

int main(int argc, char *argv[])
{
    // The tests reach the distance counter and the pan and tilt provider through
    // CoreApplication::instance(), so an object of that kind has to exist, and QTEST_MAIN would
    // create a plain one. It is made before the test object and outlives it.
    Application application(argc, argv);
    TestVideoCreation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videocreation.moc"
