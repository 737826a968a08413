// Shows the live picture in the GL video item of a window and saves two grabs of the window,
// half a second apart: the process that a test runs on an X server of its own. With a fourth
// file, a second window stands for the HDMI screen: its item is given once the first window
// shows the picture, and that window is grabbed once it shows the picture too.
// usage: glviewchild PORT FIRST.png SECOND.png [HDMI.png]

#include "glvideowindow.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTimer>

namespace {

// True once the window shows the pattern: no background at the centre and some white.
bool showsPicture(const QImage &image)
{
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    if (qRed(centre) > 200 && qBlue(centre) > 200 && qGreen(centre) < 60)
        return false;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    const bool withHdmi = argc == 5;
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(QByteArray(argv[1]).toInt());
    Velk::Backend::ElementProfile::setCurrent(profile);

    GlVideoWindow window;
    if (const int failed = window.show("#ff00ff"))
        return failed;
    QQuickView &view = window.view;
    GlVideoWindow hdmiWindow;
    if (withHdmi) {
        if (const int failed = hdmiWindow.show("#ff00ff"))
            return failed;
        hdmiWindow.view.setPosition(0, 380);
    }

    Velk::VideoOverlay::VideoOverlayPainter painter;
    Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
    input.setVideoItem(window.item);
    // The scene graph must be up before the sink looks for its GL context.
    QObject::connect(
            &view, &QQuickWindow::sceneGraphInitialized, &input, [&input] { input.start(); },
            Qt::QueuedConnection);
    if (view.isSceneGraphInitialized())
        input.start();

    // The first grab once the item shows a picture (at most 30 s on a loaded machine), the
    // second half a second later.
    QTimer poll;
    QTimer hdmiPoll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        const QImage image = view.grabWindow();
        // A decoder's first frame can be plain black: wait for the ball too.
        if (!showsPicture(image) && ++polls < 60)
            return;
        poll.stop();
        image.save(QString::fromLocal8Bit(argv[2]));
        QTimer::singleShot(500, &app, [&] {
            view.grabWindow().save(QString::fromLocal8Bit(argv[3]));
            if (!withHdmi) {
                input.stop();
                app.quit();
                return;
            }
            // The HDMI screen comes while the pipeline runs.
            input.setVideoItemHdmi(hdmiWindow.item);
            polls = 0;
            hdmiPoll.start(500);
        });
    });
    QObject::connect(&hdmiPoll, &QTimer::timeout, &app, [&] {
        const QImage image = hdmiWindow.view.grabWindow();
        if (!showsPicture(image) && ++polls < 60)
            return;
        hdmiPoll.stop();
        image.save(QString::fromLocal8Bit(argv[4]));
        input.stop();
        app.quit();
    });
    poll.start(500);
    return app.exec();
}
