/*
 * Brings the unit's program up in stages, wires its parts together and takes them down again. The
 * constructor sets paths, settings and graphics defaults and queues initialize, which builds the
 * backends, the QML engine, the overlay, the remote server and the windows once the event loop
 * runs. A timer then leads to startupFinished, which starts the link diagnosis and the snapshot
 * upload, but not before initialize is done. Most steps use objects made by earlier ones, so their
 * order matters, and the destructor detaches the fronts before the backends go.
 */
#include "corvaneapplication.h"
#include "startuptrace.h"

#include "bootsplash.h"
#include "keybordlocalchanger.h"
#include "loggingcontroller.h"
#include "osdfactories.h"
#include "osdprofilesaver.h"
#include "overlaysetup.h"
#include "qmlregistration.h"
#include "startupsettings.h"
#include "toucheventfilter.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/inclinationwriter.h"
#include "libapplogic/pantiltprovider.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/datauploader.h"
#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/camerasettings/camerabuilder.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/camerasettings/cameraprofilesmodel.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicebackend/update/updaterequestinfostorage.h"
#include "libdevicesystem/cvelkfilehandler.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/monitors/snapshotprovider.h"
#include "libgstpipeline/cgstmultimedialibrary.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libmultimedia/screenshooter.h"
#include "libnetcontrol/networkmanager.h"
#include "libphyregs/miiregisteraccess.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/epsgareadataset.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/scene/nodeinitthread.h"
#include "libscene3d/scene/sceneentities.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libsharedbase/system/systemdatetime.h"
#include "libsharedbase/system/usbdrives.h"
#include "libsharedbase/types/projecttypeglobal.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"
#include "libvideooverlay/cabstractosddatasourcefactory.h"
#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/dictcaptionresolver.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSurfaceFormat>
#include <QThread>
#include <QThreadPool>

#include <memory>

using Tavrin::Logging::CLogger;
using Velk::Backend::CVelkBackend;
using Velk::Library::CVelkFileHandler;
using Velk::Library::CVelkLibrary;

namespace {

const QString logSource = QStringLiteral("CorvaneApplication");
// A scene made of fewer objects frees too little to be worth a walk through the heap.
constexpr int kSceneBuiltTrimObjects = 1000;
// Qt 3D takes the last of a large scene over the frames after it is made, and the labels in view
// come with it: what they free goes back once they are done.
constexpr int kSceneSettledTrimMs = 500;
const QString hdmiScreenName = QStringLiteral("HDMI1");

struct Timings
{
    int startupFinishedMs = 30000;
    int diagnosisIntervalMs = 1500;
};

// Held in a function's static so that the values can be set before an application object exists.
// The first is read in the constructor and the second in startupFinished; a change after that has
// no effect.
Timings &timings()
{
    static Timings values;
    return values;
}

// An empty function stands for Qt's own screen list, so passing an empty lister to setScreenLister
// restores the default.
CorvaneApplication::ScreenLister &screenLister()
{
    static CorvaneApplication::ScreenLister lister;
    return lister;
}

CorvaneApplication::LinkAccessMaker &ownLinkAccess()
{
    static CorvaneApplication::LinkAccessMaker maker;
    return maker;
}

QList<QScreen *> listScreens()
{
    if (screenLister())
        return screenLister()();
    return QGuiApplication::screens();
}

// Items that a Loader made are children in the item tree, not always in the object tree.
QQuickItem *findItemIn(QQuickItem *item, const QString &name)
{
    // The search goes depth first and includes the starting item. With duplicate names, the first
    // match in child order wins.
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItemIn(child, name))
            return found;
    }
    return nullptr;
}

// Callers get null both for a missing window and for a missing item, but only the missing item is
// logged; they have to pass on or test a null result.
QQuickItem *findItem(QQuickWindow *window, const char *name)
{
    if (!window)
        return nullptr;
    QQuickItem *item = findItemIn(window->contentItem(), QLatin1String(name));
    if (!item)
        CLogger::logMessage(
                CLogger::Warning, logSource,
                QStringLiteral("No item \"%1\" in the window").arg(QLatin1String(name)));
    return item;
}

} // namespace

void CorvaneApplication::setStartupTimings(int startupFinishedMs, int diagnosisIntervalMs)
{
    timings().startupFinishedMs = startupFinishedMs;
    timings().diagnosisIntervalMs = diagnosisIntervalMs;
}

// The maker is called in the constructor's initializer list, so it has to be set before the
// application object is created. Without a maker the diagnosis gets a null access and opens the
// interface itself.
void CorvaneApplication::setOwnLinkAccess(LinkAccessMaker maker)
{
    ownLinkAccess() = std::move(maker);
}

void CorvaneApplication::setScreenLister(ScreenLister lister)
{
    screenLister() = std::move(lister);
}

QString CorvaneApplication::shutDownMarkerPath()
{
    return CVelkFileHandler::unitPath(QStringLiteral("/usr/local/destructorCheck"));
}

