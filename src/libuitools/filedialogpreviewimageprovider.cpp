#include "libuitools/filedialogpreviewimageprovider.h"

#include "libuitools/filedialogpreviewmanager.h"

#include <chrono>

namespace Tavrin::UiTools {

FileDialogPreviewImageProvider::FileDialogPreviewImageProvider(FileDialogPreviewManager &manager)
    : QQuickImageProvider(QQmlImageProviderBase::Image,
                          QQmlImageProviderBase::ForceAsynchronousImageLoading),
      m_manager(manager)
{ }

FileDialogPreviewImageProvider::~FileDialogPreviewImageProvider()
{
    m_manager.forgetProvider(*this);
}

QImage FileDialogPreviewImageProvider::requestImage(const QString &id, QSize *size,
                                                    const QSize &requestedSize)
{
    std::lock_guard<std::mutex> request(m_requestMutex);
    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        m_image = QImage();
        m_ready = false;
    }
    // Every request is answered exactly once, at once or when its load ends.
    m_manager.requestImage(*this, id, requestedSize);
    QImage image;
    bool answered = false;
    {
        std::unique_lock<std::mutex> state(m_stateMutex);
        // Bounded: loads answer through the GUI thread, which may itself be waiting for this
        // thread (the engine going at the end of the program), and while this thread waits no
        // image of the user interface loads.
        answered = m_condition.wait_for(state, std::chrono::milliseconds(m_answerTimeoutMs),
                                        [this] { return m_ready; });
        image = m_image;
        m_image = QImage();
    }
    if (!answered) {
        // After this no answer of the abandoned load reaches the provider (manager lock), so it
        // cannot be taken for the next request.
        m_manager.forgetProvider(*this);
        image = FileDialogPreviewManager::fallbackImage(
                requestedSize.width() >= 0 && requestedSize.height() >= 0 ? requestedSize
                                                                          : QSize(320, 180));
    }
    if (size)
        *size = image.size();
    return image;
}

void FileDialogPreviewImageProvider::notifyImageReady(const QImage &image)
{
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_image = image;
    m_ready = true;
    m_condition.notify_one();
}

} // namespace Tavrin::UiTools
