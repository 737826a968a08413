/*
 * Puts the bridge's objects and the shared objects of other libraries within reach of QML as
 * read-only properties. Getters that return a member give the same pointer from the end of
 * construction until destruction, while the others look their object up on each call. Properties
 * are CONSTANT except translator and translationHelper, which notify through translationChanged so
 * that a locale switch reaches the screens. Behind the properties the constructor also links the
 * objects to each other: finished database creations go to the application state, and a change of
 * active project starts the recording recovery.
 */
#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cdistancecounter.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideoplayer.h"
#include "libmultimedia/cvideorecorder.h"
#include "libmultimedia/cvideostreamer.h"
#include "libmultimedia/screenshooter.h"
#include "libqmlbridge/capplicationfeatures.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cmvphotocreationhandler.h"
#include "libqmlbridge/cmvtranslationhelper.h"
#include "libqmlbridge/cmvvideocreationhandler.h"
#include "libqmlbridge/crecordingrecovery.h"
#include "libqmlbridge/errorcodehelper.h"
#include "libqmlbridge/observationphotoflowhandler.h"
#include "libsettings/capplicationsettings.h"
#include "libsystemcontrol/csystemcapabilities.h"
#include "libsystemcontrol/csystemcontrol.h"
#include "libtranslation/ctranslator.h"
#include "libuitools/cphotothumbnailmanager.h"
#include "libuitools/cvideothumbnailmanager.h"
#include "libuitools/filedialogpreviewmanager.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QObject>
#include <QVariant>

namespace Tavrin::QmlWrapper {

// The application context object "merivane": owns the bridge's working objects and hands out the
// process-wide objects of the other libraries without owning them. Needs the core application
// object and the project database library; one at a time per process. Created, used and
// destroyed on the GUI thread.
class LIBQMLBRIDGE_EXPORT MerivaneQmlNamespace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::AppLogic::CDistanceCounter *sectionDistanceCounter READ
                       sectionDistanceCounter CONSTANT)
    Q_PROPERTY(Tavrin::AppLogic::CDistanceCounter *overallDistanceCounter READ
                       overallDistanceCounter CONSTANT)
    Q_PROPERTY(Tavrin::AppLogic::CDistanceCounter *autostopDistanceCounter READ
                       autostopDistanceCounter CONSTANT)
    Q_PROPERTY(
            Tavrin::AppLogic::CDistanceCounter *satDistanceCounter READ satDistanceCounter CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CApplicationFeatures *appFeatures READ appFeatures CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CApplicationStateData *appStateData READ appStateData CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CDatabaseManager *databaseManager READ databaseManager CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CMVPhotoCreationHandler *photoCreationHandler READ
                       photoCreationHandler CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::ObservationPhotoFlowHandler *observationPhotoFlowHandler READ
                       observationPhotoFlowHandler CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CMVVideoCreationHandler *videoCreationHandler READ
                       videoCreationHandler CONSTANT)
    Q_PROPERTY(Tavrin::QmlWrapper::CMVTranslationHelper *translationHelper READ translationHelper
                       NOTIFY translationChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::ErrorCodeHelper *errorCodeHelper READ errorCodeHelper CONSTANT)
    Q_PROPERTY(Tavrin::Multimedia::CVideoPlayer *videoPlayer READ videoPlayer CONSTANT)
    Q_PROPERTY(Tavrin::Multimedia::CVideoRecorder *videoRecorder READ videoRecorder CONSTANT)
    Q_PROPERTY(Tavrin::Multimedia::CVideoMerger *videoMerger READ videoMerger CONSTANT)
    Q_PROPERTY(Tavrin::Multimedia::CVideoStreamer *videoStreamer READ videoStreamer CONSTANT)
    Q_PROPERTY(Tavrin::Multimedia::ScreenShooter *screenShooter READ screenShooter CONSTANT)
    Q_PROPERTY(Tavrin::SystemControl::CSystemCapabilities *systemCapabilities READ
                       systemCapabilities CONSTANT)
    Q_PROPERTY(Tavrin::SystemControl::CSystemControl *systemControl READ systemControl CONSTANT)
    Q_PROPERTY(
            Tavrin::Translation::CTranslator *translator READ translator NOTIFY translationChanged)
    Q_PROPERTY(Tavrin::UiTools::FileDialogPreviewManager *fileDialogPreviewManager READ
                       fileDialogPreviewManager CONSTANT)
    Q_PROPERTY(Tavrin::UiTools::CPhotoThumbnailManager *photoThumbnailManager READ
                       photoThumbnailManager CONSTANT)
    Q_PROPERTY(Tavrin::UiTools::CVideoThumbnailManager *videoThumbnailManager READ
                       videoThumbnailManager CONSTANT)
    Q_PROPERTY(CApplicationSettings *appSettings READ appSettings CONSTANT)
    Q_PROPERTY(
            Tavrin::VideoOverlay::CVideoOverlayManager *overlayManager READ overlayManager CONSTANT)