// Does only what must be in place before the event loop runs; the heavy part waits in the queued
// initialize. The two environment variables are set only when absent, so a value from outside
// wins, and they are set here because no window or scene exists yet.
CorvaneApplication::CorvaneApplication(int &argc, char **argv)
    : CoreApplication(argc, argv),
      m_brrDiagnosis(QStringLiteral("eth1"),
                     ownLinkAccess() ? ownLinkAccess()()
                                     : std::unique_ptr<Velk::MiiRegisterAccess>(),
                     this),
      m_diagnosisTimer(this)
{
    // Qt 3D's Scene3D otherwise prepares frames while it is hidden and then waits for good for
    // one the render thread never draws; with this it pauses while hidden.
    if (!qEnvironmentVariableIsSet("QT3D_SCENE3D_STOP_RENDER_HIDDEN"))
        qputenv("QT3D_SCENE3D_STOP_RENDER_HIDDEN", "1");
    // Qt Quick grows a font's glyph texture by drawing the old one into a new one, with a shader
    // of its own compiled on first use: a frame that shows a few new characters took 60 ms more
    // under the software renderer, and the 3D view's labels bring new ones all the time. Kept
    // with a copy in memory, the texture is grown by uploading that copy instead.
    if (!qEnvironmentVariableIsSet("QML_USE_GLYPHCACHE_WORKAROUND"))
        qputenv("QML_USE_GLYPHCACHE_WORKAROUND", "1");
    m_keyboardLocalChanger = new Velk::KeybordLocalChanger(this);
    CApplicationDirectories::setUserDir(CVelkFileHandler::userDataDirPath());
    CApplicationDirectories::setProjectDir(CVelkFileHandler::sdCardDirPath());
    // The USB drives' mount table, device nodes and mount points lie under the same root as
    // the unit's other paths.
    if (CVelkFileHandler::rootPrefix() != QLatin1String("/"))
        Tavrin::Shared::MountedUSBDeviceList::setSystemRoot(CVelkFileHandler::rootPrefix());
    CApplicationSettings::setPersistentSettingsFilePath(
            CVelkFileHandler::userDataDirPath()
            + QStringLiteral("/settingsUpdateFactoryResetPersistent.ini"));
    // Reads the project directory back from CApplicationDirectories, so it has to follow
    // setProjectDir above.
    setProjectsRootPath(CApplicationDirectories::projectDirectory());

    // Nobody could see a message before the screens are up; home releases them.
    Tavrin::UiMessenger::UiMessenger::instance()->holdNotifications();
    init();
    // Has to come before the start line in the log and before setHostApplicationVersion, since
    // both take applicationVersion() as it is at that moment.
    readUnitVersion();
    setApplicationName(QStringLiteral("Corvane II"));
    setApplicationDisplayName(QStringLiteral("Corvane II"));
    BootSplash::setProgress(55);

    m_velkNamespace.uiHelper()->settingsFileAvailable();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.connections.warning=false"));
    CLogger::setLogLevel(CLogger::Info);
    CLogger::logMessage(CLogger::Info, logSource,
                        QStringLiteral("Starting CorvaneApplication Version ")
                                + applicationVersion());
    // Project files written here name the program that made them.
    Tavrin::Database::CDatabaseLibrary::setHostApplicationName(applicationName());
    Tavrin::Database::CDatabaseLibrary::setHostApplicationVersion(applicationVersion());

    // Comes before connectApplicationState, which asks this library for its namespace object and
    // connects to the state data in it.
    Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
    connectApplicationState();
    Tavrin::Network::NetworkManager::instance();
    Tavrin::Web::CTavrinWebLibrary::initialize();
    ContactManagementController::initialize();

    // A default format counts for windows and contexts made after it is set, so this has to be
    // done before loadWindows. The swap interval of 1 ties each swap to the screen's refresh, and
    // 0 samples means no multisampling.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapBehavior(QSurfaceFormat::SingleBuffer);
    format.setSwapInterval(1);
    // The live video's GL item shares the window's context with GStreamer, which wraps it on an
    // X display through GLX: there only desktop GL fits (the unit's own screens take GL ES).
    if (platformName() != QLatin1String("xcb"))
        format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setSamples(0);
    QSurfaceFormat::setDefaultFormat(format);

    resetCompanyHeaderTextAndLogo();

    // These signals report changes only. The values already stored are applied when initialize
    // calls the two slots directly, after the translation file is known.
    CApplicationSettings *settings = CApplicationSettings::instance();
    connect(settings, &CApplicationSettings::localeCodeChanged, this,
            &CorvaneApplication::onSettingsLocaleCodeChanged);
    connect(settings, &CApplicationSettings::languageCodeChanged, this,
            &CorvaneApplication::onSettingsLanguageCodeChanged);

    // When initialize is still running (its device bus wait runs the event loop), the last
    // phase follows it.
    QTimer::singleShot(timings().startupFinishedMs, this, [this] {
        // Two cases: if initialize ended within the delay, 30000 ms by default, the last phase
        // runs now; if not, it is tied to the initialized signal. The queued connection lets
        // initialize return before startupFinished runs.
        if (m_initialized)
            startupFinished();
        else
            connect(this, &CorvaneApplication::initialized, this,
                    &CorvaneApplication::startupFinished, Qt::QueuedConnection);
    });
    // Queued, so that it runs from the event loop with the object fully constructed rather than
    // inside this constructor.
    QMetaObject::invokeMethod(this, "initialize", Qt::QueuedConnection);
    BootSplash::setProgress(60);

    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not change with the screen's reported resolution, as a size in points
    // would.
    font.setPixelSize(18);
    setFont(font);
}

// Works from the users down to what they use: first the QML engine, whose context points to
// members of this object, then the fronts, the overlay factories and the libraries. The members
// themselves are destroyed only after this body, so everything that still points to them must be
// cut off here.
CorvaneApplication::~CorvaneApplication()
{
    CLogger::logMessage(CLogger::Debug, logSource, QStringLiteral("Shutting down application..."));
    // The engine was made without a parent, so nothing else deletes it. It goes first because its
    // windows and bindings may still read the context properties, among them m_velkNamespace.
    delete m_engine;
    m_engine = nullptr;
    Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
    Tavrin::Web::CTavrinWebLibrary::finalize();

    // The backends are members and go before the core's fronts: each front goes back to none.
    m_systemControl.setBackend(nullptr);
    m_systemCapabilities.setBackend(nullptr);
    m_overlayControl.setBackend(nullptr);
    m_overlayCapabilities.setBackend(nullptr);
    m_videoStreamer.setBackend(nullptr);
    m_videoRecorder.setBackend(nullptr);
    m_videoPlayer.setBackend(nullptr);
    m_videoMerger.setBackend(nullptr);
    m_videoThumbnailCreator.setBackend(nullptr);

    // The builder outlives this object; it must not ask the factories that go with it.
    for (const auto &factory : m_overlayFactories)
        Tavrin::VideoOverlay::COsdBuilder::instance()->unregisterFactory(factory.get());

    CVelkLibrary::finalize();
    Tavrin::GStreamer::CGstMultimediaLibrary::finalize();
    CVelkBackend::finalize();

    // The marker that shut-down got this far; an existing folder or a failure changes nothing.
    QDir().mkpath(shutDownMarkerPath());

    // No removeEventFilter is needed here: Qt drops a filter object from the list when the object
    // is destroyed.
    delete m_touchFilter;
    m_touchFilter = nullptr;
}

