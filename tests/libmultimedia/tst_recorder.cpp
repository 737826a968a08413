/*
 * Tests the recorder front: how a quality number becomes encoder settings, how the choice is
 * stored, and how automatic pausing and discovered video sizes are handled. The quality lives in
 * the application settings, which outlive each recorder, so tests plant a value there before they
 * attach a backend. Attaching reads that value, corrects it if needed and configures the backend.
 * The recording backend logs the calls it gets, and most checks compare that log with an exact
 * list. The last test covers a state rule of the backend itself.
 */
#include "recordingbackends.h"

#include "libmultimedia/cvideorecorder.h"
#include "libsettings/capplicationsettings.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::Multimedia;
using Tavrin::AppLogic::CVideoCreationHandler;

class TestVideoRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void answersWithoutBackend();
    void qualityTable_data();
    void qualityTable();
    void rawStreamKeepsEncoderValues();
    void storedQualityIsReadByConfigParser();
    void attachNormalisesStoredQuality_data();
    void attachNormalisesStoredQuality();
    void forwardsAndReplacesBackend();
    void autoPause_data();
    void autoPause();
    void discoveredSizes_data();
    void discoveredSizes();
    void backendNeverReportsStartingToPaused();

private:
    // Writes the setting directly, past the recorder. That makes it possible to plant numbers such
    // as 17, which the recorder would replace by 0 before storing.
    static void storeQuality(int value)
    {
        CApplicationSettings::instance()->setCustomSetting("RECORDING_QUALITY", value);
    }
};

// QtTest runs init() before each test function and each data row. Without this reset the setting
// would leak: a row that stores 3 would leave 3 for whichever test runs next.
void TestVideoRecorder::init()
{
    storeQuality(0);
}

void TestVideoRecorder::answersWithoutBackend()
{
    CVideoRecorder recorder;
    QSignalSpy quality(&recorder, &CVideoRecorder::recordingQualityChanged);
    QSignalSpy nameChanged(&recorder, &CVideoRecorder::fileNameChanged);
    QCOMPARE(recorder.state(), CVideoRecorder::StateIdle);
    QCOMPARE(recorder.duration(), 0);
    recorder.discover();
    recorder.reset();
    recorder.start();
    recorder.pauseAuto();
    recorder.resumeAuto();
    recorder.setDiscoverFileName("/v/old.mp4");
    // Without a backend the request is dropped as a whole, even though storing was asked for: no
    // signal, and the getter still answers with the stored 0, Quality1080p8MBit.
    recorder.setRecordingQuality(CVideoRecorder::Quality720p5MBit, true);
    QCOMPARE(quality.count(), 0);
    QCOMPARE(recorder.getRecordingQuality(), CVideoRecorder::Quality1080p8MBit);
    recorder.setFileName("/v/new.mp4");
    QCOMPARE(nameChanged.count(), 1);
    QCOMPARE(recorder.fileName(), QString("/v/new.mp4"));
}

// Each row starts from the setting "stored", asks for "requested" and lists the exact backend
// calls that must follow. "emitted" is the quality carried by the signal, and "storedAfter" is
// what the getter must then report.
void TestVideoRecorder::qualityTable_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("emitted"); // -1: no signal
    QTest::addColumn<int>("storedAfter");

    // Shared by quality 0 and by the requests that fall back to it.
    const QStringList row0{"setRawStream false", "setBitrate 8000", "setRecordingSize 1920x1080"};
    // Choosing the current quality again still sends all encoder settings to the backend; just the
    // signal is left out.
    QTest::newRow("0 stored again") << 0 << 0 << true << row0 << -1 << 0;
    QTest::newRow("1 stored") << 0 << 1 << true
                              << QStringList{"setRawStream false", "setBitrate 5000",
                                             "setRecordingSize 1280x720"}
                              << 1 << 1;
    QTest::newRow("2 stored") << 0 << 2 << true
                              << QStringList{"setRawStream false", "setBitrate 3000",
                                             "setRecordingSize 1024x576"}
                              << 2 << 2;
    QTest::newRow("3 stored") << 0 << 3 << true
                              << QStringList{"setRawStream false", "setBitrate 40000",
                                             "setRecordingSize 1920x1080"}
                              << 3 << 3;
    // A raw stream sends the flag alone. Bitrate and size are not touched, whereas the other
    // qualities send all three values and so also switch raw mode off.
    QTest::newRow("4 stored") << 0 << 4 << true << QStringList{"setRawStream true"} << 4 << 4;
    // The comparison is made after the fallback: 5 becomes 0, which equals the stored 0, so no
    // signal follows. In the next row the same 5 becomes 0 over a stored 2, and the signal carries
    // 0, not 5.
    QTest::newRow("5 equals normalised 0") << 0 << 5 << true << row0 << -1 << 0;
    QTest::newRow("5 over stored 2") << 2 << 5 << true << row0 << 0 << 0;
    QTest::newRow("out of range 9") << 3 << 9 << true << row0 << 0 << 0;
    QTest::newRow("negative") << 3 << -1 << true << row0 << 0 << 0;
    // With storing off, the backend and the signal get quality 1 while the getter keeps answering
    // 0. The getter reports the setting, not what the encoder currently uses.
    QTest::newRow("1 not stored") << 0 << 1 << false
                                  << QStringList{"setRawStream false", "setBitrate 5000",
                                                 "setRecordingSize 1280x720"}
                                  << 1 << 0;
}

