/*
 * Builds the bridge's objects in the order they depend on each other, loads the saved application
 * state and connects the signals between them; the destructor saves that state and takes the
 * objects down. Getters for the core application's objects ask for it on every call instead of
 * caching, and give null when there is no instance. Recovery of cut-off recordings runs once for
 * the project that is active after loading and again whenever the active project changes.
 */
#include "libqmlbridge/merivaneqmlnamespace.h"

#include "libapplogic/coreapplication.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/clipinfodistanceresolver.h"

using Tavrin::AppLogic::CoreApplication;

namespace Tavrin::QmlWrapper {

namespace {

// Can be null, so each use tests the result before reaching through it.
CoreApplication *core()
{
    return CoreApplication::instance();
}

} // namespace

MerivaneQmlNamespace::MerivaneQmlNamespace(QObject *parent) : QObject(parent)
{
    m_appFeatures = new CApplicationFeatures;
    m_appStateData = new CApplicationStateData;
    // This reference and the translator's below come from singletons and are dereferenced without
    // a null test, so both singletons must be up before the constructor runs.
    m_databaseManager = new CDatabaseManager(*Database::CDatabaseLibrary::dbAccessManager());
    m_photoCreationHandler = new CMVPhotoCreationHandler;
    m_photoThumbnailManager = new UiTools::CPhotoThumbnailManager;
    m_screenShooter = new Multimedia::ScreenShooter(this);
    // Takes the pointers as they are now, so the four members passed in must be set by this point.
    // The player and the streamer come from the core application and are null without one.
    m_observationPhotoFlowHandler = new ObservationPhotoFlowHandler(
            m_photoCreationHandler, m_databaseManager, videoPlayer(), videoStreamer(),
            m_photoThumbnailManager, m_screenShooter, this);
    m_videoCreationHandler = new CMVVideoCreationHandler;
    // Recovery gets the video creation handler by reference, which is why the handler is created
    // before it.
    m_recordingRecovery = new CRecordingRecovery(*m_videoCreationHandler, videoMerger());
    m_fileDialogPreviewManager = new UiTools::FileDialogPreviewManager;
    m_videoThumbnailManager = new UiTools::CVideoThumbnailManager;
    m_translationHelper = new CMVTranslationHelper(*Translation::CTranslator::instance());
    m_errorCodeHelper = new ErrorCodeHelper;
    if (CoreApplication *application = core())
        m_videoThumbnailManager->setThumbnailCreator(&application->videoThumbnailCreator());
    // Loading comes before the connections, so a project change signalled during it does not reach
    // the recovery; the direct call at the end of the constructor covers the restored project.
    m_appStateData->load();

    connect(Translation::CTranslator::instance(), &Translation::CTranslator::currentLocaleChanged,
            this, &MerivaneQmlNamespace::translationChanged);
    connect(m_databaseManager, &CDatabaseManager::objectCreationFinished, m_appStateData,
            &CApplicationStateData::onObservationCreated);
    // A project opens: the recordings a crash cut off in it are recovered first.
    connect(m_appStateData, &CApplicationStateData::activeProjectChanged, m_recordingRecovery,
            [this](const CQmlDomainObject &project) {
                m_recordingRecovery->recover(
                        project.object().dynamicCast<Database::CProjectObject>());
            });
    // dynamicCast gives null when there is no object or it is not a CProjectObject, and recover()
    // is then called with that null.
    m_recordingRecovery->recover(
            m_appStateData->activeProject().object().dynamicCast<Database::CProjectObject>());
}

MerivaneQmlNamespace::~MerivaneQmlNamespace()
{
    // Saved while the state object and everything it is connected to still exist.
    m_appStateData->save();
    delete m_errorCodeHelper;
    delete m_translationHelper;
    delete m_videoThumbnailManager;
    delete m_photoThumbnailManager;
    delete m_fileDialogPreviewManager;
    // Goes before the video creation handler, to which it was given a reference.
    delete m_recordingRecovery;
    delete m_videoCreationHandler;
    // Deleted by hand although it is a child: that takes it off the parent's list, so it is not
    // deleted twice, and it goes before the photo creation handler and the database manager it was
    // given. The screen shooter is left to QObject's destructor.
    delete m_observationPhotoFlowHandler;
    delete m_photoCreationHandler;
    delete m_databaseManager;
    delete m_appStateData;
    delete m_appFeatures;
}

AppLogic::CDistanceCounter *MerivaneQmlNamespace::sectionDistanceCounter() const
{
    return core() ? core()->sectionDistanceCounter() : nullptr;
}

AppLogic::CDistanceCounter *MerivaneQmlNamespace::overallDistanceCounter() const
{
    return core() ? core()->overallDistanceCounter() : nullptr;
}

AppLogic::CDistanceCounter *MerivaneQmlNamespace::autostopDistanceCounter() const
{
    return core() ? core()->autostopDistanceCounter() : nullptr;
}

AppLogic::CDistanceCounter *MerivaneQmlNamespace::satDistanceCounter() const
{
    return core() ? core()->satDistanceCounter() : nullptr;
}

Multimedia::CVideoPlayer *MerivaneQmlNamespace::videoPlayer() const
{
    // The core application returns a reference here, so core() is the only thing to test; the
    // distance counters above are pointers and are passed on as they come.
    return core() ? &core()->videoPlayer() : nullptr;
}

Multimedia::CVideoRecorder *MerivaneQmlNamespace::videoRecorder() const
{
    return core() ? &core()->videoRecorder() : nullptr;
}

Multimedia::CVideoMerger *MerivaneQmlNamespace::videoMerger() const
{
    return core() ? &core()->videoMerger() : nullptr;
}

Multimedia::CVideoStreamer *MerivaneQmlNamespace::videoStreamer() const
{
    return core() ? &core()->videoStreamer() : nullptr;
}

SystemControl::CSystemCapabilities *MerivaneQmlNamespace::systemCapabilities() const
{
    return core() ? &core()->systemCapabilities() : nullptr;
}

SystemControl::CSystemControl *MerivaneQmlNamespace::systemControl() const
{
    return core() ? &core()->systemControl() : nullptr;
}

Translation::CTranslator *MerivaneQmlNamespace::translator() const
{
    return Translation::CTranslator::instance();
}

CApplicationSettings *MerivaneQmlNamespace::appSettings() const
{
    return CApplicationSettings::instance();
}

VideoOverlay::CVideoOverlayManager *MerivaneQmlNamespace::overlayManager() const
{
    return core() ? &core()->overlayManager() : nullptr;
}

QVariant MerivaneQmlNamespace::distanceValueForVideoTime(const QString &videoPath,
                                                         qlonglong videoTime) const
{
    return ClipInfoDistanceResolver::distanceValueForVideoTime(
            videoPath, videoTime, ClipInfoDistanceStrategy::NearestSample);
}

} // namespace Tavrin::QmlWrapper