// Qt passes the events of every thread through here, in the thread of the receiver, so code added
// here must cope with that and stay short. An event that takeNodeInitToGuiThread takes is reported
// as handled and does not reach the normal delivery.
bool CorvaneApplication::notify(QObject *receiver, QEvent *event)
{
    if (Tavrin::View3d::takeNodeInitToGuiThread(receiver, event))
        return true;
    return CoreApplication::notify(receiver, event);
}

void CorvaneApplication::resetCompanyHeaderTextAndLogo()
{
    m_companyHeaderText.clear();
    m_companyLogoFilePath.clear();
}

// When the file yields no version, the one set before is cleared, so that the log and the project
// files do not carry a version that was not read from this unit.
void CorvaneApplication::readUnitVersion()
{
    const QString version = StartupSettings::readUnitVersion(
            CVelkFileHandler::unitPath(QStringLiteral("/etc/angstrom-version")));
    if (!version.isEmpty())
        setApplicationVersion(version);
    else
        setApplicationVersion(QString());
}

// Takes no argument and reads the setting itself, so initialize can call it by hand to apply the
// stored value at start. The language slot below works the same way, and the two are kept apart
// because number and date formats may differ from the language of the texts.
void CorvaneApplication::onSettingsLocaleCodeChanged()
{
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
            QLocale(CApplicationSettings::instance()->localeCode()));
}

void CorvaneApplication::onSettingsLanguageCodeChanged()
{
    Tavrin::Translation::CTranslator::instance()->setCurrentLocale(
            QLocale(CApplicationSettings::instance()->languageCode()));
}

// The argument is the touch screen's state, not the filter's: true removes the filter and false
// installs it. Repeated calls with the same value change nothing, so there is never more than one
// filter installed.
void CorvaneApplication::setTouchFilterActive(bool active)
{
    if (active) {
        if (m_touchFilter) {
            removeEventFilter(m_touchFilter);
            delete m_touchFilter;
            m_touchFilter = nullptr;
        }
        return;
    }
    if (!m_touchFilter) {
        m_touchFilter = new TouchEventFilter(this);
        installEventFilter(m_touchFilter);
    }
}

// Runs once, from the event loop, and its steps build on each other: libraries, backends, fronts,
// QML types, engine, context properties, overlay, remote server and at last the windows. A step
// moved up may find a null pointer or an object not yet initialized, so check what it uses before
// changing the order. The progress values rise from 65 to 85 here, and the pool task takes over
// from there.
void CorvaneApplication::initialize()
{
    // The device library has to be up first: later steps take the reel, the control panel, the
    // system and the snapshot provider from it.
    CVelkLibrary::initialize();
    Tavrin::GStreamer::CGstMultimediaLibrary::initialize();
    CoreApplication::initialize();
    BootSplash::setProgress(65);

    initializeBackends();
    attachBackends();
    BootSplash::setProgress(70);

    // The types have to be registered before loadWindows, or the QML files that import them would
    // not load.
    QmlRegistration::registerProgramTypes();
    BootSplash::setProgress(75);

    // The file is set before the two calls below, so that the locale and the language are applied
    // with the translations already named.
    Tavrin::Translation::CTranslator::instance()->setTranslationFile(
            CApplicationDirectories::translationDirectory() + QStringLiteral("translation.lng"));
    onSettingsLocaleCodeChanged();
    onSettingsLanguageCodeChanged();
    BootSplash::setProgress(80);

    setUpQmlEngine();
    BootSplash::setProgress(85);

    setDeviceContextProperties();
    connectView3dAndSystemControl();
    // Needs the engine, so it has to follow setUpQmlEngine.
    m_loggingController =
            new Velk::LoggingController(CVelkFileHandler::sdCardDirPath(), m_engine,
                                        Tavrin::UiMessenger::UiMessenger::instance(), this);
    connectPictureFormatRecordingAndLiveVideo();
    // Has to come before startRemoteServer, which hands the accessor to the runner.
    createElementAccessor();
    setUpOverlay();
    // File copying runs on a pool thread so that it does not hold up the start. The task captures
    // nothing of this object, so it does not depend on how long the object lives.
    QThreadPool::globalInstance()->start([] {
        OverlaySetUp::copyLegendProfiles(CApplicationDirectories::readonlyConfigDirectory(),
                                         CApplicationDirectories::settingsDirectory());
    });
    startRemoteServer();
    startSplashCompletion();
    // Set before the windows load, as bindings look context properties up while the QML is
    // created.
    QmlRegistration::setBuildProperties(m_engine->rootContext());
    loadWindows();
    StartupSettings::applyDeviceSettings(CVelkLibrary::getSetting(),
                                         CVelkLibrary::getControlPanel());
    // Connects to m_pelagonRunner, so it needs startRemoteServer to have run.
    connectTouchScreenMeasurementAndRemoteServer();
    setUpUpdateClient();
    // The pool task may still be asleep between its values at this point; once the splash has
    // ended, BootSplash drops what it sends later.
    BootSplash::end();
    // The flag is set before the signal goes out. The timer's lambda tests it, and if it fired
    // while this function was still running, it has connected startupFinished to the signal.
    m_initialized = true;
    emit initialized();
}

// The order follows the references passed on: the recorder is built on the streamer, and
// CVelkBackend takes the streamer, the overlay control and the photo processor. A backend has to
// be initialized before it is given to another.
void CorvaneApplication::initializeBackends()
{
    m_systemControlBackend.initialize();
    m_videoStreamerBackend.initialize(m_overlayControlBackend);
    m_videoRecorderBackend.initialize(m_videoStreamerBackend, CVelkFileHandler::sdCardDirPath());
    m_videoPlayerBackend.initialize();
    // Creates the single instance that getInstance returns next. The pointer is dereferenced for
    // CVelkBackend below, so it must not be null by then.
    Velk::Measurement::CPhotoProcessor::getInitialize();
    m_photoProcessor = Velk::Measurement::CPhotoProcessor::getInstance();
    CVelkBackend::initalize(m_videoStreamerBackend, m_overlayControlBackend, *m_photoProcessor);
    m_videoMergerBackend.initialize();
}

