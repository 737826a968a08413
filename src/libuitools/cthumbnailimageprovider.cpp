/*
 * Blocks the calling thread until the manager delivers a thumbnail or the timeout passes.
 * requestImage stores the awaited id, asks the manager and sleeps on a condition variable;
 * notifyThumbnailReady fills in the image and wakes it. The answer must come on another thread, as
 * it takes the mutex requestImage holds while asking.
 */
#include "libuitools/cthumbnailimageprovider.h"

#include "libuitools/cabstractthumbnailmanager.h"

#include "liblogging/clogger.h"

#include <chrono>

namespace Tavrin::UiTools {

CThumbnailImageProvider::CThumbnailImageProvider(CAbstractThumbnailManager &manager)
    : QQuickImageProvider(QQmlImageProviderBase::Image,
                          QQmlImageProviderBase::ForceAsynchronousImageLoading),
      m_manager(manager)
{ }

CThumbnailImageProvider::~CThumbnailImageProvider() = default;

QImage CThumbnailImageProvider::requestImage(const QString &id, QSize *size,
                                             const QSize &requestedSize)
{
    // One request at a time: there is a single slot for the awaited id and image.
    std::lock_guard<std::mutex> request(m_requestMutex);
    QImage image;
    {
        std::unique_lock<std::mutex> handOff(m_handOffMutex);
        m_ready = false;
        m_waiting = true;
        m_imageId = id;
        // Posted while the hand-off lock is held: an answer cannot slip in before the wait.
        m_manager.requestImage(*this, id);
        const bool answered = m_handOff.wait_for(
                handOff, std::chrono::milliseconds(m_answerTimeoutMs), [this] { return m_ready; });
        // From here a late answer is dropped.
        m_waiting = false;
        if (answered) {
            image = m_image;
        } else {
            Logging::CLogger::logMessage(
                    Logging::CLogger::Warning,
                    QStringLiteral("Tavrin::UiTools::CThumbnailImageProvider"),
                    QStringLiteral("No thumbnail in time, showing the default image: ") + id);
            // Scaled below like any other image: a request for 320x320 gets 320x180.
            image = CAbstractThumbnailManager::createDefaultImage(QSize(640, 360));
        }
        m_image = QImage();
    }
    // A side of 0 would scale the image away to nothing: such a size is not applied.
    if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

void CThumbnailImageProvider::notifyThumbnailReady(const QString &imageId, const QImage &image)
{
    std::lock_guard<std::mutex> handOff(m_handOffMutex);
    // After a timeout the next request may be waiting when the old answer arrives; the id keeps
    // that image out. A second answer is ignored as well.
    if (!m_waiting || m_ready || imageId != m_imageId)
        return;
    m_image = image;
    m_ready = true;
    m_handOff.notify_one();
}

} // namespace Tavrin::UiTools
