#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Short test videos, made with gst-launch-1.0 into a folder of the test's own.
class SnapshotClips
{
public:
    explicit SnapshotClips(const QString &folder) : m_folder(folder) { }

    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }

    // Returns an empty text on success, else what went wrong.
    QString makeAll() const
    {
        const QString raw = "video/x-raw,format=I420,width=320,height=240,framerate=25/1";
        const QString source = "videotestsrc num-buffers=10 ! " + raw;
        const QString h264 = " ! x264enc speed-preset=ultrafast ! h264parse";
        const QList<QPair<QString, QString>> clips = {
                {"h264.mp4", source + h264 + " ! mp4mux"},
                {"h264.mkv", source + h264 + " ! matroskamux"},
                {"h264.avi", source + h264 + " ! video/x-h264,stream-format=byte-stream ! avimux"},
                {"mpeg2.mkv", source + " ! mpeg2enc ! mpegvideoparse ! matroskamux"},
                {"vp8.webm", source + " ! vp8enc ! webmmux"},
                {"h264.ts", source + h264 + " ! mpegtsmux"},
                {"mjpeg.avi", source + " ! jpegenc ! avimux"},
        };
        for (const auto &clip : clips) {
            const QString error = launch(clip.second + " ! filesink location=" + path(clip.first));
            if (!error.isEmpty())
                return clip.first + ": " + error;
        }
        // Two seconds of luma 0, then bright bars.
        QFile zeros(path("zeros.yuv"));
        if (!zeros.open(QIODevice::WriteOnly))
            return "zeros.yuv";
        zeros.write(QByteArray(320 * 240 * 3 / 2 * 50, '\0'));
        zeros.close();
        const QString error =
                launch("concat name=c" + h264 + " ! mp4mux ! filesink location=" + path("dark.mp4")
                       + " filesrc location=" + path("zeros.yuv")
                       + " ! rawvideoparse format=i420 width=320 height=240 framerate=25/1 ! c. "
                       + source + " ! c.");
        if (!error.isEmpty())
            return "dark.mp4: " + error;
        QFile text(path("notes.txt"));
        if (!text.open(QIODevice::WriteOnly))
            return "notes.txt";
        text.write("not a video at all\n");
        return QString();
    }

    static QString launch(const QString &line)
    {
        QProcess process;
        process.start("gst-launch-1.0", QStringList{"-q"} + line.split(' ', Qt::SkipEmptyParts));
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return QString::fromUtf8(process.readAllStandardError()
                                     + process.readAllStandardOutput());
        return QString();
    }

private:
    QString m_folder;
};
