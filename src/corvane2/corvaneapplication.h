#pragma once

#include "brrdiagnosis.h"
#include "heaptrimmer.h"
#include "velkqmlnamespace.h"

#include "libapplogic/coreapplication.h"
#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/multimedia/videoplayerbackend.h"
#include "libdevicebackend/multimedia/videorecorderbackend.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/multimedia/videothumbnailcreatorbackend.h"
#include "libdevicebackend/systemcontrol/csystemcapabilitiesbackend.h"
#include "libdevicebackend/systemcontrol/csystemcontrolbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycapabilitiesbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QQmlApplicationEngine;
class QScreen;
class TouchEventFilter;

namespace Velk {
class KeybordLocalChanger;
class LoggingController;
} // namespace Velk

namespace Velk::Measurement {
class CPhotoProcessor;
}

namespace Tavrin::VideoOverlay {
class CAbstractOsdDatasourceFactory;
class CVideoOverlayManager;
} // namespace Tavrin::VideoOverlay

namespace Tavrin::Web {
class DataUploader;
}

namespace Velk::Pelagon {
class Runner;
class ZemVideoOverlayElementAccessor;
} // namespace Velk::Pelagon

class OsdProfileSaver;

// The program's application object. Start-up runs in three phases: the constructor (before the
// event loop), initialize (the first queued call of the event loop) and startupFinished (a fixed
// time after construction). Shut-down is the destructor, after the event loop has returned.
class CorvaneApplication : public Tavrin::AppLogic::CoreApplication
{
    Q_OBJECT

public:
    using ScreenLister = std::function<QList<QScreen *>()>;
    using LinkAccessMaker = std::function<std::unique_ptr<Velk::MiiRegisterAccess>()>;

    CorvaneApplication(int &argc, char **argv);
    ~CorvaneApplication() override;

    void resetCompanyHeaderTextAndLogo() override;
    // Every event of every thread passes here: the 3D scene's node entry is kept on this thread.
    bool notify(QObject *receiver, QEvent *event) override;

    // Tests shorten the phase timers and name the screens; set before construction.
    static void setStartupTimings(int startupFinishedMs, int diagnosisIntervalMs);
    static void setScreenLister(ScreenLister lister);
    // Off the unit, the own Ethernet PHY's registers come from this instead of the interface.
    static void setOwnLinkAccess(LinkAccessMaker maker);

    QQmlApplicationEngine *engine() const { return m_engine; }
    VelkQmlNamespace *velkNamespace() { return &m_velkNamespace; }
    QQuickWindow *mainWindow() const { return m_mainWindow; }
    QQuickWindow *hdmiWindow() const { return m_hdmiWindow; }
    bool isTouchFilterInstalled() const { return m_touchFilter != nullptr; }
    Velk::Diagnosis::BrrDiagnosis &brrDiagnosis() { return m_brrDiagnosis; }
    HeapTrimmer &heapTrimmer() { return m_heapTrimmer; }
    bool isInitialized() const { return m_initialized; }
    bool isStartupFinished() const { return m_startupFinished; }
    const QTimer &diagnosisTimer() const { return m_diagnosisTimer; }

    // One tick of the link diagnosis: the PHY's state to the diagnosis when an error counter is
    // due, and always to the control panel when there is one.
    static void reportLinkState(Velk::Diagnosis::BrrDiagnosis &diagnosis,
                                Velk::Library::IVelkControlPanel *controlPanel);

    // The angle display settings of the overlay reach the reel's own display whenever they
    // change: unit 0 for "metric", 1 for any other unit text.
    static void connectSq18bDisplay(Tavrin::VideoOverlay::CVideoOverlayManager &manager,
                                    Velk::Library::IVelkReel *reel);

    // Where shut-down leaves its marker.
    static QString shutDownMarkerPath();

