#include "libuitools/filedialogpreviewimageprovider.h"

#include "libuitools/filedialogpreviewmanager.h"

namespace Tavrin::UiTools {

FileDialogPreviewImageProvider::FileDialogPreviewImageProvider(FileDialogPreviewManager &manager)
    : QQuickImageProvider(QQmlImageProviderBase::Image,
                          QQmlImageProviderBase::ForceAsynchronousImageLoading),
      m_manager(manager)
{ }

FileDialogPreviewImageProvider::~FileDialogPreviewImageProvider() = default;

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
    {
        std::unique_lock<std::mutex> state(m_stateMutex);
        m_condition.wait(state, [this] { return m_ready; });
        image = m_image;
        m_image = QImage();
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
