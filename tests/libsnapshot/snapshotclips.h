/*
 * Builds the sample videos and one non-video that the snapshot tests read, by running
 * gst-launch-1.0 and ffmpeg as child processes. makeAll goes through the samples in order and
 * stops at the first failure, whose text travels back from run, for most samples through launch;
 * an empty text means success throughout. It must have succeeded before a test uses a file from
 * path, which only joins names and checks nothing.
 */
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
        // One I420 frame takes 320 * 240 * 3 / 2 = 115200 bytes, a full plane and two quarter
        // planes; 50 frames at 25 per second make the two seconds.
        zeros.write(QByteArray(320 * 240 * 3 / 2 * 50, '\0'));
        zeros.close();
        // concat plays its inputs one after another in the order they are linked to c: first the
        // 50 zero frames, then the 10 of the test source.
        const QString error =
                launch("concat name=c" + h264 + " ! mp4mux ! filesink location=" + path("dark.mp4")
                       + " filesrc location=" + path("zeros.yuv")
                       + " ! rawvideoparse format=i420 width=320 height=240 framerate=25/1 ! c. "
                       + source + " ! c.");
        if (!error.isEmpty())
            return "dark.mp4: " + error;
        // Two seconds of black as cameras and encoders give it, in video range, then bars;
        // and a clip that stays black.
        const QString black =
                "videotestsrc pattern=black num-buffers=50 ! " + raw + " ! c. " + source + " ! c.";
        const QString videoBlack = launch("concat name=c" + h264 + " ! mp4mux ! filesink location="
                                          + path("videoblack.mp4") + " " + black);
        if (!videoBlack.isEmpty())
            return "videoblack.mp4: " + videoBlack;
        const QString allBlack = launch("videotestsrc pattern=black num-buffers=25 ! " + raw + h264
                                        + " ! mp4mux ! filesink location=" + path("allblack.mp4"));
        if (!allBlack.isEmpty())
            return "allblack.mp4: " + allBlack;
        // Its video starts 1 s into the timeline: the file leads with an empty stretch.
        const QString late = run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                            "testsrc=size=320x240:rate=25:duration=1", "-c:v",
                                            "libx264", "-preset", "ultrafast", "-pix_fmt",
                                            "yuv420p", "-output_ts_offset", "1", path("late.mp4")});
        if (!late.isEmpty())
            return "late.mp4: " + late;
        QFile text(path("notes.txt"));
        if (!text.open(QIODevice::WriteOnly))
            return "notes.txt";
        text.write("not a video at all\n");
        return QString();
    }

    static QString launch(const QString &line)
    {
        // The line is split at spaces with no quoting, so no single argument, the folder's path
        // included, may contain one.
        return run("gst-launch-1.0", QStringList{"-q"} + line.split(' ', Qt::SkipEmptyParts));
    }

    // Runs a tool; an empty text when it succeeded, else what it said.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // waitForFinished is also false when the program could not start, so a missing tool is
        // reported here too; the exit status and code count only once the process has ended.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return program + ": " + process.errorString() + " "
                   + QString::fromUtf8(process.readAllStandardError()
                                       + process.readAllStandardOutput());
        return QString();
    }

private:
    QString m_folder;
};
