// Shows the live picture in the GL video item of a window and saves two grabs of the window,
// half a second apart: the process that a test runs on an X server of its own.
// usage: glviewchild PORT FIRST.png SECOND.png

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <gst/gst.h>

int main(int argc, char *argv[])
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    // Loading the sink registers its QML item.
    GstElement *loader = gst_element_factory_make("qmlglsink", nullptr);
    if (!loader) {
        std::fputs("no qmlglsink\n", stderr);
        return 3;
    }
    gst_object_unref(loader);

    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(QByteArray(argv[1]).toInt());
    Velk::Backend::ElementProfile::setCurrent(profile);

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QTemporaryDir dir;
    QFile qml(dir.filePath(QStringLiteral("view.qml")));
    if (!qml.open(QIODevice::WriteOnly))
        return 4;
    qml.write("import QtQuick 2.0\n"
              "import org.freedesktop.gstreamer.GLVideoItem 1.0\n"
              "Rectangle { width: 640; height: 360; color: \"#ff00ff\"\n"
              "  GstGLVideoItem { objectName: \"video\"; anchors.fill: parent }\n"
              "}\n");
    qml.close();
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    if (view.status() != QQuickView::Ready || !view.rootObject()) {
        std::fputs("the window's QML did not load\n", stderr);
        return 4;
    }
    view.resize(640, 360);
    view.show();

    Velk::VideoOverlay::VideoOverlayPainter painter;
    Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
    auto *item = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("video"));
    input.setVideoItem(item);
    // The scene graph must be up before the sink looks for its GL context.
    QObject::connect(
            &view, &QQuickWindow::sceneGraphInitialized, &input, [&input] { input.start(); },
            Qt::QueuedConnection);
    if (view.isSceneGraphInitialized())
        input.start();

    // The first grab once the item shows a picture (at most 30 s on a loaded machine), the
    // second half a second later.
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        const QImage image = view.grabWindow();
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        const bool background = qRed(centre) > 200 && qBlue(centre) > 200 && qGreen(centre) < 60;
        if (background && ++polls < 60)
            return;
        poll.stop();
        image.save(QString::fromLocal8Bit(argv[2]));
        QTimer::singleShot(500, &app, [&] {
            view.grabWindow().save(QString::fromLocal8Bit(argv[3]));
            input.stop();
            app.quit();
        });
    });
    poll.start(500);
    return app.exec();
}
