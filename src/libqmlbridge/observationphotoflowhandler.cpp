/*
 * Takes an observation result with an execution plan and works through its steps one after
 * another. A capture or delete step is started and then left; the answer comes back as a signal
 * from the photo handler or the database manager, and its slot either advances to the next step or
 * fails the flow. The step index, the pending deletion id and the request flag are shared by these
 * slots and tell an answer to this flow from one meant for somebody else. Both ways out reset this
 * state before completed or failed is emitted. The measurement image kept for a new observation
 * outlives a failed flow.
 */
#include "libqmlbridge/observationphotoflowhandler.h"

#include "liblogging/clogger.h"
#include "libmultimedia/cvideoplayer.h"
#include "libmultimedia/cvideostreamer.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cmvphotocreationhandler.h"
#include "libuitools/cphotothumbnailmanager.h"

#include <QFileInfo>
#include <QImage>
#include <QJSValue>

namespace Tavrin::QmlWrapper {

namespace {

const QString flowSourceKey = QStringLiteral("source");
const QString flowSlotKey = QStringLiteral("slot");
const QString flowPathKey = QStringLiteral("path");
const QString flowImageKey = QStringLiteral("image");
const QString flowMediaSourceKey = QStringLiteral("mediaSource");

// The direct connection runs the method before this call returns, so its effects are visible to
// the next line. The result is false for a null model and when Qt finds no invokable method with
// this name and argument types; it says nothing about the method's own return value.
bool invokeOnModel(QObject *model, const char *method,
                   QGenericArgument argument = QGenericArgument())
{
    return model && QMetaObject::invokeMethod(model, method, Qt::DirectConnection, argument);
}

} // namespace

ObservationPhotoFlowHandler::ObservationPhotoFlowHandler(
        CMVPhotoCreationHandler *photoCreationHandler, CDatabaseManager *databaseManager,
        Multimedia::CVideoPlayer *videoPlayer, Multimedia::CVideoStreamer *videoStreamer,
        UiTools::CPhotoThumbnailManager *photoThumbnailManager,
        Multimedia::ScreenShooter *screenShooter, QObject *parent)
    : QObject(parent),
      m_photoCreationHandler(photoCreationHandler),
      m_databaseManager(databaseManager),
      m_videoPlayer(videoPlayer),
      m_videoStreamer(videoStreamer),
      m_photoThumbnailManager(photoThumbnailManager),
      m_screenShooter(screenShooter)
{
    // Each collaborator may be null: its signals are then not connected, and the steps that need
    // it are refused, failed or skipped when they come up.
    if (m_photoCreationHandler) {
        connect(m_photoCreationHandler, &AppLogic::CPhotoCreationHandler::photoCreated, this,
                &ObservationPhotoFlowHandler::onPhotoCreated);
        connect(m_photoCreationHandler, &CMVPhotoCreationHandler::errorOccurred, this,
                &ObservationPhotoFlowHandler::onPhotoCreationErrorOccurred);
    }
    if (m_databaseManager)
        connect(m_databaseManager, &CDatabaseManager::objectDeletionFinished, this,
                &ObservationPhotoFlowHandler::onObjectDeletionFinished);
    if (m_screenShooter)
        connect(m_screenShooter, &Multimedia::CMediaObject::errorOccurred, this,
                &ObservationPhotoFlowHandler::onScreenShooterErrorOccurred);
}

ObservationPhotoFlowHandler::~ObservationPhotoFlowHandler() = default;

QVariant ObservationPhotoFlowHandler::normalised(const QVariant &value)
{
    // A JavaScript object or array passed from QML can arrive wrapped in a QJSValue, which the
    // type checks below would not recognise. Unwrapped, an object literal becomes a QVariantMap
    // and an array a QVariantList.
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

void ObservationPhotoFlowHandler::setPendingMeasurementPhoto(QObject *model,
                                                             const QVariant &payload)
{
    invokeOnModel(model, "setPendingMeasurementPhoto", Q_ARG(QVariant, payload));
}

// True means that the model was there and has the method. finishFlow relies on this to decide
// whether the kept measurement image may be dropped.
bool ObservationPhotoFlowHandler::clearPendingMeasurementPhoto(QObject *model)
{
    return invokeOnModel(model, "clearPendingMeasurementPhoto");
}

// Stays an invalid QVariant when the model is null or lacks the method, which
// prepareMeasurementImage takes as no image.
QVariant ObservationPhotoFlowHandler::pendingPhotoPayloadForSlot(QObject *model, int slot)
{
    QVariant payload;
    if (model)
        QMetaObject::invokeMethod(model, "pendingPhotoPayloadForSlot", Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariant, payload), Q_ARG(int, slot));
    return payload;
}

void ObservationPhotoFlowHandler::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

bool ObservationPhotoFlowHandler::handleObservationResult(const QVariant &resultVariant)
{
    // A second flow would take the first one's answers for its own steps.
    if (m_running) {
        Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                     QStringLiteral("ObservationPhotoFlowHandler"),
                                     QStringLiteral("A photo flow is already running."));
        return false;
    }
    const QVariant result = normalised(resultVariant);
    if (!result.isValid() || !result.canConvert<QVariantMap>())
        return false;
    const QVariantMap map = result.toMap();
    // The plan is unwrapped on its own because a plain map can still hold a QJSValue as one of its
    // values.
    const QVariant planValue = normalised(map.value(QStringLiteral("executionPlan")));
    if (!planValue.isValid() || !planValue.canConvert<QVariantList>())
        return false;
    const QVariantList plan = planValue.toList();
    if (plan.isEmpty())
        return false;
    // Video sources are checked for the whole plan before the first step runs. Deletions come
    // first in a plan, so a source found missing later would stop the flow with stored photos
    // already removed.
    for (const QVariant &entry : plan) {
        const QVariantMap step = entry.toMap();
        if (step.value(flowSourceKey).toString() != QLatin1String("video"))
            continue;
        // Only the word "player" selects the player; a video step with another or no media source
        // goes to the streamer, which must be streaming at this moment.
        if (step.value(flowMediaSourceKey).toString() == QLatin1String("player")) {
            if (!m_videoPlayer)
                return false;
        } else if (!m_videoStreamer
                   || m_videoStreamer->state() != Multimedia::CVideoStreamer::StateStreaming) {
            return false;
        }
    }
    // The observation is not checked here but at each step, so an invalid one ends in failed after
    // the flow was accepted.
    m_observation = map.value(QStringLiteral("observation"));
    // Without a model the flow still runs; it only loses the model as a source for the measurement
    // image and skips the clearing at the end.
    m_observationModel = map.value(QStringLiteral("model")).value<QObject *>();
    m_executionPlan = plan;
    m_currentStepIndex = 0;
    // Gives this flow a number of its own, which requestPhoto compares after its call to notice
    // that another flow has taken over.
    ++m_flowSerial;
    setRunning(true);
    // The first step may finish or fail the flow at once, so completed or failed can be emitted
    // before the caller receives true.
    executeCurrentStep();
    return true;
}