void TestVideoRecorder::qualityTable()
{
    QFETCH(int, stored);
    QFETCH(int, requested);
    QFETCH(bool, store);
    QFETCH(QStringList, calls);
    QFETCH(int, emitted);
    QFETCH(int, storedAfter);

    CVideoRecorder recorder;
    RecordingRecorderBackend backend;
    // The setting must be planted before attaching, because setBackend() reads it and configures
    // the backend from it. The calls that this causes are cleared so that the list holds just the
    // request under test.
    storeQuality(stored);
    recorder.setBackend(&backend);
    backend.calls.clear();
    QSignalSpy changed(&recorder, &CVideoRecorder::recordingQualityChanged);

    recorder.setRecordingQuality(CVideoRecorder::RecordingQuality(requested), store);
    QCOMPARE(backend.calls, calls);
    if (emitted < 0) {
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(changed.at(0).at(0).value<CVideoRecorder::RecordingQuality>()), emitted);
    }
    QCOMPARE(int(recorder.getRecordingQuality()), storedAfter);
    // Reads the value through the meta-object as well, so that the property and the getter cannot
    // drift apart.
    QCOMPARE(recorder.property("recordingQuality").toInt(), storedAfter);
}

void TestVideoRecorder::rawStreamKeepsEncoderValues()
{
    CVideoRecorder recorder;
    RecordingRecorderBackend backend;
    recorder.setBackend(&backend);
    recorder.setRecordingQuality(CVideoRecorder::Quality576p3MBit, true);
    // Switching to raw must leave the 3000 and 1024x576 from the previous choice in the backend,
    // since it sends nothing but the raw flag.
    recorder.setRecordingQuality(CVideoRecorder::QualityRawStream, true);
    QVERIFY(backend.raw);
    QCOMPARE(backend.bitrate, 3000u);
    QCOMPARE(backend.size, QSize(1024, 576));
}

// The QML property write stores the choice; the settings file holds it for any INI reader.
void TestVideoRecorder::storedQualityIsReadByConfigParser()
{
    CVideoRecorder recorder;
    RecordingRecorderBackend backend;
    recorder.setBackend(&backend);
    // setProperty() returns false when the class declares no writable property of that name, so
    // the QVERIFY also guards the property's name.
    QVERIFY(recorder.setProperty("recordingQuality", int(CVideoRecorder::Quality1080p40MBit)));

    // This QSettings object serves just to find the path of the settings file. Organisation and
    // application name have to match those the application settings use, or Python would read some
    // other file.
    const QString file =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
                    .fileName();
    QProcess python;
    // The path reaches the script as sys.argv[1]. ConfigParser lowercases keys by default, so
    // optionxform is set to str to keep RECORDING_QUALITY as written. It also skips a missing file
    // without complaint; the lookup then raises KeyError and the exit code is no longer 0.
    python.start("python3", {"-c", R"(
import configparser, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1])
print(parser["SETTINGS_CUSTOM"]["RECORDING_QUALITY"])
)",
                             file});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    // Another process can see the value only once it has been written to disk, so this also fails
    // if the write is still held in memory. Quality1080p40MBit is number 3, and trimmed() removes
    // the newline that print adds.
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("3"));
}