// Gives each front the address of the backend member that does its work. Each line has its
// counterpart with nullptr in the destructor; a new pair must be added in both places, or the
// front would keep a pointer to a destroyed member.
void CorvaneApplication::attachBackends()
{
    m_systemControl.setBackend(&m_systemControlBackend);
    m_systemCapabilities.setBackend(&m_systemCapabilitiesBackend);
    m_overlayControl.setBackend(&m_overlayControlBackend);
    m_overlayCapabilities.setBackend(&m_overlayCapabilitiesBackend);
    m_videoStreamer.setBackend(&m_videoStreamerBackend);
    m_videoRecorder.setBackend(&m_videoRecorderBackend);
    m_videoPlayer.setBackend(&m_videoPlayerBackend);
    m_videoMerger.setBackend(&m_videoMergerBackend);
    m_videoThumbnailCreator.setBackend(&m_videoThumbnailCreatorBackend);
    // The encoder's, muxer's and merger's buffers are freed at their end; they go back to the
    // system instead of staying with the process, recording after recording.
    connect(
            &m_videoRecorder, &Tavrin::Multimedia::CVideoRecorder::stateChanged, this,
            [this](Tavrin::Multimedia::CVideoRecorder::State state) {
                // Other states mean that the recorder still holds its buffers, so only the return
                // to idle asks for a trim.
                if (state == Tavrin::Multimedia::CVideoRecorder::StateIdle)
                    m_heapTrimmer.trimSoon();
            },
            Qt::UniqueConnection);
    connect(&m_videoMerger, &Tavrin::Multimedia::CVideoMerger::mergeFinished, &m_heapTrimmer,
            &HeapTrimmer::trimSoon, Qt::UniqueConnection);
    // Making a large network's scene frees more than it keeps, on the aspects' and the render's
    // threads, whose arenas would hold it all: it goes back as the scene is made, and at its end.
    Tavrin::View3d::SceneEntities *scene = Tavrin::View3d::SceneEntities::instance();
    connect(scene, &Tavrin::View3d::SceneEntities::sceneBuilding, &m_heapTrimmer,
            &HeapTrimmer::trimSoon);
    connect(scene, &Tavrin::View3d::SceneEntities::sceneBuilt, this, [this](int objects) {
        // With 999 objects nothing is done here; with 1000 there is one trim at once and another
        // 500 ms later. The heap trimmer is the timer's context object, so the later call is
        // dropped if the trimmer is gone.
        if (objects < kSceneBuiltTrimObjects)
            return;
        m_heapTrimmer.trimSoon();
        QTimer::singleShot(kSceneSettledTrimMs, &m_heapTrimmer, &HeapTrimmer::trimSoon);
    });
}

// Lists the backends in the same order as frontObjects lists the fronts, so equal positions belong
// together: position 4 is the video streamer in both. Keep the two lists in step. The pointers are
// to members, so the caller must not delete them.
QList<QObject *> CorvaneApplication::backendObjects()
{
    return {&m_systemControlBackend,        &m_systemCapabilitiesBackend,
            &m_overlayControlBackend,       &m_overlayCapabilitiesBackend,
            &m_videoStreamerBackend,        &m_videoRecorderBackend,
            &m_videoPlayerBackend,          &m_videoMergerBackend,
            &m_videoThumbnailCreatorBackend};
}

QList<QObject *> CorvaneApplication::frontObjects()
{
    return {&m_systemControl,       &m_systemCapabilities, &m_overlayControl,
            &m_overlayCapabilities, &m_videoStreamer,      &m_videoRecorder,
            &m_videoPlayer,         &m_videoMerger,        &m_videoThumbnailCreator};
}

// Prepares the engine without loading any QML. That leaves room for the context properties, which
// are set in several later steps and must all be there when loadWindows loads the files.
void CorvaneApplication::setUpQmlEngine()
{
    m_engine = new QQmlApplicationEngine;
    m_engine->addImportPath(QStringLiteral(":/qml/"));
    m_engine->addImportPath(QStringLiteral(":/qml/screens/"));
    Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*m_engine);
    QmlRegistration::setDevelopmentProperties(m_engine->rootContext());
}

// The names given here are what the QML files refer to, so renaming one breaks bindings without a
// compile error. setContextProperty does not take ownership: the objects have to live as long as
// the engine, or longer.
void CorvaneApplication::setDeviceContextProperties()
{
    // Comes from the streamer backend, so it needs initializeBackends to have run.
    m_velkNamespace.setVideoInputController(m_videoStreamerBackend.getVideoInputController());
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("Velk"), &m_velkNamespace);
    context->setContextProperty(QStringLiteral("OsSettings"), Tavrin::OsSettings::instance());
    context->setContextProperty(QStringLiteral("NetworkController"),
                                Tavrin::Network::NetworkManager::instance());
    context->setContextProperty(QStringLiteral("Ombrix"), CVelkLibrary::getSnapshotProvider());
    context->setContextProperty(QStringLiteral("GlobalNav"), Tavrin::View3d::GlobalNav::instance());
    context->setContextProperty(QStringLiteral("FloorNav"), Tavrin::View3d::FloorNav::instance());
    context->setContextProperty(QStringLiteral("Utils3D"), Tavrin::View3d::Utils3d::instance());
    context->setContextProperty(QStringLiteral("ProjectTypeGlobal"),
                                Tavrin::ProjectTypeGlobal::instance());
    QmlRegistration::registerGeospatialTypes();
    // Parented to this object, which therefore deletes it, after the destructor has already
    // deleted the engine that refers to it.
    context->setContextProperty(QStringLiteral("epsgDataset"), new EpsgAreaDataset(this));
}

void CorvaneApplication::connectApplicationState()
{
    using Tavrin::QmlWrapper::CApplicationStateData;
    using Tavrin::QmlWrapper::CQmlDomainObject;
    CApplicationStateData *state =
            Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    CApplicationSettings *settings = CApplicationSettings::instance();
    // A lambda is needed because the signal carries a wrapper object, while the settings expect
    // the project inside it. The path signal below fits its slot and is connected directly.
    connect(state, &CApplicationStateData::activeProjectChanged, this,
            [settings](const CQmlDomainObject &project) {
                settings->currentProjectChanged(project.object());
            });
    connect(state, &CApplicationStateData::lastProjectPathChanged, settings,
            &CApplicationSettings::currentProjectPathChanged);
}

