#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideoplayer.h"
#include "libmultimedia/cvideorecorder.h"
#include "libmultimedia/cvideostreamer.h"
#include "libmultimedia/cvideothumbnailcreator.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libsystemcontrol/csystemcapabilities.h"
#include "libsystemcontrol/csystemcontrol.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QApplication>
#include <QSharedPointer>

class QThreadPool;

namespace Tavrin::CATManagement {
class CCatalogTemplateRegistry;
class CTemplateManager;
} // namespace Tavrin::CATManagement

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CDomainObject;
class CParticipantObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

class CApplicationTemplateProvider;
class CDistanceCounter;
class CProjectEnumerator;
class InclinationWriter;
class PanTiltProvider;

// The one application object of the process, from which the program's application object
// derives. It owns the media, system control and overlay front objects (the derived object
// attaches their backends and detaches them before the core goes) and the process-wide objects
// of the application logic, and keeps the four distance counters in step with the system
// control both ways. Lives on the GUI thread; after init the registry, the template manager and
// the template provider are only read, from any thread.
class LIBAPPLOGIC_EXPORT CoreApplication : public QApplication
{
    Q_OBJECT

public:
    CoreApplication(int &argc, char **argv);
    ~CoreApplication() override;

    static CoreApplication *instance();

    // After the user and project directories are set: registry, projects root path, prototype
    // project, counter coupling.
    void init();
    // Later, from the event loop.
    void initialize();
    void setUpCatalogTemplateRegistry();
    void copyExternalListFiles();

    // Resets the company header text and logo path to the program's defaults.
    virtual void resetCompanyHeaderTextAndLogo() = 0;

    CDistanceCounter *sectionDistanceCounter() const { return m_sectionDistanceCounter; }
    CDistanceCounter *overallDistanceCounter() const { return m_overallDistanceCounter; }
    CDistanceCounter *autostopDistanceCounter() const { return m_autostopDistanceCounter; }
    CDistanceCounter *satDistanceCounter() const { return m_satDistanceCounter; }
    CProjectEnumerator *projectEnumerator() const { return m_projectEnumerator; }
    CATManagement::CCatalogTemplateRegistry *catalogTemplateRegistry() const;
    CATManagement::CTemplateManager *templateManager() const;
    CApplicationTemplateProvider *templateProvider() const { return m_templateProvider; }
    Database::CAsyncNotificationMapper *notificationMapper() const { return m_notificationMapper; }
    InclinationWriter *inclinationWriter() const { return m_inclinationWriter; }
    PanTiltProvider *panTiltProvider() const { return m_panTiltProvider; }

    SystemControl::CSystemControl &systemControl() { return m_systemControl; }
    SystemControl::CSystemCapabilities &systemCapabilities() { return m_systemCapabilities; }
    VideoOverlay::CVideoOverlayControl &overlayControl() { return m_overlayControl; }
    VideoOverlay::CVideoOverlayCapabilities &overlayCapabilities() { return m_overlayCapabilities; }
    VideoOverlay::CVideoOverlayManager &overlayManager() { return m_overlayManager; }
    Multimedia::CVideoPlayer &videoPlayer() { return m_videoPlayer; }
    Multimedia::CVideoMerger &videoMerger() { return m_videoMerger; }
    Multimedia::CVideoStreamer &videoStreamer() { return m_videoStreamer; }
    Multimedia::CVideoRecorder &videoRecorder() { return m_videoRecorder; }
    Multimedia::CVideoThumbnailCreator &videoThumbnailCreator() { return m_videoThumbnailCreator; }

    QString projectsRootPath() const { return m_projectsRootPath; }
    void setProjectsRootPath(const QString &path);
    QString companyHeaderText() const { return m_companyHeaderText; }
    QString companyLogoFilePath() const { return m_companyLogoFilePath; }

    // The inclination writer records pipe inspections only; anything else clears its inspection.
    void activeInspectionChanged(const QSharedPointer<Tavrin::Database::CDomainObject> &inspection);
    void setContractorLogoAndHeaderText(
            const QSharedPointer<Tavrin::Database::CParticipantObject> &participant,
            const QString &projectFolderPath);

private slots:
    void onSectionDistanceCounterDistanceValueChanged();
    void onOverallDistanceCounterDistanceValueChanged();
    void onSystemControlDistanceCounter1Changed();
    void onSystemControlDistanceCounter2Changed();
    void onSatDistanceCounterDistanceValueChanged();
    void onAutoStopDistanceCounterDistanceValueChanged();
    void onSystemControlSatCounterChanged();
    void onSystemControlAutostopCounterChanged();
    void onProjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                          QSharedPointer<Tavrin::Database::CProjectObject> project);

protected:
    SystemControl::CSystemControl m_systemControl;
    SystemControl::CSystemCapabilities m_systemCapabilities;
    VideoOverlay::CVideoOverlayControl m_overlayControl;
    VideoOverlay::CVideoOverlayCapabilities m_overlayCapabilities;
    VideoOverlay::CVideoOverlayManager m_overlayManager;
    Multimedia::CVideoPlayer m_videoPlayer;
    Multimedia::CVideoMerger m_videoMerger;
    Multimedia::CVideoStreamer m_videoStreamer;
    Multimedia::CVideoRecorder m_videoRecorder;
    Multimedia::CVideoThumbnailCreator m_videoThumbnailCreator;
    QString m_companyHeaderText;
    QString m_companyLogoFilePath;
    QThreadPool *m_threadPool = nullptr;
    CDistanceCounter *m_sectionDistanceCounter = nullptr;
    CDistanceCounter *m_overallDistanceCounter = nullptr;
    CDistanceCounter *m_autostopDistanceCounter = nullptr;
    CDistanceCounter *m_satDistanceCounter = nullptr;
    CProjectEnumerator *m_projectEnumerator = nullptr;
    CATManagement::CCatalogTemplateRegistry *m_catalogTemplateRegistry = nullptr;
    CATManagement::CTemplateManager *m_templateManager = nullptr;
    CApplicationTemplateProvider *m_templateProvider = nullptr;
    Database::CAsyncNotificationMapper *m_notificationMapper = nullptr;
    InclinationWriter *m_inclinationWriter = nullptr;
    PanTiltProvider *m_panTiltProvider = nullptr;
    QString m_projectsRootPath;

private:
    // The device's value goes into the counter without being sent back.
    static void takeDeviceValue(CDistanceCounter *counter, double deviceValue);
};

} // namespace Tavrin::AppLogic
