#include "libdevicebackend/multimedia/stillimagecapture.h"

#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/tasks/wait.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <gst/video/video.h>

namespace Velk::Multimedia {

StillImageCapture::StillImageCapture(QString threadName, FrameSource source)
    : m_threadName(std::move(threadName)), m_source(std::move(source))
{ }

StillImageCapture::~StillImageCapture()
{
    waitForEnd();
}

void StillImageCapture::waitForEnd()
{
    QMutexLocker locker(&m_pendingLock);
    while (m_running > 0)
        m_ended.wait(&m_pendingLock);
}

QString StillImageCapture::targetPath(const QString &fileName, const QString &imageCodec)
{
    const QFileInfo info(fileName);
    const QMimeType mime = QMimeDatabase().mimeTypeForName(imageCodec);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.')
           + Tavrin::Shared::CFileSystemHelper::getPreferredSuffixFromMIMEType(mime);
}

bool StillImageCapture::inProgress() const
{
    QMutexLocker locker(&m_pendingLock);
    return !m_pendingFileName.isEmpty();
}

bool StillImageCapture::capture(QObject *owner, const QString &fileName, const QString &imageCodec,
                                Finished finished, bool squarePixels)
{
    const QString path = targetPath(fileName, imageCodec);
    quint64 generation = 0;
    {
        QMutexLocker locker(&m_pendingLock);
        if (!m_pendingFileName.isEmpty())
            return false;
        m_pendingFileName = path;
        m_attemptCounter = 0;
        ++m_running;
        generation = ++m_generation;
    }
    Tavrin::Shared::Wait::startWait(
            m_threadName, m_captureInterval, 0, m_captureAttempts, owner,
            [this, path, imageCodec, squarePixels]() {
                return imageCaptureHandler(path, imageCodec, squarePixels);
            },
            [this, path, finished, generation](bool success) {
                imageCaptureFinishHandler(success, path, finished, generation);
            });
    return true;
}

QSize StillImageCapture::squarePixelSize(int width, int height, int parNumerator,
                                         int parDenominator)
{
    if (width <= 0 || height <= 0 || parNumerator <= 0 || parDenominator <= 0
        || parNumerator == parDenominator)
        return QSize(width, height);
    // Narrow pixels shrink the width, wide ones the height: nothing is made up.
    if (parNumerator < parDenominator)
        return QSize(int((qint64(width) * parNumerator + parDenominator / 2) / parDenominator),
                     height);
    return QSize(width, int((qint64(height) * parDenominator + parNumerator / 2) / parNumerator));
}

bool StillImageCapture::imageCaptureHandler(const QString &fileName, const QString &imageCodec,
                                            bool squarePixels)
{
    ++m_attemptCounter;
    GstSample *frame = m_source ? m_source() : nullptr;
    if (!frame)
        return false;
    GstCaps *caps = gst_caps_from_string(imageCodec.toUtf8().constData());
    if (!caps) {
        gst_sample_unref(frame);
        return false;
    }
    if (squarePixels) {
        // The live frame has a fixed size; the camera's aspect lives in its pixel aspect ratio.
        GstVideoInfo info;
        GstCaps *frameCaps = gst_sample_get_caps(frame);
        if (frameCaps && gst_video_info_from_caps(&info, frameCaps)) {
            const QSize size = squarePixelSize(info.width, info.height, info.par_n, info.par_d);
            if (size.width() > 0 && size.height() > 0) {
                caps = gst_caps_make_writable(caps);
                gst_caps_set_simple(caps, "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT,
                                    size.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                                    nullptr);
            }
        }
    }
    GError *error = nullptr;
    GstSample *converted = gst_video_convert_sample(frame, caps, GST_CLOCK_TIME_NONE, &error);
    gst_caps_unref(caps);
    gst_sample_unref(frame);
    if (!converted) {
        if (error)
            g_error_free(error);
        return false;
    }
    GstBuffer *buffer = gst_sample_get_buffer(converted);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        gst_sample_unref(converted);
        return false;
    }
    // Written to a temporary file and renamed: a reader never sees half a photo.
    const bool written = g_file_set_contents(fileName.toUtf8().constData(),
                                             reinterpret_cast<const gchar *>(map.data),
                                             gssize(map.size), &error);
    if (!written && error)
        g_error_free(error);
    gst_buffer_unmap(buffer, &map);
    gst_sample_unref(converted);
    return written;
}

void StillImageCapture::imageCaptureFinishHandler(bool success, const QString &fileName,
                                                  const Finished &finished, quint64 generation)
{
    // Free before the report: its receiver may ask for the next picture at once.
    {
        QMutexLocker locker(&m_pendingLock);
        m_pendingFileName.clear();
    }
    if (finished)
        finished(success, fileName);
    QMutexLocker locker(&m_pendingLock);
    // A capture the report started counts its own attempts.
    if (m_generation == generation)
        m_attemptCounter = 0;
    --m_running;
    m_ended.wakeAll();
}

} // namespace Velk::Multimedia
