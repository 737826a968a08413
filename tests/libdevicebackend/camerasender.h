#pragma once

#include "testsupport/childprocess.h"

#include <QProcess>
#include <QStringList>
#include <QUdpSocket>

#include <csignal>

struct CameraOptions
{
    int width = 320;
    int height = 240;
    int framerate = 30;
    int payloadType = 96;
    QString host = QStringLiteral("127.0.0.1");
    QString pattern = QStringLiteral("ball");
    int keyIntMax = 30;
    double dropProbability = 0;
    int bitrate = 0; // kbit/s, 0 for the encoder's default
    QString profile; // e.g. "high"; empty for the encoder's choice
    // The element that prints the running time into the picture, with its properties.
    QString timeStamp = QStringLiteral("timeoverlay");
};

using CameraProcess = ChildProcess;

// The camera: a gst-launch-1.0 child that sends RTP/H.264 to a loopback port. Stopping the
// child with SIGSTOP pauses the stream without closing anything.
class CameraSender
{
public:
    // A UDP port nobody listens on at the moment.
    static int freePort()
    {
        QUdpSocket socket;
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        return socket.localPort();
    }

    explicit CameraSender(int port, const CameraOptions &options = CameraOptions())
    {
        QString chain =
                QStringLiteral("videotestsrc is-live=true pattern=%5 ! "
                               "video/x-raw,format=I420,width=%1,height=%2,framerate=%4/1 ! %6 ! "
                               "x264enc tune=zerolatency speed-preset=ultrafast key-int-max=%3")
                        .arg(options.width)
                        .arg(options.height)
                        .arg(options.keyIntMax)
                        .arg(options.framerate)
                        .arg(options.pattern)
                        .arg(options.timeStamp);
        if (options.bitrate > 0)
            chain += QStringLiteral(" bitrate=%1").arg(options.bitrate);
        if (!options.profile.isEmpty())
            chain += QStringLiteral(" ! video/x-h264,profile=") + options.profile;
        chain += QStringLiteral(" ! rtph264pay pt=%1 config-interval=1").arg(options.payloadType);
        if (options.dropProbability > 0)
            chain += QStringLiteral(" ! identity drop-probability=%1").arg(options.dropProbability);
        chain += QStringLiteral(" ! udpsink host=%1 port=%2").arg(options.host).arg(port);
        launch(m_process, chain);
    }

    // Runs a gst-launch-1.0 chain (elements split at blanks) in the given process.
    static void launch(CameraProcess &process, const QString &chain)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("gst-launch-1.0"),
                      QStringList{QStringLiteral("-q")} + chain.split(QLatin1Char(' ')));
        process.waitForStarted();
    }

    ~CameraSender()
    {
        resume();
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    void pause() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

private:
    // Never to pid 0: that would be the test's own process group.
    void signal(int number)
    {
        const pid_t pid = pid_t(m_process.processId());
        if (pid > 0)
            ::kill(pid, number);
    }

    CameraProcess m_process;
};