// A stored value in range is applied silently on attaching. One out of range is replaced by 0,
// also in the settings, and announced once: a stored 17 ends as 0 with a bitrate of 8000 and one
// signal.
void TestVideoRecorder::attachNormalisesStoredQuality_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<uint>("bitrate");
    QTest::newRow("0 kept") << 0 << 0 << 0 << 8000u;
    QTest::newRow("2 kept") << 2 << 2 << 0 << 3000u;
    QTest::newRow("5 normalised") << 5 << 0 << 1 << 8000u;
    QTest::newRow("17 normalised") << 17 << 0 << 1 << 8000u;
}

void TestVideoRecorder::attachNormalisesStoredQuality()
{
    QFETCH(int, stored);
    QFETCH(int, storedAfter);
    QFETCH(int, signalCount);
    QFETCH(uint, bitrate);
    storeQuality(stored);
    CVideoRecorder recorder;
    recorder.setFileName("/v/rec.mp4");
    RecordingRecorderBackend backend;
    // The spy has to exist before setBackend(), because the correction is announced during that
    // call.
    QSignalSpy changed(&recorder, &CVideoRecorder::recordingQualityChanged);
    recorder.setBackend(&backend);
    // The file name set earlier is handed over before any other call to the backend.
    QCOMPARE(backend.calls.first(), QString("setFileName /v/rec.mp4"));
    QCOMPARE(backend.bitrate, bitrate);
    QCOMPARE(int(recorder.getRecordingQuality()), storedAfter);
    QCOMPARE(changed.count(), signalCount);
}

void TestVideoRecorder::forwardsAndReplacesBackend()
{
    CVideoRecorder recorder;
    RecordingRecorderBackend first;
    RecordingRecorderBackend second;
    recorder.setBackend(&first);
    first.calls.clear();
    QSignalSpy state(&recorder, &CVideoRecorder::stateChanged);
    QSignalSpy failed(&recorder, &CMediaObject::errorOccurred);
    QSignalSpy success(&recorder, &CVideoRecorder::discovererSuccess);

    recorder.setDiscoverFileName("/v/old.mp4");
    recorder.discover();
    recorder.reset();
    recorder.start();
    recorder.stop();
    QCOMPARE(first.calls,
             QStringList({"setDiscoverFileName /v/old.mp4", "discover", "reset", "start", "stop"}));
    // The number comes from the recording backend and is not set here. It shows that the duration
    // is read through the backend, as it is 0 without one.
    QCOMPARE(recorder.duration(), 4711);
    first.setState(CVideoRecorder::StateStarting);
    first.notifyErrorOccurred(CMediaObject::ErrorFileAccess);
    // Qt signals are public member functions, so the test can emit them on the backend's behalf.
    emit first.discovererSuccess();
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).value<CVideoRecorder::State>(), CVideoRecorder::StateStarting);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(success.count(), 1);

    recorder.setBackend(&second);
    first.setState(CVideoRecorder::StateRecording);
    emit first.discovererSuccess();
    emit first.discovererDifferentResolution(QSize(1, 1));
    // Still one, although the recorder went from StateStarting to StateIdle with the swap: a new
    // backend's state is not announced.
    QCOMPARE(state.count(), 1);
    QCOMPARE(success.count(), 1);
    QCOMPARE(recorder.state(), CVideoRecorder::StateIdle);
    recorder.setFileName("/v/next.mp4");
    // contains() is used instead of an exact list because attaching has already recorded calls of
    // its own.
    QVERIFY(second.calls.contains("setFileName /v/next.mp4"));
    QVERIFY(!first.calls.contains("setFileName /v/next.mp4"));
}

