/*
 * Records a clip through the streaming and recording backends, continues it through
 * CVideoCreationHandler, and checks the text index beside the joined file. Each run of init builds
 * a fresh project and a running stream, and cleanup takes them down again. The recorder backend
 * serves twice: driven directly for the old part, then behind CVideoRecorder for the new one. The
 * distance counter supplies the values expected in the new entries, while MediaProbe measures the
 * files independently of the recorder's clock.
 */
#include "mediaprobe.h"
#include "testprofile.h"

#include "../libprojectdb/objectcommandfixture.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/pantiltprovider.h"
#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/multimedia/videorecorderbackend.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/csectionobject.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The index of an inspection video continued on the unit's own recorder, streamer and merger: a
// software camera picture, a real encoding and a real join.

using namespace Tavrin::AppLogic;
using namespace Tavrin::Database;
using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoMerger;
using Tavrin::Multimedia::CVideoRecorder;
using Velk::Multimedia::VideoMergerBackend;
using Velk::Multimedia::VideoRecorderBackend;
using Velk::Multimedia::VideoStreamerBackend;

namespace {

class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    // Empty, so a call through the base class changes nothing in this program.
    void resetCompanyHeaderTextAndLogo() override { }
};

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened yields a marker, so a failed comparison tells it apart from an
    // empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Waits on the event loop until the condition holds or the time is up.
template<typename Condition>
bool waitFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QTest::qWait(5);
    // Evaluated once more after the loop, so a condition that comes true during the last wait
    // still counts. It must therefore bear repeated calls.
    return condition();
}

} // namespace

class TestRecordingIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void continuedRecordingIndexesTheJoinedVideo();

private:
    QSharedPointer<CPipeInspectionObject> inspection(const QString &id) const;

    // Declared first and so destroyed last: the directory is removed only after the members below
    // are gone.
    QTemporaryDir m_root;
    TestSupport::ObjectCommandFixture m_fixture;
    std::unique_ptr<Velk::VideoOverlay::CVideoOverlayControlBackend> m_overlay;
    std::unique_ptr<VideoStreamerBackend> m_streamer;
    std::unique_ptr<VideoRecorderBackend> m_recorderBackend;
    std::unique_ptr<VideoMergerBackend> m_mergerBackend;
    std::unique_ptr<CVideoRecorder> m_recorder;
    std::unique_ptr<CVideoMerger> m_merger;
};

void TestRecordingIndex::initTestCase()
{
    QVERIFY(m_root.isValid());
    // QSignalSpy needs a signal's argument types registered to record their values.
    qRegisterMetaType<CMediaObject::Error>();
    auto *provider = CoreApplication::instance()->panTiltProvider();
    provider->onLaserCalibrationParameter(850.0, 12.0);
    provider->onCameraIdAvailable(7);
}

void TestRecordingIndex::init()
{
    // Numbers the projects Index1, Index2 and so on, so that each run of init gets its own name
    // under the shared root.
    static int count = 0;
    QVERIFY(m_fixture.create(m_root.path(), QStringLiteral("Index%1").arg(++count),
                             "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"));
    QVERIFY(m_fixture.load());
    useSoftwareProfile();
    m_overlay = std::make_unique<Velk::VideoOverlay::CVideoOverlayControlBackend>();
    m_streamer = std::make_unique<VideoStreamerBackend>();
    // The streamer works with the overlay's painter and the recorder backend with the streamer,
    // hence the order of creation here.
    m_streamer->initialize(*m_overlay->getVideoOverlayPainter(), noDevices());
    m_recorderBackend = std::make_unique<VideoRecorderBackend>();
    m_recorderBackend->initialize(*m_streamer, m_root.path());
    m_mergerBackend = std::make_unique<VideoMergerBackend>();
    m_mergerBackend->initialize();
    m_recorder = std::make_unique<CVideoRecorder>();
    m_recorder->setBackend(m_recorderBackend.get());
    m_merger = std::make_unique<CVideoMerger>();
    m_merger->setBackend(m_mergerBackend.get());
    // This distance returns as 12.000 in the first entry the continued recording adds.
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(12.0);
    m_streamer->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_streamer->state(),
                              Tavrin::Multimedia::CVideoStreamer::StateStreaming, 10000);
}

void TestRecordingIndex::cleanup()
{
    // Null when init gave up at an early check; cleanup runs even then.
    if (m_recorderBackend) {
        m_recorderBackend->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_recorderBackend->state(), CVideoRecorder::StateIdle, 30000);
    }
    // Reverse order of creation: the recorder and merger hold raw pointers to their backends, so
    // they go before them.
    m_merger.reset();
    m_recorder.reset();
    m_mergerBackend.reset();
    m_recorderBackend.reset();
    m_streamer.reset();
    m_overlay.reset();
    m_fixture.unload();
}

// Walks the sections in order and returns the first inspection with this id, or a null pointer if
// there is none.
QSharedPointer<CPipeInspectionObject> TestRecordingIndex::inspection(const QString &id) const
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