public:
    // Does real work: it loads the saved application state and hands the active project to the
    // recording recovery before it returns.
    explicit MerivaneQmlNamespace(QObject *parent = nullptr);
    // Saves the application state first.
    ~MerivaneQmlNamespace() override;

    // Null without a core application. The property is CONSTANT, so a QML binding that read null
    // is not told when a counter appears later; the core application has to exist before QML reads
    // this.
    Tavrin::AppLogic::CDistanceCounter *sectionDistanceCounter() const;
    Tavrin::AppLogic::CDistanceCounter *overallDistanceCounter() const;
    Tavrin::AppLogic::CDistanceCounter *autostopDistanceCounter() const;
    Tavrin::AppLogic::CDistanceCounter *satDistanceCounter() const;
    // QML leaves ownership with C++ for an object it reads through a property. Making such a
    // getter Q_INVOKABLE would change that: the engine may take over a returned object without a
    // parent and delete it, and the destructor would then delete it a second time.
    CApplicationFeatures *appFeatures() const { return m_appFeatures; }
    CApplicationStateData *appStateData() const { return m_appStateData; }
    CDatabaseManager *databaseManager() const { return m_databaseManager; }
    // QML and the observation photo flow handler work on this same object, so what one sets on it
    // the other sees.
    CMVPhotoCreationHandler *photoCreationHandler() const { return m_photoCreationHandler; }
    ObservationPhotoFlowHandler *observationPhotoFlowHandler() const
    {
        return m_observationPhotoFlowHandler;
    }
    CMVVideoCreationHandler *videoCreationHandler() const { return m_videoCreationHandler; }
    // The pointer stays the same, yet the property notifies, because a locale change has to make
    // bindings that go through the helper evaluate again.
    CMVTranslationHelper *translationHelper() const { return m_translationHelper; }
    ErrorCodeHelper *errorCodeHelper() const { return m_errorCodeHelper; }
    // The constructor calls this getter and those of the merger and the streamer while some
    // members are still null, so they must not come to depend on member fields.
    Tavrin::Multimedia::CVideoPlayer *videoPlayer() const;
    Tavrin::Multimedia::CVideoRecorder *videoRecorder() const;
    Tavrin::Multimedia::CVideoMerger *videoMerger() const;
    Tavrin::Multimedia::CVideoStreamer *videoStreamer() const;
    // Unlike the player and the recorder, this one belongs to the context object and is destroyed
    // with it, so the pointer must not be kept beyond that.
    Tavrin::Multimedia::ScreenShooter *screenShooter() const { return m_screenShooter; }
    Tavrin::SystemControl::CSystemCapabilities *systemCapabilities() const;
    Tavrin::SystemControl::CSystemControl *systemControl() const;
    // Comes from the translator's own singleton, not through the core application, so it does not
    // turn null when that is absent.
    Tavrin::Translation::CTranslator *translator() const;
    Tavrin::UiTools::FileDialogPreviewManager *fileDialogPreviewManager() const
    {
        return m_fileDialogPreviewManager;
    }
    // The observation photo flow handler is given this manager too, so thumbnails for QML and for
    // that handler go through one object.
    Tavrin::UiTools::CPhotoThumbnailManager *photoThumbnailManager() const
    {
        return m_photoThumbnailManager;
    }
    Tavrin::UiTools::CVideoThumbnailManager *videoThumbnailManager() const
    {
        return m_videoThumbnailManager;
    }
    // Also a singleton of its own, independent of the core application.
    CApplicationSettings *appSettings() const;
    Tavrin::VideoOverlay::CVideoOverlayManager *overlayManager() const;

    // The distance at a time (ms) of a recorded video, from the nearest recorded sample.
    Q_INVOKABLE QVariant distanceValueForVideoTime(const QString &videoPath,
                                                   qlonglong videoTime) const;

signals:
    // Passed straight on from CTranslator::currentLocaleChanged. No pointer has changed when it
    // fires; it makes QML evaluate again the bindings that read translator or translationHelper.
    void translationChanged();

private:
    // Apart from the photo flow handler and the screen shooter, these objects are created without
    // a parent, so the destructor has to delete each by name; a new member of this kind needs its
    // own line there.
    CApplicationFeatures *m_appFeatures = nullptr;
    // Its activeProjectChanged signal drives the recording recovery, and the destructor saves it
    // before anything is deleted.
    CApplicationStateData *m_appStateData = nullptr;
    CDatabaseManager *m_databaseManager = nullptr;
    CMVPhotoCreationHandler *m_photoCreationHandler = nullptr;
    ObservationPhotoFlowHandler *m_observationPhotoFlowHandler = nullptr;
    CMVTranslationHelper *m_translationHelper = nullptr;
    CMVVideoCreationHandler *m_videoCreationHandler = nullptr;
    // Has no getter or property: it acts on the active project signal and on the constructor's
    // direct call. It is also the context of the lambda connected to that signal, so deleting it
    // ends the connection while m_appStateData still lives.
    CRecordingRecovery *m_recordingRecovery = nullptr;
    ErrorCodeHelper *m_errorCodeHelper = nullptr;
    Tavrin::UiTools::FileDialogPreviewManager *m_fileDialogPreviewManager = nullptr;
    Tavrin::UiTools::CPhotoThumbnailManager *m_photoThumbnailManager = nullptr;
    // The constructor sets its thumbnail creator from the core application; without one, none is
    // set.
    Tavrin::UiTools::CVideoThumbnailManager *m_videoThumbnailManager = nullptr;
    // A child, so that a later context object gets a live one of its own.
    Tavrin::Multimedia::ScreenShooter *m_screenShooter = nullptr;
};

} // namespace Tavrin::QmlWrapper