// resumeAuto() may resume just a pause that pauseAuto() made and that nobody has acted on since. A
// manual pause, resume, start or stop in between ends the automatic pause, and a later
// resumeAuto() then sends nothing.
void TestVideoRecorder::autoPause_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("auto pause then auto resume")
            << QStringList{"pauseAuto", "resumeAuto"} << QStringList{"pause", "resume"};
    // The manual pause is passed on although the recording is already paused. From then on the
    // pause belongs to the operator, so resumeAuto() leaves it alone.
    QTest::newRow("operator pause after auto pause")
            << QStringList{"pauseAuto", "pause", "resumeAuto"} << QStringList{"pause", "pause"};
    QTest::newRow("resumeAuto alone") << QStringList{"resumeAuto"} << QStringList{};
    // The first resumeAuto() uses up the automatic pause, so the second finds nothing to resume.
    QTest::newRow("resumeAuto twice") << QStringList{"pauseAuto", "resumeAuto", "resumeAuto"}
                                      << QStringList{"pause", "resume"};
    QTest::newRow("start clears") << QStringList{"pauseAuto", "start", "resumeAuto"}
                                  << QStringList{"pause", "start"};
    QTest::newRow("stop clears") << QStringList{"pauseAuto", "stop", "resumeAuto"}
                                 << QStringList{"pause", "stop"};
    QTest::newRow("resume clears")
            << QStringList{"pauseAuto", "resume", "resumeAuto"} << QStringList{"pause", "resume"};
}

void TestVideoRecorder::autoPause()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, calls);
    CVideoRecorder recorder;
    RecordingRecorderBackend backend;
    recorder.setBackend(&backend);
    backend.calls.clear();
    // Methods are called by name through the meta-object. invokeMethod() returns false for an
    // unknown name, so a typing error in the table fails the row instead of being skipped.
    for (const QString &operation : operations)
        QVERIFY(QMetaObject::invokeMethod(&recorder, operation.toLatin1().constData()));
    QCOMPARE(backend.calls, calls);
}

void TestVideoRecorder::discoveredSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("quality"); // -1: failure
    QTest::newRow("1080") << QSize(1920, 1080) << int(CVideoRecorder::Quality1080p8MBit);
    QTest::newRow("720") << QSize(1280, 720) << int(CVideoRecorder::Quality720p5MBit);
    QTest::newRow("576") << QSize(1024, 576) << int(CVideoRecorder::Quality576p3MBit);
    // Both dimensions have to match: 576 lines also occur in the 1024x576 quality, but the width
    // of 720 does not fit. The next row shows that portrait orientation is not turned round.
    QTest::newRow("PAL") << QSize(720, 576) << -1;
    QTest::newRow("swapped") << QSize(1080, 1920) << -1;
    QTest::newRow("invalid") << QSize() << -1;
}

void TestVideoRecorder::discoveredSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, quality);
    CVideoRecorder recorder;
    RecordingRecorderBackend backend;
    recorder.setBackend(&backend);
    QSignalSpy different(&recorder, &CVideoRecorder::discovererDifferentQuality);
    QSignalSpy failure(&recorder, &CVideoRecorder::discovererFailure);
    // The backend reports a bare size, and the recorder translates it into exactly one of two
    // signals: a known quality, or a failure carrying the creation handler's error type.
    emit backend.discovererDifferentResolution(size);
    if (quality < 0) {
        QCOMPARE(different.count(), 0);
        QCOMPARE(failure.count(), 1);
        QCOMPARE(failure.at(0).at(0).value<CVideoCreationHandler::Error>(),
                 CVideoCreationHandler::ErrorDiscovererResolution);
    } else {
        QCOMPARE(failure.count(), 0);
        QCOMPARE(different.count(), 1);
        QCOMPARE(int(different.at(0).at(0).value<CVideoRecorder::RecordingQuality>()), quality);
    }
}

void TestVideoRecorder::backendNeverReportsStartingToPaused()
{
    RecordingRecorderBackend backend;
    QSignalSpy state(&backend, &CAbstractVideoRecorderBackend::stateChanged);
    backend.setState(CVideoRecorder::StateIdle);
    backend.setState(CVideoRecorder::StateStarting);
    // A pause while still starting is refused and the state stays StateStarting. The same request
    // is accepted once StateRecording has been reached.
    backend.setState(CVideoRecorder::StatePaused);
    QCOMPARE(backend.state(), CVideoRecorder::StateStarting);
    backend.setState(CVideoRecorder::StateRecording);
    backend.setState(CVideoRecorder::StatePaused);
    // The three changes are to StateStarting, StateRecording and StatePaused. Setting the initial
    // StateIdle again and the refused pause emit nothing.
    QCOMPARE(state.count(), 3);
    QCOMPARE(backend.state(), CVideoRecorder::StatePaused);
}

QTEST_GUILESS_MAIN(TestVideoRecorder)
#include "tst_recorder.moc"
