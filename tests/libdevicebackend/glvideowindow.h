#pragma once

// The window of the children that the Xvfb tests run: a GstGLVideoItem filling a 640x360 window
// over a plain colour that shows only where the item draws nothing.

#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>

#include <gst/gst.h>

struct GlVideoWindow
{
    QQuickView view;
    QTemporaryDir dir;
    QQuickItem *item = nullptr;

    // 0 when the window shows, else the child's exit code.
    int show(const QByteArray &colour)
    {
        // Loading the sink registers its QML item.
        GstElement *loader = gst_element_factory_make("qmlglsink", nullptr);
        if (!loader) {
            std::fputs("no qmlglsink\n", stderr);
            return 3;
        }
        gst_object_unref(loader);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        QFile qml(dir.filePath(QStringLiteral("view.qml")));
        if (!qml.open(QIODevice::WriteOnly))
            return 4;
        qml.write("import QtQuick 2.0\n"
                  "import org.freedesktop.gstreamer.GLVideoItem 1.0\n"
                  "Rectangle { width: 640; height: 360; color: \""
                  + colour
                  + "\"\n"
                    "  GstGLVideoItem { objectName: \"video\"; anchors.fill: parent }\n"
                    "}\n");
        qml.close();
        view.setSource(QUrl::fromLocalFile(qml.fileName()));
        if (view.status() != QQuickView::Ready || !view.rootObject()) {
            std::fputs("the window's QML did not load\n", stderr);
            return 4;
        }
        item = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("video"));
        view.resize(640, 360);
        view.show();
        return 0;
    }
};
