#pragma once

// What the tests of rendered frames share: the shader warnings of Qt 3D's render thread, pixel
// counts in a frame, and a main that runs the test under an X server of its own with Mesa's
// software OpenGL.
#include "testsupport/xvfbdisplay.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace RenderedFrames {

inline QMutex shaderMessagesLock;
inline QStringList shaderMessages;
inline QtMessageHandler previousHandler = nullptr;

// Qt 3D reports a shader that does not compile or link only as a warning, from its render
// thread: collected here and failed on by the test.
inline void collectShaderWarnings(QtMsgType type, const QMessageLogContext &context,
                                  const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg
        && (text.contains(QLatin1String("QOpenGLShader"))
            || text.contains(QLatin1String("shader program"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("Failed to build shader"), Qt::CaseInsensitive))) {
        QMutexLocker locker(&shaderMessagesLock);
        shaderMessages << text;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

// After QTest's own handler, which replaces any installed before the run.
inline void collectShaderWarnings()
{
    previousHandler = qInstallMessageHandler(collectShaderWarnings);
}

inline QString shaderWarnings()
{
    QMutexLocker locker(&shaderMessagesLock);
    return shaderMessages.join(QLatin1Char('\n'));
}

inline int countIn(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

template<typename Test>
int runUnderXvfb(int argc, char *argv[], const char *name)
{
    XvfbDisplay xvfb;
    const QString display = xvfb.start(1024, 768);
    if (display.isEmpty()) {
        fprintf(stderr, "%s: Xvfb did not start\n", name);
        return 1;
    }
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    // Qt Quick's threaded render loop can leave a Scene3D waiting for good: the GUI thread waits
    // in Qt 3D's frame step for a frame that the render thread, itself waiting for the GUI
    // thread's sync, never draws. The basic loop draws in the GUI thread, one step after the
    // other.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace RenderedFrames
