// Plays a recorded clip into the GL video item of a window, pauses once the picture shows, and
// saves a grab of the paused window: the process that a test runs on an X server of its own.
// usage: playerviewchild CLIP OUT.png

#include "glvideowindow.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoplayerbackend.h"

#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>

using Tavrin::Multimedia::CVideoPlayer;
using Velk::Multimedia::VideoPlayerBackend;

int main(int argc, char *argv[])
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Velk::Backend::ElementProfile::setCurrent(Velk::Backend::ElementProfile::software());

    GlVideoWindow window;
    if (const int failed = window.show("black"))
        return failed;
    QQuickView &view = window.view;

    VideoPlayerBackend player;
    player.initialize();
    player.setVideoItemGallery(window.item);
    player.setSourceUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    QObject::connect(&player, &VideoPlayerBackend::errorOccurred, &app, [&app] {
        std::fputs("player error\n", stderr);
        app.exit(5);
    });
    // The scene graph must be up before the sink looks for its GL context.
    QObject::connect(
            &view, &QQuickWindow::sceneGraphInitialized, &player, [&player] { player.start(); },
            Qt::QueuedConnection);
    if (view.isSceneGraphInitialized())
        player.start();

    // Paused once the item shows something other than the window's black (at most 30 s on a
    // loaded machine); the grab is taken half a second after the pause.
    QTimer poll;
    int polls = 0;
    bool pausing = false;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (pausing) {
            if (player.state() != CVideoPlayer::StatePaused && ++polls < 60)
                return;
            poll.stop();
            QTimer::singleShot(500, &app, [&] {
                view.grabWindow().save(QString::fromLocal8Bit(argv[2]));
                std::printf(player.state() == CVideoPlayer::StatePaused ? "paused\n"
                                                                        : "not paused\n");
                player.stop();
                app.quit();
            });
            return;
        }
        const QImage image = view.grabWindow();
        const QRgb probe = image.pixel(image.width() / 14, image.height() / 4);
        if (qGray(probe) < 60 && ++polls < 60)
            return;
        pausing = true;
        polls = 0;
        player.pause();
    });
    poll.start(500);
    return app.exec();
}
