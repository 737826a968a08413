#pragma once

#include "libuitools/libuitools_export.h"

#include <QQuickImageProvider>

#include <condition_variable>
#include <mutex>

namespace Tavrin::UiTools {

class CAbstractThumbnailManager;

// QML image provider that hands each request to a thumbnail manager on the GUI thread and waits
// for its answer, at most the answer time-out: then the request gets a black image, and the late
// answer is dropped (an answer counts only for the image id being waited for).
class LIBUITOOLS_EXPORT CThumbnailImageProvider : public QQuickImageProvider
{
public:
    explicit CThumbnailImageProvider(CAbstractThumbnailManager &manager);
    ~CThumbnailImageProvider() override;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Manager's thread.
    void notifyThumbnailReady(const QString &imageId, const QImage &image);

    void setAnswerTimeout(int milliseconds) { m_answerTimeoutMs = milliseconds; }

private:
    CAbstractThumbnailManager &m_manager;
    QImage m_image;
    bool m_ready = false;
    bool m_waiting = false;
    QString m_imageId;
    int m_answerTimeoutMs = 5000;
    std::mutex m_requestMutex;
    std::mutex m_handOffMutex;
    std::condition_variable m_handOff;
};

} // namespace Tavrin::UiTools
