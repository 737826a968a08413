#pragma once

#include "libmultimedia/screenshooter.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>

namespace Tavrin::Multimedia {
class CVideoPlayer;
class CVideoStreamer;
} // namespace Tavrin::Multimedia

namespace Tavrin::UiTools {
class CPhotoThumbnailManager;
} // namespace Tavrin::UiTools

namespace Tavrin::QmlWrapper {

class CDatabaseManager;
class CMVPhotoCreationHandler;

// Runs the photo work of a stored observation one step at a time: deletes the stored photos the
// operator removed, then captures the new ones from the live video, the player, a USB copy or a
// measurement image; each step waits for its answer before the next starts. Keeps the last
// measurement image taken while a new observation is entered. One flow at a time. GUI thread.
class LIBQMLBRIDGE_EXPORT ObservationPhotoFlowHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    ObservationPhotoFlowHandler(CMVPhotoCreationHandler *photoCreationHandler,
                                CDatabaseManager *databaseManager,
                                Tavrin::Multimedia::CVideoPlayer *videoPlayer,
                                Tavrin::Multimedia::CVideoStreamer *videoStreamer,
                                Tavrin::UiTools::CPhotoThumbnailManager *photoThumbnailManager,
                                Tavrin::Multimedia::ScreenShooter *screenShooter,
                                QObject *parent = nullptr);
    ~ObservationPhotoFlowHandler() override;

    bool running() const { return m_running; }
    Tavrin::UiTools::CPhotoThumbnailManager *photoThumbnailManager() const
    {
        return m_photoThumbnailManager;
    }

    // False when the result has no usable plan, a video source is missing, or a flow runs.
    Q_INVOKABLE bool handleObservationResult(const QVariant &resultVariant);
    Q_INVOKABLE void syncInitialMeasurementPhoto(QObject *observationModel, bool isNewObservation,
                                                 const QVariant &initialMeasurementPhoto);
    Q_INVOKABLE void syncMeasurementPhotoEvent(QObject *observationModel, bool isNewObservation,
                                               const QVariant &image, const QString &filePath);

    static void setPendingMeasurementPhoto(QObject *model, const QVariant &payload);
    static bool clearPendingMeasurementPhoto(QObject *model);
    static QVariant pendingPhotoPayloadForSlot(QObject *model, int slot);

signals:
    void runningChanged();
    void completed();
    void failed();
    void measurementPhotoConsumed();

private slots:
    void onPhotoCreated(QString fileName);
    void onPhotoCreationErrorOccurred(Tavrin::Base::CErrorCode errorCode);
    void onObjectDeletionFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                  Tavrin::Base::CErrorCode errorCode);
    void onScreenShooterErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

private:
    void executeCurrentStep();
    void requestPhoto(const CQmlDomainObject &observation, int slot,
                      Tavrin::Multimedia::CMediaObject *source);
    bool prepareMeasurementImage(const QVariantMap &step, int slot);
    void advance();
    void finishFlow();
    void failFlow();
    void cleanupFlow();
    void clearThumbnails();
    void setRunning(bool running);
    static QVariant normalised(const QVariant &value);

    CMVPhotoCreationHandler *m_photoCreationHandler;
    CDatabaseManager *m_databaseManager;
    Tavrin::Multimedia::CVideoPlayer *m_videoPlayer;
    Tavrin::Multimedia::CVideoStreamer *m_videoStreamer;
    Tavrin::UiTools::CPhotoThumbnailManager *m_photoThumbnailManager;
    Tavrin::Multimedia::ScreenShooter *m_screenShooter;
    bool m_running = false;
    QVariant m_observation;
    QPointer<QObject> m_observationModel;
    QVariantList m_executionPlan;
    int m_currentStepIndex = -1;
    uint m_pendingDeleteOperationId = 0;
    // A photo this flow asked the shared handler for is in progress.
    bool m_photoRequested = false;
    quint64 m_flowSerial = 0;
    QVariant m_initialMeasurementPhoto;
    // Set while a step waits on the screen shooter's file load, which may fail the flow at once.
    bool m_shooterFailed = false;
};

} // namespace Tavrin::QmlWrapper