void CorvaneApplication::connectView3dAndSystemControl()
{
    using Tavrin::View3d::SystemControlProxy;
    SystemControlProxy *proxy = SystemControlProxy::instance();
    // The counter reports a double and the 3D view takes a float, hence the conversion. The proxy
    // is the context object, so the connection ends with it.
    connect(sectionDistanceCounter(), &Tavrin::AppLogic::CDistanceCounter::distanceValueChanged,
            proxy, [proxy](double value) { proxy->setSectionDistanceCounter(float(value)); });
    connect(&m_systemControl,
            &Tavrin::SystemControl::CSystemControl::latestCameraSensorPositionChanged, proxy,
            &SystemControlProxy::latestCameraSensorPositionChanged);
}

// Connects device fronts, backends and the user interface for pictures, recording time, zoom and
// position data. Device fronts are tested for null, and a missing one only leaves out its own
// connections. It needs the backends to be initialized, since current values are read from the
// recorder.
void CorvaneApplication::connectPictureFormatRecordingAndLiveVideo()
{
    using Velk::Multimedia::VideoRecorderBackend;
    using Velk::Multimedia::VideoStreamerBackend;

    // Picture format: the streamer, the player and the screen shooter, in this order.
    if (Velk::Library::IVelkSetting *setting = m_velkNamespace.setting()) {
        // These connections are by name and are checked only at run time: a renamed signal or slot
        // still compiles, and the connect then fails with a warning. Qt calls the slots of one
        // signal in the order they were connected, which is what gives the order named above.
        connect(setting, SIGNAL(pictureFormatChanged(QString)), &m_videoStreamerBackend,
                SLOT(setImageCodec(QString)));
        connect(setting, SIGNAL(pictureFormatChanged(QString)), &m_videoPlayerBackend,
                SLOT(setImageCodec(QString)));
        if (Tavrin::Multimedia::ScreenShooter *shooter =
                    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->screenShooter())
            connect(setting, SIGNAL(pictureFormatChanged(QString)), shooter,
                    SLOT(setImageCodec(QString)));
    }

    // Recording time: QML reads the current values before the first change.
    UiHelper *ui = m_velkNamespace.uiHelper();
    // The connections below deliver changes only; without this call QML would show no real value
    // until the first change.
    ui->initRemainingVideoRecordingTimes(int(m_videoRecorderBackend.getSecondsAvailable()),
                                         m_videoRecorderBackend.getSecondsAvailableOverall(),
                                         m_videoRecorderBackend.getSecondsAvailableSlice());
    // The connection is direct, so the setter runs in whichever thread emits the signal, before
    // the emit returns. That also goes for the two connections that follow.
    connect(
            &m_videoRecorderBackend, &VideoRecorderBackend::secondsAvailableChanged,
            &m_videoRecorderBackend,
            [ui](uint seconds) { ui->setRemainingVideoRecordingTime(int(seconds)); },
            Qt::DirectConnection);
    connect(
            &m_videoRecorderBackend, &VideoRecorderBackend::secondsAvailableOverallChanged,
            &m_videoRecorderBackend,
            [ui](int seconds) { ui->setRemainingVideoRecordingOverall(seconds); },
            Qt::DirectConnection);
    connect(
            &m_videoRecorderBackend, &VideoRecorderBackend::secondsAvailableSliceChanged,
            &m_videoRecorderBackend,
            [ui](int seconds) { ui->setRemainingVideoRecordingSlice(seconds); },
            Qt::DirectConnection);

    // Live video: the digital zoom follows the video and steers it.
    if (Velk::Backend::ZoomController *zoom = m_velkNamespace.zoomController()) {
        // Values run both ways: the video reports its zoom rotation to the controller, and the
        // controller sends the digital factor and position back to the streamer.
        connect(&m_videoStreamerBackend, SIGNAL(zoomRotationChanged(double)), zoom,
                SLOT(onVideoZoomRotation(double)));
        connect(zoom, &Velk::Backend::ZoomController::digitalZoomFactorChanged,
                &m_videoStreamerBackend, &VideoStreamerBackend::setZoomFactor);
        connect(zoom, &Velk::Backend::ZoomController::digitalZoomPosChanged,
                &m_videoStreamerBackend, &VideoStreamerBackend::setZoomPos);
    }
    // May be null, so each use below tests it.
    Velk::Library::IVelkCamera *camera = m_velkNamespace.camera();
    if (camera)
        connect(camera, &Velk::Library::IVelkCamera::pictureAngleChanged, &m_videoStreamerBackend,
                &VideoStreamerBackend::setRotation);

    // Inclination and pan/tilt: the writer and the provider live on the GUI thread, the device
    // fronts may emit from the bus.
    using Tavrin::AppLogic::InclinationWriter;
    using Tavrin::AppLogic::PanTiltProvider;
    InclinationWriter *writer = inclinationWriter();
    Tavrin::AppLogic::CDistanceCounter *section = sectionDistanceCounter();
    if (Velk::Library::IVelkCrawler *crawler = m_velkNamespace.crawler()) {
        // With the writer as context and a queued connection, the lambda runs in the writer's
        // thread. It asks for the pitch when it runs, not when the signal was sent, so after
        // several quick changes the calls may all see the latest value.
        connect(
                crawler, &Velk::Library::IVelkCrawler::crawlerPitchChanged, writer,
                [writer, crawler] { writer->onInclinationChanged(crawler->getCrawlerPitch()); },
                Qt::QueuedConnection);
    }
    // Queued like the pitch, so both kinds of value reach the writer through its own event loop
    // and do not interrupt each other. The value is read when the lambda runs; the signal's
    // argument is not used.
    connect(
            section, &Tavrin::AppLogic::CDistanceCounter::distanceValueChanged, writer,
            [writer, section] {
                writer->onDistanceChanged(float(section->localizedDistanceValue()));
            },
            Qt::QueuedConnection);
    PanTiltProvider *panTilt = panTiltProvider();
    if (camera) {
        using Velk::Library::IVelkCamera;
        // Queued arguments are copied into an event, so a parameter type used in these signals has
        // to be known to Qt's meta-type system, or the connection fails at run time.
        connect(camera, &IVelkCamera::pan360PositionChanged, panTilt, &PanTiltProvider::onPanValue,
                Qt::QueuedConnection);
        connect(camera, &IVelkCamera::tiltPositionChanged, panTilt, &PanTiltProvider::onTiltValue,
                Qt::QueuedConnection);
        connect(camera, &IVelkCamera::laserCalibrationParamReceived, panTilt,
                &PanTiltProvider::onLaserCalibrationParameter, Qt::QueuedConnection);
        connect(camera, &IVelkCamera::cameraIdAvailable, panTilt,
                &PanTiltProvider::onCameraIdAvailable, Qt::QueuedConnection);
    }
}

