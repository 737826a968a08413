#pragma once

#include "libdevicebackend/multimedia/isampleprocessor.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QThread>

#include <atomic>

#include <gst/video/video.h>

// The colour of a pixel of a BGRx sample; invalid without one, or outside it.
inline QColor bgrxPixel(GstSample *sample, const QPoint &point)
{
    GstVideoInfo info;
    if (!sample || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample))
        || GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRx
        || !QRect(0, 0, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)).contains(point))
        return QColor();
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return QColor();
    const auto *line = static_cast<const guint8 *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0))
                       + point.y() * GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    const guint8 *bgrx = line + point.x() * 4;
    const QColor colour(bgrx[2], bgrx[1], bgrx[0]);
    gst_video_frame_unmap(&frame);
    return colour;
}

// A sample processor that counts frames and keeps the last one.
class FrameCollector : public Velk::Multimedia::ISampleProcessor
{
public:
    ~FrameCollector() override
    {
        if (m_last)
            gst_sample_unref(m_last);
    }

    void processSample(GstSample *sample) override
    {
        QMutexLocker locker(&m_lock);
        if (m_last)
            gst_sample_unref(m_last);
        m_last = sample;
        ++m_count;
        if (m_delay > 0)
            QThread::msleep(ulong(m_delay));
    }

    int count() const
    {
        QMutexLocker locker(&m_lock);
        return m_count;
    }

    void setDelay(int milliseconds) { m_delay = milliseconds; }

    // Format and size of the last frame, "BGRx 1920x1080".
    QString lastFormat() const
    {
        return describeLast([](const GstVideoInfo &info) {
            return QStringLiteral("%1 %2x%3")
                    .arg(QString::fromLatin1(
                            gst_video_format_to_string(GST_VIDEO_INFO_FORMAT(&info))))
                    .arg(GST_VIDEO_INFO_WIDTH(&info))
                    .arg(GST_VIDEO_INFO_HEIGHT(&info));
        });
    }

    // The frame rate of the last frame's caps, "25/1"; empty without one.
    QString lastFramerate() const
    {
        return describeLast([](const GstVideoInfo &info) {
            return QStringLiteral("%1/%2")
                    .arg(GST_VIDEO_INFO_FPS_N(&info))
                    .arg(GST_VIDEO_INFO_FPS_D(&info));
        });
    }

    // The colour of a pixel of the last BGRx frame; invalid without one.
    QColor pixel(const QPoint &point) const
    {
        QMutexLocker locker(&m_lock);
        return bgrxPixel(m_last, point);
    }

    // True when every 16th pixel of the last frame is black.
    bool lastIsBlack() const
    {
        QMutexLocker locker(&m_lock);
        GstMapInfo map;
        if (!m_last || !gst_buffer_map(gst_sample_get_buffer(m_last), &map, GST_MAP_READ))
            return false;
        bool black = true;
        for (gsize i = 0; i + 3 < map.size && black; i += 64)
            black = map.data[i] == 0 && map.data[i + 1] == 0 && map.data[i + 2] == 0;
        gst_buffer_unmap(gst_sample_get_buffer(m_last), &map);
        return black;
    }

private:
    template<typename Describe>
    QString describeLast(Describe describe) const
    {
        QMutexLocker locker(&m_lock);
        GstVideoInfo info;
        if (!m_last || !gst_video_info_from_caps(&info, gst_sample_get_caps(m_last)))
            return QString();
        return describe(info);
    }

    mutable QMutex m_lock;
    GstSample *m_last = nullptr;
    int m_count = 0;
    std::atomic_int m_delay{0};
};