void ObservationPhotoFlowHandler::executeCurrentStep()
{
    if (!m_running || m_currentStepIndex < 0 || m_currentStepIndex >= m_executionPlan.size()) {
        finishFlow();
        return;
    }
    const QVariant stepValue = normalised(m_executionPlan.at(m_currentStepIndex));
    if (!stepValue.isValid() || !stepValue.canConvert<QVariantMap>()) {
        failFlow();
        return;
    }
    const QVariantMap step = stepValue.toMap();
    const QString source = step.value(flowSourceKey).toString();
    const int slot = step.value(flowSlotKey).toInt();
    const CQmlDomainObject observation = m_observation.value<CQmlDomainObject>();
    // A missing slot reads as 0 and fails here like every number other than 1 and 2.
    if (!observation.isValid() || (slot != 1 && slot != 2) || !m_photoCreationHandler) {
        failFlow();
        return;
    }
    if (source == QLatin1String("video")) {
        if (step.value(flowMediaSourceKey).toString() == QLatin1String("player")) {
            if (!m_videoPlayer) {
                failFlow();
                return;
            }
            requestPhoto(observation, slot, m_videoPlayer);
        } else {
            requestPhoto(observation, slot, m_videoStreamer);
        }
        return;
    }
    if (source == QLatin1String("delete")) {
        const CQmlDomainObject photo = observation.getObservationPhotoBySlot(slot);
        // A photo that is not there needs no deletion, so the flow moves on instead of waiting for
        // an answer that would not come.
        if (!photo.isValid() || !m_databaseManager) {
            advance();
            return;
        }
        // The step now waits: onObjectDeletionFinished compares this id with the one in the signal
        // to find the answer to this deletion.
        m_pendingDeleteOperationId = m_databaseManager->deleteObject(photo);
        return;
    }
    if (!m_screenShooter
        || (source != QLatin1String("usb") && source != QLatin1String("measurement"))) {
        failFlow();
        return;
    }
    // Remembered because loading the file can fail the flow inside the call. cleanupFlow then sets
    // the index to -1, which no longer equals, say, the 2 stored here.
    const int stepIndex = m_currentStepIndex;
    if (source == QLatin1String("usb")) {
        m_screenShooter->setImageFromFile(step.value(flowPathKey).toString());
    } else if (!prepareMeasurementImage(step, slot)) {
        failFlow();
        return;
    }
    // The shooter's error for the file has failed the flow already: no photo for this step.
    if (!m_running || m_currentStepIndex != stepIndex)
        return;
    requestPhoto(observation, slot, m_screenShooter);
}