void CorvaneApplication::createElementAccessor()
{
    m_elementAccessor = new Velk::Pelagon::ZemVideoOverlayElementAccessor(this);
    m_overlayManager.registerElementAccessor(m_elementAccessor);
}

// Builds the overlay and then the camera settings along the same lines: bring the files up to
// date, create the builder and the profile model, connect them, and select the profile last. Needs
// the engine for the context properties and the element accessor in the manager.
void CorvaneApplication::setUpOverlay()
{
    using namespace Tavrin::VideoOverlay;
    // Leaves out everything below, including the camera profiles and the context properties set at
    // the end; QML has to cope with those names being absent.
    if (OverlaySetUp::isDisabled())
        return;
    const QString configDir = CApplicationDirectories::readonlyConfigDirectory();
    const QString settingsDir = CApplicationDirectories::settingsDirectory();
    // Runs before the builder exists, so that the default profile it looks up below is already the
    // refreshed one.
    OverlaySetUp::refreshDefaultOverlayProfiles(configDir, settingsDir);
    auto templateCaptions = QSharedPointer<TemplateCaptionResolver>::create(*templateManager());
    QSharedPointer<TemplateCaptionResolver> dictCaptions(
            new DictCaptionResolver(*templateManager()));
    OverlaySetUp::provideDefaultCameraProfile(configDir, settingsDir);

    // The builder asks in registration order and takes the first data source offered.
    COsdBuilder *builder = COsdBuilder::initialize(*templateManager(), m_overlayManager);
    // This member owns the factories, while the builder gets bare pointers. They must stay alive
    // until the destructor has unregistered them.
    m_overlayFactories = createOverlayFactories(dictCaptions, templateCaptions);
    for (const auto &factory : m_overlayFactories)
        builder->registerFactory(factory.get());

    const QString defaultProfile = builder->getDefaultProfilePath();
    auto *profiles = new VideoOverlayProfilesModel(&m_overlayManager);
    m_overlayManager.setProfilesModel(profiles);
    // All connections have to stand before setProfileByName, because the first selection already
    // uses them: the model announces the profile, the builder loads it, and profileLoaded goes to
    // the overlay manager first and back to the model second.
    connect(profiles, &VideoOverlayProfilesModel::currentProfileChanged, builder,
            &COsdBuilder::load);
    connect(builder, &COsdBuilder::profileLoaded, &m_overlayManager,
            &CVideoOverlayManager::profileLoaded);
    connect(builder, &COsdBuilder::profileLoaded, profiles,
            &VideoOverlayProfilesModel::forwardProfileLoaded);
    if (Velk::Library::IVelkControlPanel *panel = CVelkLibrary::getControlPanel()) {
        connect(&m_overlayManager, &CVideoOverlayManager::analogVideoChanged, panel,
                &Velk::Library::IVelkControlPanel::setAnalogVideoOutBypassCPU);
    }
    connectSq18bDisplay(m_overlayManager, CVelkLibrary::getReel());
    // The library names a profile after its file's name up to the first dot.
    profiles->setProfileByName(QFileInfo(defaultProfile).baseName());

    using Velk::CameraSettings::CameraBuilder;
    using Velk::CameraSettings::CameraProfilesModel;
    // The same chain as for the overlay: a selection makes the builder load, and the loaded
    // profile returns to the model.
    CameraBuilder *cameraBuilder = CameraBuilder::instance();
    cameraBuilder->initialize(&m_cameraManager);
    auto *cameraProfiles = new CameraProfilesModel(&m_cameraManager);
    m_cameraManager.setCameraProfilesModel(cameraProfiles);
    connect(cameraProfiles, &CameraProfilesModel::currentProfileCameraChanged, cameraBuilder,
            &CameraBuilder::load);
    connect(cameraBuilder, &CameraBuilder::profileLoaded, cameraProfiles,
            &CameraProfilesModel::forwardProfileLoaded);
    // Selected last, with the connections in place. As baseName stops at the first dot, a file
    // named front.wide.xml would give the name "front".
    cameraProfiles->setCameraProfileByName(
            QFileInfo(cameraBuilder->getSelectedProfilePath()).baseName());

    m_osdProfileSaver = new OsdProfileSaver(m_overlayManager, this);
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("CameraProfiles"), cameraProfiles);
    context->setContextProperty(QStringLiteral("VideoOverlayElementListModel"),
                                m_overlayManager.getElementListModel());
    context->setContextProperty(QStringLiteral("VideoOverlayFreeTextFavorites"),
                                m_overlayManager.getFavoritesModel());
    context->setContextProperty(QStringLiteral("VideoOverlayProfiles"),
                                m_overlayManager.getProfilesModel());
    context->setContextProperty(QStringLiteral("OsdProfileSaver"), m_osdProfileSaver);
}

// Passes the state, unit, row and column together on each change, read from the manager at that
// moment. Without a reel nothing is connected.
void CorvaneApplication::connectSq18bDisplay(Tavrin::VideoOverlay::CVideoOverlayManager &manager,
                                             Velk::Library::IVelkReel *reel)
{
    using Tavrin::VideoOverlay::CVideoOverlayManager;
    if (!reel)
        return;
    connect(&manager, &CVideoOverlayManager::sq18bChanged, reel, [&manager, reel] {
        // Only the exact text "metric" gives metric units; anything else, an empty text included,
        // gives feet.
        const auto unit = manager.sq18bUnits() == QLatin1String("metric")
                                  ? Velk::Library::IVelkReel::SQ18BExtOSDUnitMetric
                                  : Velk::Library::IVelkReel::SQ18BExtOSDUnitFeet;
        reel->setExternalOSD(manager.sq18bState(), unit, manager.sq18bRow(), manager.sq18bCol());
    });
}