// The inspection's video is recorded, then continued: the new entries follow the old ones in its
// index at the times of the joined video, after the old part and within the whole.
void TestRecordingIndex::continuedRecordingIndexesTheJoinedVideo()
{
    const QString video = m_fixture.project.folder + "Video/Sec/A1_clip.mp4";
    const QString index = m_fixture.project.folder + "Video/Sec/A1_clip.txt";
    QVERIFY(QDir().mkpath(QFileInfo(video).path()));

    // The first recording: some 2 s of the live picture.
    m_recorderBackend->setFileName(video);
    m_recorderBackend->start();
    // The recorder counts in milliseconds, MediaProbe in seconds. The long limit allows for slow
    // encoding; the wait ends as soon as 2000 is reached.
    QVERIFY(waitFor([this] { return m_recorderBackend->duration() >= 2000; }, 45000));
    m_recorderBackend->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorderBackend->state(), CVideoRecorder::StateIdle, 30000);
    const double oldSeconds = MediaProbe::duration(video);
    QVERIFY2(oldSeconds >= 1.5, qPrintable(QString::number(oldSeconds)));
    // One existing entry, at 0.960 s and so inside the old part. Its number, 41, makes 42 and 43
    // the numbers expected next.
    QVERIFY(TestSupport::writeTextFile(index, "[Indexing]\nVal00041=0.960;3.000;0;0.000;0.000\n"));

    // Continued: the recorder's clock starts at the discovered length.
    CVideoCreationHandler handler(*m_fixture.manager);
    // The spies are attached before the handler starts, so no signal is missed.
    QSignalSpy finished(&handler, &CVideoCreationHandler::videoMergeFinished);
    QSignalSpy errors(&handler, &CVideoCreationHandler::errorOccurred);
    handler.prepareVideo(inspection("i1"), m_recorder.get());
    handler.createVideo(inspection("i1"), m_recorder.get(), m_merger.get());
    QCOMPARE(handler.state(), CVideoCreationHandler::StateRecordingVideo);
    QTRY_COMPARE_WITH_TIMEOUT(m_recorderBackend->state(), CVideoRecorder::StateRecording, 45000);
    // The clock does not restart at zero, so the waits are relative: with 2100 on resuming, the
    // first ends at 3100.
    const qint64 resumedAt = m_recorderBackend->duration();
    QVERIFY(waitFor([&] { return m_recorderBackend->duration() >= resumedAt + 1000; }, 45000));
    // The change from 12 to 13 brings about the second new entry.
    CoreApplication::instance()->sectionDistanceCounter()->setDistanceValue(13.0);
    // Recorded on past the entry: a loaded machine's file may end a step before the last frame
    // handed to it.
    const qint64 markedAt = m_recorderBackend->duration();
    QVERIFY(waitFor([&] { return m_recorderBackend->duration() >= markedAt + 1000; }, 45000));
    m_recorder->stop();
    // Stopping the recorder leaves the join still to be done, so the files are read only once the
    // handler is idle.
    QVERIFY(waitFor([&] { return handler.isIdle(); }, 90000));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(finished.count(), 1);
    const double joinedSeconds = MediaProbe::duration(video);
    // Two waits of 1000 ms make at least 2 s of new recording, less 0.1 s tolerance: an old part
    // of 2.1 s needs 4.0 s joined.
    QVERIFY2(joinedSeconds >= oldSeconds + 1.9,
             qPrintable(QStringLiteral("%1 s joined of %2 s").arg(joinedSeconds).arg(oldSeconds)));

    const QList<QByteArray> lines = readAll(index).split('\n');
    // Header, three entries and the empty piece after the final newline.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QByteArray("[Indexing]"));
    QCOMPARE(lines.at(1), QByteArray("Val00041=0.960;3.000;0;0.000;0.000"));
    QVERIFY2(lines.at(2).startsWith("Val00042=") && lines.at(2).endsWith(";12.000;0;0.000;0.000"),
             lines.at(2).constData());
    QVERIFY2(lines.at(3).startsWith("Val00043=") && lines.at(3).endsWith(";13.000;0;0.000;0.000"),
             lines.at(3).constData());
    QCOMPARE(lines.at(4), QByteArray());
    // The prefix "Val00042=" is nine characters long; the time runs from there to the first
    // semicolon. Text that is no number gives 0, which the range check below rejects.
    const double start = lines.at(2).mid(9).split(';').first().toDouble();
    const double moved = lines.at(3).mid(9).split(';').first().toDouble();
    // The new part starts where the old one ends, and its entries lie within the joined video:
    // the old part's length is in them once, not twice.
    const QString times = QStringLiteral("entries at %1 s and %2 s; old part %3 s, joined %4 s")
                                  .arg(start)
                                  .arg(moved)
                                  .arg(oldSeconds)
                                  .arg(joinedSeconds);
    // With an old part of 2.1 s, start must lie between 1.9 and 2.6 s; adding the old length twice
    // would give about 4.2 s.
    QVERIFY2(start >= oldSeconds - 0.2 && start <= oldSeconds + 0.5, qPrintable(times));
    // The distance changed at least 1000 ms after resuming, hence the gap of 0.9 s with tolerance.
    QVERIFY2(moved >= start + 0.9 && moved <= joinedSeconds + 0.1, qPrintable(times));
}

int main(int argc, char *argv[])
{
    // Created before the test object, whose functions reach it through
    // CoreApplication::instance(), and destroyed after it.
    Application application(argc, argv);
    // GStreamer must be initialised before any pipeline is built; it is given none of the command
    // line.
    gst_init(nullptr, nullptr);
    TestRecordingIndex test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordingindex.moc"