void ObservationPhotoFlowHandler::requestPhoto(const CQmlDomainObject &observation, int slot,
                                               Multimedia::CMediaObject *source)
{
    // The handler is shared: only the answers to a request this flow made are its own.
    const quint64 flow = m_flowSerial;
    // Set before the call, since the handler may answer while the call is still running and the
    // slots ignore answers when the flag is false.
    m_photoRequested = true;
    const Base::CErrorCode refusal =
            m_photoCreationHandler->createPhotoForObservation(observation, slot, source);
    // Fails the flow only if nobody has yet. If an error signal during the call already failed
    // flow 4 and a listener started flow 5, the serial differs and the new flow is left alone.
    if (refusal.isNoError() || !m_running || m_flowSerial != flow || !m_photoRequested)
        return;
    // Refused without a signal: another photo is in progress.
    m_photoRequested = false;
    failFlow();
}

bool ObservationPhotoFlowHandler::prepareMeasurementImage(const QVariantMap &step, int slot)
{
    // The image is looked for in the step, then in the kept measurement photo, then in the model's
    // pending payload. An actual QImage wins over a path; after it come the step's path and last a
    // string found in place of the image, read as a file path.
    QVariant image = normalised(step.value(flowImageKey));
    const QString path = step.value(flowPathKey).toString();
    if (!image.isValid())
        image = m_initialMeasurementPhoto;
    if (!image.isValid() && m_observationModel)
        image = normalised(pendingPhotoPayloadForSlot(m_observationModel, slot));
    if (image.userType() == QMetaType::QImage) {
        m_screenShooter->setImage(image);
        return true;
    }
    if (!path.isEmpty()) {
        // A path that names no existing file fails the step before the shooter is asked to load
        // it.
        if (!QFileInfo(path).isFile())
            return false;
        m_screenShooter->setImageFromFile(path);
        return true;
    }
    if (image.userType() == QMetaType::QString && !image.toString().isEmpty()) {
        if (!QFileInfo(image.toString()).isFile())
            return false;
        m_screenShooter->setImageFromFile(image.toString());
        return true;
    }
    return false;
}

// Called after a photo was stored or deleted, so that cached thumbnails don't go on showing the
// earlier picture.
void ObservationPhotoFlowHandler::clearThumbnails()
{
    if (m_photoThumbnailManager)
        m_photoThumbnailManager->clearCache();
}

void ObservationPhotoFlowHandler::onPhotoCreated(QString fileName)
{
    Q_UNUSED(fileName)
    if (!m_running || !m_photoRequested)
        return;
    // Cleared before advance, because the next step may request its own photo at once and set the
    // flag again; clearing it afterwards would make that photo's answer be ignored.
    m_photoRequested = false;
    clearThumbnails();
    advance();
}

void ObservationPhotoFlowHandler::onObjectDeletionFinished(uint operationId,
                                                           CQmlDomainObject object,
                                                           Base::CErrorCode errorCode)
{
    Q_UNUSED(object)
    if (!m_running || m_pendingDeleteOperationId == 0 || operationId != m_pendingDeleteOperationId)
        return;
    // Reset before advance for the same reason: the next step can be another deletion that stores
    // a new id here.
    m_pendingDeleteOperationId = 0;
    if (!errorCode.isNoError()) {
        failFlow();
        return;
    }
    clearThumbnails();
    advance();
}