// Needs the element accessor and the overlay manager set up before, and must run before
// connectTouchScreenMeasurementAndRemoteServer, which connects the runner's signals.
void CorvaneApplication::startRemoteServer()
{
    m_pelagonRunner = new Velk::Pelagon::Runner(&m_overlayControlBackend, &m_overlayManager,
                                                m_elementAccessor, this);
    m_pelagonRunner->connectPelagon();
    // Not a number: 0.
    m_pelagonRunner->setZemTcpPort(
            CApplicationSettings::instance()
                    ->getCustomSetting(QStringLiteral("ZEM_TCP_PORT"), QStringLiteral("0"))
                    .toInt());
    m_velkNamespace.setPelagonRunner(m_pelagonRunner);
}

// Routes requests from the 3D scene and from the remote server to the device. Without a position
// sensor only the measurement connections are left out; the distance counters and the video
// counter are connected in any case.
void CorvaneApplication::connectTouchScreenMeasurementAndRemoteServer()
{
    if (Velk::Library::IVelkSystem *system = CVelkLibrary::getSystem())
        connect(system, &Velk::Library::IVelkSystem::touchScreenStatusChanged, this,
                &CorvaneApplication::setTouchFilterActive);

    using Velk::Library::IVelkCameraPositionSensor;
    using Velk::Pelagon::Runner;
    if (IVelkCameraPositionSensor *sensor = m_velkNamespace.cameraPositionSensor()) {
        Tavrin::View3d::SceneEntities *scene = Tavrin::View3d::SceneEntities::instance();
        // The scene and the remote server may both start and stop measurements, but they use
        // separate slots of the sensor, those for the server ending in Zem. Keep them apart when
        // adding a connection.
        connect(scene, &Tavrin::View3d::SceneEntities::start3dRealTimeMeasurements, sensor,
                &IVelkCameraPositionSensor::startMeasurement3dMainPipe);
        connect(scene, &Tavrin::View3d::SceneEntities::stop3dRealTimeMeasurements, sensor,
                &IVelkCameraPositionSensor::stopMeasurement3d);
        connect(m_pelagonRunner, &Runner::execute3dMeasurementMainPipeActivate, sensor,
                &IVelkCameraPositionSensor::startMeasurement3dMainPipeZem);
        connect(m_pelagonRunner, &Runner::execute3dMeasurementLateralActivate, sensor,
                &IVelkCameraPositionSensor::startMeasurement3dLateralZem);
        connect(m_pelagonRunner, &Runner::execute3dMeasurementDeactivate, sensor,
                &IVelkCameraPositionSensor::stopMeasurement3dZem);
        connect(m_pelagonRunner, &Runner::writeMeasurement3DPosition, sensor,
                &IVelkCameraPositionSensor::setPositionZem);
        connect(m_pelagonRunner, &Runner::writeMeasurement3DOrientation, sensor,
                &IVelkCameraPositionSensor::setOrientationZem);
    }

    using Tavrin::AppLogic::CDistanceCounter;
    // Each of the three signals sets its own counter: the total, the section and the sat distance.
    // The section counter also feeds the inclination writer and the 3D view, so a value set
    // remotely shows up there as well.
    connect(m_pelagonRunner, &Runner::setDistanceCounterTotal, overallDistanceCounter(),
            &CDistanceCounter::setDistanceValue);
    connect(m_pelagonRunner, &Runner::setDistanceCounterSection, sectionDistanceCounter(),
            &CDistanceCounter::setDistanceValue);
    connect(m_pelagonRunner, &Runner::setDistanceCounterSat, satDistanceCounter(),
            &CDistanceCounter::setDistanceValue);
    connect(m_pelagonRunner, &Runner::writeVideoCounter, &m_videoRecorderBackend,
            &Velk::Multimedia::VideoRecorderBackend::writeVideoCounter);
}

// Gives the downloader the unit's identity and lets a downloaded update start on the system. If
// either object is missing, this is logged and the program goes on without updates.
void CorvaneApplication::setUpUpdateClient()
{
    Velk::Library::IVelkSystem *system = CVelkLibrary::getSystem();
    Velk::Backend::UpdateDownloader *downloader = CVelkBackend::getUpdateDownloader();
    if (!system || !downloader) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("No update client: the system or the downloader is "
                                           "missing"));
        return;
    }
    // Builds a new record on each call and hands its ownership to the downloader, so nothing is
    // left to update later. A release version of 2.1 is sent as "V2.1".
    const auto giveRequestInfo = [system, downloader] {
        auto info = std::make_unique<Velk::Backend::UpdateRequestInfoStorage>();
        info->setDeviceSerialnumber(QString::number(system->getVelkSerialNumber()));
        info->setDeviceHwFingerprint(system->getUniqueHwId());
        info->setDeviceVersion(QStringLiteral("V") + system->getReleaseVersion());
        info->setProduct(system->getProductId());
        downloader->initialize(std::move(info));
    };
    // Called once now for the values already known and again whenever the serial number changes,
    // each time reading all values afresh.
    giveRequestInfo();
    // The control panel may report the unit's serial number only after this: the service must
    // not be asked with 0.
    connect(system, &Velk::Library::IVelkSystem::velkSerialNumberChanged, downloader,
            giveRequestInfo);
    if (Velk::Backend::UpdateNotifier *notifier = CVelkBackend::getUpdateNotifier())
        notifier->delayedInitialization();
    connect(downloader, &Velk::Backend::UpdateDownloader::updateStarted, system,
            &Velk::Library::IVelkSystem::startUpdate);
}

// Moves the splash through its last values while initialize goes on: 90 at once, 95 after two
// seconds and 100 after four. The sleeps are why this runs on a pool thread; on the GUI thread
// they would stop the start-up.
void CorvaneApplication::startSplashCompletion()
{
    QThreadPool::globalInstance()->start([] {
        BootSplash::setProgress(90);
        QThread::sleep(2);
        BootSplash::setProgress(95);
        QThread::sleep(2);
        BootSplash::setProgress(100);
    });
}

