/*
 * Builds a gst-launch-1.0 command line from the wanted size, length and rate and runs it to its
 * end, with a video branch and an optional audio branch that meet in the muxer named "mux".
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A clip made by gst-launch-1.0: H.264 video (and an AAC or MP3 track when asked) in MP4 or
// AVI. False when the encoder failed.
inline bool makeClip(const QString &path, int width, int height, int seconds, int fps,
                     const QString &pattern = QStringLiteral("smpte"), bool audio = false,
                     const QString &muxer = QStringLiteral("mp4mux"))
{
    QStringList args{QStringLiteral("-q")};
    // The text is split at blanks into one argument per token, so pattern and muxer must not
    // contain any. 3 s at 25 fps gives num-buffers=75, and key-int-max=25 asks for a key frame at
    // least once a second.
    args += QStringLiteral("videotestsrc num-buffers=%1 pattern=%2 ! "
                           "video/x-raw,width=%3,height=%4,framerate=%5/1 ! "
                           "x264enc speed-preset=ultrafast key-int-max=%5 ! h264parse ! "
                           "%6 name=mux ! filesink")
                    .arg(seconds * fps)
                    .arg(pattern)
                    .arg(width)
                    .arg(height)
                    .arg(fps)
                    .arg(muxer)
                    .split(QLatin1Char(' '));
    // One argument: gst-launch-1.0 keeps the blanks of a single argument.
    args += QStringLiteral("location=") + path;
    if (audio) {
        const QString encoder = muxer == QLatin1String("avimux")
                                        ? QStringLiteral("lamemp3enc ! mpegaudioparse")
                                        : QStringLiteral("avenc_aac ! aacparse");
        // 1000 samples at 48000 Hz make 48 buffers a second, so 2 s need 96 buffers and the sound
        // is as long as the picture.
        args += QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1000 ! "
                               "audio/x-raw,rate=48000,channels=2 ! audioconvert ! %2 ! mux.")
                        .arg(seconds * 48)
                        .arg(encoder)
                        .split(QLatin1Char(' '));
    }
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launch.setStandardOutputFile(QProcess::nullDevice());
    launch.start(QStringLiteral("gst-launch-1.0"), args);
    // The wait also fails when the program cannot be started or needs more than two minutes.
    return launch.waitForFinished(120000) && launch.exitCode() == 0;
}