void ObservationPhotoFlowHandler::onPhotoCreationErrorOccurred(Base::CErrorCode errorCode)
{
    Q_UNUSED(errorCode)
    if (!m_running || !m_photoRequested)
        return;
    m_photoRequested = false;
    failFlow();
}

void ObservationPhotoFlowHandler::onScreenShooterErrorOccurred(
        Multimedia::CMediaObject::Error error)
{
    Q_UNUSED(error)
    if (m_running)
        failFlow();
}

void ObservationPhotoFlowHandler::advance()
{
    if (!m_running)
        return;
    // With a plan of three steps the index runs 0, 1, 2; reaching 3 ends the flow as completed.
    ++m_currentStepIndex;
    if (m_currentStepIndex < m_executionPlan.size())
        executeCurrentStep();
    else
        finishFlow();
}

void ObservationPhotoFlowHandler::finishFlow()
{
    // Taken now because cleanupFlow clears the member.
    QObject *model = m_observationModel;
    bool reached = false;
    if (model) {
        invokeOnModel(model, "clearPendingUSBPhotoForSlot", Q_ARG(int, 1));
        invokeOnModel(model, "clearPendingUSBPhotoForSlot", Q_ARG(int, 2));
        reached = clearPendingMeasurementPhoto(model);
        invokeOnModel(model, "setLivePhotoRequested", Q_ARG(bool, false));
    }
    clearThumbnails();
    // The flow's state is reset before the signals below, so a slot connected to them finds no
    // flow running and can start the next.
    cleanupFlow();
    if (reached) {
        // Dropped only when the model could be told to clear its own copy; otherwise the image
        // stays for later use.
        m_initialMeasurementPhoto = QVariant();
        emit measurementPhotoConsumed();
    }
    emit completed();
}

void ObservationPhotoFlowHandler::failFlow()
{
    // Unlike finishFlow this leaves the model's pending photos and the kept measurement image
    // alone, so they are still there for another try.
    cleanupFlow();
    emit failed();
}

// The serial is not reset, so that a later flow does not get the number of an earlier one.
void ObservationPhotoFlowHandler::cleanupFlow()
{
    setRunning(false);
    m_observation = QVariant();
    m_observationModel = nullptr;
    m_executionPlan.clear();
    m_currentStepIndex = -1;
    m_pendingDeleteOperationId = 0;
    m_photoRequested = false;
}

void ObservationPhotoFlowHandler::syncInitialMeasurementPhoto(
        QObject *observationModel, bool isNewObservation, const QVariant &initialMeasurementPhoto)
{
    if (!observationModel)
        return;
    // For an existing observation, or without an image, both the kept photo and the model's
    // pending one are cleared, so nothing from an earlier entry is carried over.
    if (isNewObservation && initialMeasurementPhoto.isValid()) {
        m_initialMeasurementPhoto = normalised(initialMeasurementPhoto);
        setPendingMeasurementPhoto(observationModel, m_initialMeasurementPhoto);
    } else {
        m_initialMeasurementPhoto = QVariant();
        clearPendingMeasurementPhoto(observationModel);
    }
}

void ObservationPhotoFlowHandler::syncMeasurementPhotoEvent(QObject *observationModel,
                                                            bool isNewObservation,
                                                            const QVariant &image,
                                                            const QString &filePath)
{
    // An event during the editing of an existing observation is ignored and changes neither the
    // kept photo nor the model.
    if (!isNewObservation || !observationModel)
        return;
    if (image.isValid() && !image.isNull()) {
        m_initialMeasurementPhoto = normalised(image);
        setPendingMeasurementPhoto(observationModel, m_initialMeasurementPhoto);
    } else if (!filePath.isEmpty()) {
        // The file is kept as a map with a "path" entry, the form in which the orchestrator's
        // stepForSlot and photoPreviewPathForSlot read a measurement stored as a file.
        m_initialMeasurementPhoto = QVariantMap{{flowPathKey, filePath}};
        setPendingMeasurementPhoto(observationModel, m_initialMeasurementPhoto);
    } else {
        m_initialMeasurementPhoto = QVariant();
        clearPendingMeasurementPhoto(observationModel);
    }
}

} // namespace Tavrin::QmlWrapper
