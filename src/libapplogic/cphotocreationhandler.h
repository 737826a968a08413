#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libmultimedia/cmediaobject.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

namespace Tavrin::Database {
class CNodeObservationObject;
class CObservationObject;
class CPipeObservationObject;
class CProjectDBAccessManager;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

// Takes one photo at a time from a media object and records it in the project database: photo
// slot 1 or 2 of an observation (an occupied slot is emptied first) or a project photo. Every
// failure comes once as errorOccurred and leaves the handler idle with nothing held; a picture
// whose record fails is deleted. Only a picture under the requested name answers a request.
// GUI thread, no locks.
class LIBAPPLOGIC_EXPORT CPhotoCreationHandler : public QObject
{
    Q_OBJECT

public:
    enum State {
        StateIdle = 0,
        StateDeletingPhoto = 1,
        StateCapturing = 2,
        StateCreatingRecord = 3,
    };

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorCreationInProgress = 2,
        ErrorInvalidMediaSource = 3,
        ErrorInvalidObservationSlot = 4,
        ErrorInvalidObject = 5,
        ErrorInvalidMediaCodec = 6,
        ErrorFileAccess = 7,
        ErrorMediaObjectCaptureInternal = 8,
        ErrorDatabaseInternal = 9,
        ErrorUnableToDeleteExistingPhoto = 10,
        ErrorInvalidFileName = 11,
    };
    Q_ENUM(Error)

    // A capture that the media object never answers ends after this long.
    static constexpr int CaptureTimeoutMs = 10000;

    CPhotoCreationHandler(Tavrin::Database::CProjectDBAccessManager &accessManager,
                          QObject *parent = nullptr);
    ~CPhotoCreationHandler() override;

    // Each returns why the request was refused, ErrorNone once it is taken. A refusal because
    // another photo is in progress is only returned: the listeners of that photo hear nothing.
    Error createPhoto(const QSharedPointer<Tavrin::Database::CObservationObject> &observation,
                      int slot, Tavrin::Multimedia::CMediaObject *mediaSource);
    Error createPhoto(const QSharedPointer<Tavrin::Database::CPipeObservationObject> &observation,
                      int slot, Tavrin::Multimedia::CMediaObject *mediaSource);
    Error createPhoto(const QSharedPointer<Tavrin::Database::CNodeObservationObject> &observation,
                      int slot, Tavrin::Multimedia::CMediaObject *mediaSource);
    Error createPhoto(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                      const QString &fileName, Tavrin::Multimedia::CMediaObject *mediaSource);
    // For the next request; it goes with that request, taken or refused.
    void setMetaData(const QString &metaData) { m_metaData = metaData; }

    QString generateSimplePhotoFileName(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project,
            Tavrin::Multimedia::CMediaObject *mediaSource) const;
    QString generate3DPhotoFileName(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                                    Tavrin::Multimedia::CMediaObject *mediaSource) const;
    QString generate3DPhotoFileName(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                                    const QString &prefix,
                                    Tavrin::Multimedia::CMediaObject *mediaSource) const;
    QString generate3DPhotoFileNameFromIndex(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project, int index) const;

    static Tavrin::Base::CErrorCode createErrorCode(
            Tavrin::AppLogic::CPhotoCreationHandler::Error error);

    // Tests and the derived class shorten the capture time-out.
    void setCaptureTimeout(int milliseconds) { m_captureTimer.setInterval(milliseconds); }

signals:
    void errorOccurred(Tavrin::AppLogic::CPhotoCreationHandler::Error error);
    void photoCreated(QString fileName);

private slots:
    void onImageCaptured(QString fileName);
    void onMediaObjectErrorOccured(Tavrin::Multimedia::CMediaObject::Error error);
    void onObjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                         Tavrin::Database::CDomainObjectPointer object);
    void onObjectDeleted(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error);
    void onCaptureTimedOut();

protected:
    // The next request only replaces the picture file; no record. It goes with that request,
    // taken or refused, and never reaches a capture already running.
    bool m_updateOnly = false;

private:
    void setState(State state) { m_state = state; }
    bool connectToMediaObject(Tavrin::Multimedia::CMediaObject *mediaSource);
    void disconnectMediaSource();
    QString queryImageCodec() const;
    void startImageCapture(const QString &fileName);
    void deleteExistingPhoto();
    void fail(Error error);
    Error refuse(Error error);
    void takeRequestOptions();
    void cleanUp();
    void reset();
    QString observationPhotoFileName(
            const QSharedPointer<Tavrin::Database::CObservationObject> &observation,
            const QString &suffix) const;

    Tavrin::Database::CProjectDBAccessManager &m_accessManager;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QSharedPointer<Tavrin::Database::CObservationObject> m_observation;
    QString m_pendingFileName;
    QString m_capturedFileName;
    QPointer<Tavrin::Multimedia::CMediaObject> m_mediaObject;
    Tavrin::Database::OperationId m_createOperationId = 0;
    Tavrin::Database::OperationId m_deleteOperationId = 0;
    int m_slot = 0;
    State m_state = StateIdle;
    bool m_documentPhoto = false;
    QString m_metaData;
    // The options of the request in progress.
    bool m_requestUpdateOnly = false;
    QString m_requestMetaData;
    // The file asked for was there before the capture: a re-take, never removed on a time-out.
    bool m_requestedFileExisted = false;
    QTimer m_captureTimer;
};

} // namespace Tavrin::AppLogic