    // Start-up blocks of initialize that tests also run before the event loop: the backends
    // and the backend root made, then each backend set on its front.
    void initializeBackends();
    void attachBackends();
    // The concrete backends and their fronts, pairwise in the order of attaching.
    QList<QObject *> backendObjects();
    QList<QObject *> frontObjects();
    Velk::Multimedia::VideoStreamerBackend &videoStreamerBackend()
    {
        return m_videoStreamerBackend;
    }
    Velk::CameraSettings::CameraManager &cameraManager() { return m_cameraManager; }
    OsdProfileSaver *osdProfileSaver() const { return m_osdProfileSaver; }
    Velk::Multimedia::VideoRecorderBackend &videoRecorderBackend()
    {
        return m_videoRecorderBackend;
    }
    Velk::Multimedia::VideoPlayerBackend &videoPlayerBackend() { return m_videoPlayerBackend; }
    Velk::Pelagon::Runner *remoteServer() const { return m_pelagonRunner; }
    Velk::Pelagon::ZemVideoOverlayElementAccessor *elementAccessor() const
    {
        return m_elementAccessor;
    }
    // Null until the last phase has run.
    Tavrin::Web::DataUploader *snapshotUploader() const { return m_snapshotUploader; }

public slots:
    void onSettingsLocaleCodeChanged();
    void onSettingsLanguageCodeChanged();
    void setTouchFilterActive(bool active);

signals:
    void initialized();

private:
    Q_INVOKABLE void initialize();
    Q_INVOKABLE void startupFinished();
    Q_INVOKABLE void brrDiagnoseProcessing();

    void readUnitVersion();
    void setUpQmlEngine();
    void setDeviceContextProperties();
    void loadWindows();
    // Start-up blocks that later work fills, each in its own place.
    void connectApplicationState();
    void connectView3dAndSystemControl();
    void connectPictureFormatRecordingAndLiveVideo();
    void createElementAccessor();
    void setUpOverlay();
    void startRemoteServer();
    void connectTouchScreenMeasurementAndRemoteServer();
    void setUpUpdateClient();
    void startSplashCompletion();
    void startSnapshotUpload();

    QQmlApplicationEngine *m_engine = nullptr;
    VelkQmlNamespace m_velkNamespace;
    Velk::Measurement::CPhotoProcessor *m_photoProcessor = nullptr;
    Velk::SystemControl::CSystemCapabilitiesBackend m_systemCapabilitiesBackend;
    Velk::SystemControl::CSystemControlBackend m_systemControlBackend;
    Velk::VideoOverlay::CVideoOverlayCapabilitiesBackend m_overlayCapabilitiesBackend;
    Velk::VideoOverlay::CVideoOverlayControlBackend m_overlayControlBackend;
    Velk::Multimedia::VideoStreamerBackend m_videoStreamerBackend;
    Velk::Multimedia::VideoRecorderBackend m_videoRecorderBackend;
    Velk::Multimedia::VideoPlayerBackend m_videoPlayerBackend;
    Velk::Multimedia::VideoMergerBackend m_videoMergerBackend;
    Velk::Multimedia::VideoThumbnailCreatorBackend m_videoThumbnailCreatorBackend;
    Velk::Pelagon::ZemVideoOverlayElementAccessor *m_elementAccessor = nullptr;
    Velk::Pelagon::Runner *m_pelagonRunner = nullptr;
    Tavrin::Web::DataUploader *m_snapshotUploader = nullptr;
    Velk::LoggingController *m_loggingController = nullptr;
    TouchEventFilter *m_touchFilter = nullptr;
    Velk::KeybordLocalChanger *m_keyboardLocalChanger = nullptr;
    Velk::CameraSettings::CameraManager m_cameraManager;
    Velk::Diagnosis::BrrDiagnosis m_brrDiagnosis;
    HeapTrimmer m_heapTrimmer;
    QTimer m_diagnosisTimer;
    // The overlay builder asks these for the elements' data sources until shut-down.
    std::vector<std::unique_ptr<Tavrin::VideoOverlay::CAbstractOsdDatasourceFactory>>
            m_overlayFactories;
    OsdProfileSaver *m_osdProfileSaver = nullptr;
    QPointer<QQuickWindow> m_mainWindow;
    QPointer<QQuickWindow> m_hdmiWindow;
    bool m_initialized = false;
    bool m_startupFinished = false;
};
