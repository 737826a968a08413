#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <gst/gst.h>

#include <utility>

// The camera head on the loopback port, a software pipeline of the test's own so that its
// picture can change while it streams: the moving test picture, or, while its lasers shine on the
// wall, the dark pipe with their two spots, one above the other at the picture's centre.
class HeadCamera
{
public:
    // The spots in the 640x480 stream: 8x8, at column 316, rows 158 and 314.
    static constexpr int SpotColumn = 316;
    static constexpr int UpperSpotRow = 158;
    static constexpr int LowerSpotRow = 314;
    static constexpr int SpotSize = 8;
    static constexpr int StreamHeight = 480;

    ~HeadCamera() { stop(); }

    bool start(int port)
    {
        gst_init(nullptr, nullptr);
        const QString raw = QStringLiteral("video/x-raw,format=I420,width=%1,height=%2,"
                                           "framerate=10/1");
        const QString spot = raw.arg(SpotSize).arg(SpotSize);
        const QString chain =
                QStringLiteral("compositor name=mix background=black sink_0::alpha=1 "
                               "sink_1::alpha=0 sink_1::xpos=%1 sink_1::ypos=%2 sink_2::alpha=0 "
                               "sink_2::xpos=%1 sink_2::ypos=%3 ! %4 ! x264enc tune=zerolatency "
                               "speed-preset=ultrafast key-int-max=10 ! rtph264pay "
                               "config-interval=1 pt=96 ! udpsink host=127.0.0.1 port=%5 "
                               "videotestsrc is-live=true pattern=ball ! %4 ! mix.sink_0 "
                               "videotestsrc is-live=true pattern=white ! %6 ! mix.sink_1 "
                               "videotestsrc is-live=true pattern=white ! %6 ! mix.sink_2")
                        .arg(SpotColumn)
                        .arg(UpperSpotRow)
                        .arg(LowerSpotRow)
                        .arg(raw.arg(640).arg(StreamHeight))
                        .arg(port)
                        .arg(spot);
        GError *error = nullptr;
        m_pipeline = gst_parse_launch(chain.toUtf8().constData(), &error);
        if (error) {
            qWarning("the camera's pipeline: %s", error->message);
            g_error_free(error);
        }
        if (!m_pipeline)
            return false;
        m_mix = gst_bin_get_by_name(GST_BIN(m_pipeline), "mix");
        return m_mix
               && gst_element_set_state(m_pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    }
    void stop()
    {
        if (m_mix)
            gst_object_unref(m_mix);
        m_mix = nullptr;
        if (!m_pipeline)
            return;
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }
    // The spots on a dark wall, or the moving picture again.
    void showLaserSpots(bool on)
    {
        const std::pair<const char *, double> alphas[] = {
                {"sink_0", on ? 0.0 : 1.0}, {"sink_1", on ? 1.0 : 0.0}, {"sink_2", on ? 1.0 : 0.0}};
        for (const auto &[name, alpha] : alphas) {
            GstPad *pad = gst_element_get_static_pad(m_mix, name);
            if (!pad)
                continue;
            g_object_set(pad, "alpha", alpha, nullptr);
            gst_object_unref(pad);
        }
    }

private:
    GstElement *m_pipeline = nullptr;
    GstElement *m_mix = nullptr;
};

// How many pixels of the area differ between the two pictures.
inline int changedPixels(const QImage &before, const QImage &after, const QRect &area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
                > 30)
                ++changed;
        }
    }
    return changed;
}
