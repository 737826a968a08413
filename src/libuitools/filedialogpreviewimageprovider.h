#pragma once

#include "libuitools/libuitools_export.h"

#include <QQuickImageProvider>

#include <condition_variable>
#include <mutex>

namespace Tavrin::UiTools {

class FileDialogPreviewManager;

// QML image provider of the file dialog's previews: hands each request to the manager and waits
// for its answer, which already fits the target size, at most the answer time-out: then the
// request gets a transparent image and the provider leaves the load's waiting list.
class LIBUITOOLS_EXPORT FileDialogPreviewImageProvider : public QQuickImageProvider
{
public:
    explicit FileDialogPreviewImageProvider(FileDialogPreviewManager &manager);
    ~FileDialogPreviewImageProvider() override;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    void notifyImageReady(const QImage &image);
    void setAnswerTimeout(int milliseconds) { m_answerTimeoutMs = milliseconds; }

private:
    FileDialogPreviewManager &m_manager;
    QImage m_image;
    bool m_ready = false;
    int m_answerTimeoutMs = 10000;
    std::mutex m_requestMutex;
    std::mutex m_stateMutex;
    std::condition_variable m_condition;
};

} // namespace Tavrin::UiTools