// Loads the HDMI window first, if that screen is present, and then the main window. This order
// decides which root object is which below. Without the main window the function stops early and
// the video streamer is not started.
void CorvaneApplication::loadWindows()
{
    const QList<QScreen *> allScreens = listScreens();
    QScreen *hdmiScreen = nullptr;
    for (QScreen *screen : allScreens) {
        // The lister may contain null entries, so the pointer is tested first. If two screens had
        // this name, the last would be taken.
        if (screen && screen->name() == hdmiScreenName)
            hdmiScreen = screen;
    }
    if (hdmiScreen) {
        m_engine->load(QUrl(QStringLiteral("qrc:///qml/hdmi.qml")));
        if (!m_engine->rootObjects().isEmpty())
            m_hdmiWindow = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        if (m_hdmiWindow) {
            m_hdmiWindow->setScreen(hdmiScreen);
            m_hdmiWindow->showFullScreen();
            // findItem may give null here, after logging which item is missing.
            m_videoStreamerBackend.setVideoItemHdmi(findItem(m_hdmiWindow, "videoItemHdmi"));
        }
    }
    m_engine->load(QUrl(QStringLiteral("qrc:///qml/main.qml")));
    // The engine appends root objects as they load, so the main window is the last one. If
    // main.qml fails while the HDMI window is there, the last is the HDMI window again; the
    // comparison below catches that case.
    if (!m_engine->rootObjects().isEmpty())
        m_mainWindow = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constLast());
    if (!m_mainWindow || m_mainWindow == m_hdmiWindow) {
        // Reset so that other code does not take the HDMI window for the main one.
        m_mainWindow = nullptr;
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("The main window did not load"));
        return;
    }
    m_mainWindow->setScreen(QGuiApplication::primaryScreen());
    // The connection is held through a shared pointer because the lambda needs it to disconnect
    // itself, yet it is known only after connect returns. The mark is thus made for the first
    // frame only.
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = connect(m_mainWindow, &QQuickWindow::frameSwapped, this, [firstFrame] {
        QObject::disconnect(*firstFrame);
        StartupTrace::mark("first-frame");
    });
    // Set before the streamer starts, so that the pipeline has its target.
    m_videoStreamerBackend.setVideoItem(findItem(m_mainWindow, "videoItem"));
    if (m_hdmiWindow) {
        m_hdmiWindow->setTransientParent(m_mainWindow);
        if (QQuickItem *viewport = findItem(m_mainWindow, "viewport")) {
            // Called by name because setSourceRectangle belongs to the QML window. QML functions
            // without declared types take QVariant parameters, so the item is wrapped in one.
            QMetaObject::invokeMethod(m_hdmiWindow, "setSourceRectangle",
                                      Q_ARG(QVariant, QVariant::fromValue(viewport)));
        }
    }
    // The GL video item needs the scene graph before the pipeline can draw into it.
    if (m_mainWindow->isSceneGraphInitialized())
        m_videoStreamerBackend.start();
    else
        connect(m_mainWindow, &QQuickWindow::sceneGraphInitialized, &m_videoStreamerBackend,
                &Velk::Multimedia::VideoStreamerBackend::start);
}

// Runs once, even if it is called again: a second pass would connect the timer and the device
// signals twice, and each error count would be added twice.
void CorvaneApplication::startupFinished()
{
    if (m_startupFinished)
        return;
    m_startupFinished = true;
    if (Velk::Backend::UpdateNotifier *notifier = m_velkNamespace.updateNotifier())
        notifier->delayedInitialization();
    startSnapshotUpload();
    m_brrDiagnosis.connectToDevices(CVelkLibrary::getReel(), CVelkLibrary::getCrawler());
    // At the default 1500 ms each of the four error counters comes up every 6 seconds. If only the
    // unit's own samples came in, the default of 60 log steps would give a table every 90 seconds;
    // samples from the reel and the crawler count too and shorten that.
    connect(&m_diagnosisTimer, &QTimer::timeout, this, &CorvaneApplication::brrDiagnoseProcessing);
    m_diagnosisTimer.start(timings().diagnosisIntervalMs);
}

// The uploader is created even without a provider, but nothing feeds it then. The connection
// stands before the first snapshot is requested, so its announcement cannot be missed.
void CorvaneApplication::startSnapshotUpload()
{
    m_snapshotUploader = new Tavrin::Web::DataUploader(this);
    Velk::Library::SnapshotProvider *provider = CVelkLibrary::getSnapshotProvider();
    if (!provider)
        return;
    // Queued: the provider may announce a snapshot from another thread.
    connect(
            provider, &Velk::Library::IVelkOmbrix::newSnapshotAvailable, this,
            [this, provider] { m_snapshotUploader->upload(provider->getSystemSnapshot()); },
            Qt::QueuedConnection);
    if (CApplicationSettings::instance()->getDiagnosticDataEnabled())
        provider->generateSystemSnapshot();
}

void CorvaneApplication::brrDiagnoseProcessing()
{
    reportLinkState(m_brrDiagnosis, CVelkLibrary::getControlPanel());
}

// Takes one sample of the unit's own PHY per timer tick: signal quality, link state and one error
// counter, the next in the rotation. Both targets are parameters, so it can run on a scripted
// diagnosis and a panel of the caller's choice.
void CorvaneApplication::reportLinkState(Velk::Diagnosis::BrrDiagnosis &diagnosis,
                                         Velk::Library::IVelkControlPanel *controlPanel)
{
    constexpr uchar portId = 6;
    const int sqi = diagnosis.getSQIValue();
    const int linkStatus = diagnosis.getLinkStatus();
    const int counterId = diagnosis.nextErrorCounterId();
    // Has to be read before acceptOwnSample, which also judges whether this read failed. A good
    // raw value of 40000 arrives here as -25536, and the cast to ushort below turns it back into
    // 40000.
    const int counterValue = diagnosis.readErrorCounter(counterId);
    // A failed read is no measurement: it is logged, not stored.
    if (counterId >= 0 && diagnosis.acceptOwnSample(sqi, linkStatus)) {
        // Enters the same slot that the reel and the crawler report to, so the own port is stored,
        // summed and logged by the same rules.
        diagnosis.brrStatusChangedForDevice(portId, uchar(linkStatus), uchar(sqi), uchar(counterId),
                                            ushort(counterValue));
    }
    // Sent on every tick when there is a panel, whether or not the sample was stored above.
    if (controlPanel) {
        controlPanel->sendBrrDiagnoseState(portId, uchar(linkStatus), uchar(sqi), uchar(counterId),
                                           ushort(counterValue));
    }
}
