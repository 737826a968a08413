#include "interfacefakes.h"

#include "libdevicebus/devices/reel.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkpower.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmultimedia/recordingbackends.h"
#include "libqmlbridge/testapplication.h"
#include "libuimessenger/uimessenger.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::Multimedia::CVideoRecorder;
using Tavrin::UiMessenger::UiMessenger;

// The power front object as the program wires it: nothing handed in, the recorder is the one
// the running core application owns and the open project is the application state's.
class TestPowerCore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shutdownStopsTheCoreApplicationsRecording();
    void shutdownWithoutRecordingGoesStraightOn();

private:
    void confirmShutdown();

    QTemporaryDir m_root;
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<RecordingOsActions> m_os;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<CVelkReel> m_reelFront;
    std::unique_ptr<CVelkPower> m_power;
    RecordingRecorderBackend m_backend;
};

void TestPowerCore::init()
{
    UiMessenger::instance()->clearHistory();
    m_f.reset(new ModelFixture);
    m_os.reset(new RecordingOsActions(m_root.path()));
    CVelkOsDefinitions::setOsActions(m_os.get());
    m_panel.reset(new FakeIVelkControlPanel);
    m_reelFront.reset(new CVelkReel(m_f->system.get()));
    m_power.reset(new CVelkPower(m_f->system.get(), m_panel.get(), m_reelFront.get()));
    FrontPeers::placePower(m_power.get());
    m_power->setTimerIntervals(20, 15000);
    m_backend.setState(CVideoRecorder::StateIdle);
    CoreApplication::instance()->videoRecorder().setBackend(&m_backend);
    m_backend.calls.clear();
    m_f->make<velk::devicelib::Reel>(101, 5);
    m_f->sent();
}

void TestPowerCore::cleanup()
{
    CoreApplication::instance()->videoRecorder().setBackend(nullptr);
    m_power.reset();
    m_reelFront.reset();
    m_f.reset();
    CVelkOsDefinitions::setOsActions(nullptr);
    FrontPeers::clear();
}

void TestPowerCore::confirmShutdown()
{
    m_power->setShutdownRequest(true);
    m_power->setShutdownRequest(true); // the second press confirms
    QVERIFY(m_power->getShutdownConfirmByHwBtn());
}

void TestPowerCore::shutdownStopsTheCoreApplicationsRecording()
{
    m_backend.setState(CVideoRecorder::StateStarting);
    m_backend.setState(CVideoRecorder::StateRecording);
    QSignalSpy close(m_power.get(), &IVelkPower::closeProjectAndStopVideoChanged);
    QSignalSpy active(m_power.get(), &IVelkPower::shutdownActivated);

    confirmShutdown();
    QCOMPARE(m_backend.calls, QStringList{"stop"});
    QVERIFY(close.isEmpty());
    m_backend.setState(CVideoRecorder::StateEnding);
    QVERIFY(close.isEmpty());
    QVERIFY(active.isEmpty());
    m_backend.setState(CVideoRecorder::StateIdle);
    QCOMPARE(close.size(), 1);
    QTRY_COMPARE(active.size(), 1);
}

void TestPowerCore::shutdownWithoutRecordingGoesStraightOn()
{
    QSignalSpy shown(m_power.get(), &IVelkPower::showShutDownMessageChanged);
    QSignalSpy active(m_power.get(), &IVelkPower::shutdownActivated);
    confirmShutdown();
    QVERIFY(m_backend.calls.isEmpty());
    QCOMPARE(shown.size(), 1);
    QTRY_COMPARE(active.size(), 1);
}

int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    TestPowerCore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_powercore.moc"
