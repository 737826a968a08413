#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QVariant>

namespace Tavrin::Multimedia {
class CVideoPlayer;
class CVideoStreamer;
class ScreenShooter;
} // namespace Tavrin::Multimedia

namespace Tavrin::UiTools {
class CPhotoThumbnailManager;
} // namespace Tavrin::UiTools

namespace Tavrin::QmlWrapper {

class CDatabaseManager;
class CMVPhotoCreationHandler;

// Runs the photo work of a stored observation one step at a time. So far it holds what the
// context object gives it and refuses every flow: the capture steps come with the observation
// screens. GUI thread.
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

    bool running() const { return false; }
    Tavrin::UiTools::CPhotoThumbnailManager *photoThumbnailManager() const
    {
        return m_photoThumbnailManager;
    }

    // False: no flow starts yet.
    Q_INVOKABLE bool handleObservationResult(const QVariant &resultVariant);

signals:
    void runningChanged();
    void completed();
    void failed();
    void measurementPhotoConsumed();

private:
    CMVPhotoCreationHandler *m_photoCreationHandler;
    CDatabaseManager *m_databaseManager;
    Tavrin::Multimedia::CVideoPlayer *m_videoPlayer;
    Tavrin::Multimedia::CVideoStreamer *m_videoStreamer;
    Tavrin::UiTools::CPhotoThumbnailManager *m_photoThumbnailManager;
    Tavrin::Multimedia::ScreenShooter *m_screenShooter;
};

} // namespace Tavrin::QmlWrapper
