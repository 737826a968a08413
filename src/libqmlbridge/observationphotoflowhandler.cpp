#include "libqmlbridge/observationphotoflowhandler.h"

#include "liblogging/clogger.h"

namespace Tavrin::QmlWrapper {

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
{ }

ObservationPhotoFlowHandler::~ObservationPhotoFlowHandler() = default;

bool ObservationPhotoFlowHandler::handleObservationResult(const QVariant &resultVariant)
{
    Q_UNUSED(resultVariant)
    Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                 QStringLiteral("ObservationPhotoFlowHandler"),
                                 QStringLiteral("Photo capture flows are not available."));
    return false;
}

} // namespace Tavrin::QmlWrapper
