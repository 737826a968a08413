#pragma once

// The X server's screen as another program's user meets it: taps of the pointer (the XTEST
// extension) and pictures of the whole screen. For walks over a program in a process of its own,
// where QTest's events cannot reach.

#include <QImage>
#include <QString>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

class XScreen
{
public:
    ~XScreen() { close(); }

    bool open(const QString &display)
    {
        close();
        m_display = XOpenDisplay(display.toLocal8Bit().constData());
        if (!m_display)
            return false;
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            close();
            return false;
        }
        return true;
    }

    void close()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
    }

    // A finger's tap: down and up a moment apart, where a touch screen's driver puts them.
    bool tap(int x, int y) const
    {
        if (!m_display)
            return false;
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
        QThread::msleep(60);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XSync(m_display, False);
        QThread::msleep(80);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
        return true;
    }

    QImage grab() const
    {
        if (!m_display)
            return QImage();
        const Window root = DefaultRootWindow(m_display);
        XWindowAttributes attributes = {};
        if (!XGetWindowAttributes(m_display, root, &attributes))
            return QImage();
        XImage *picture = XGetImage(m_display, root, 0, 0, unsigned(attributes.width),
                                    unsigned(attributes.height), AllPlanes, ZPixmap);
        if (!picture)
            return QImage();
        QImage image;
        // Xvfb's 24-bit screens come as 32-bit pixels, blue in the lowest byte.
        if (picture->bits_per_pixel == 32) {
            image = QImage(reinterpret_cast<const uchar *>(picture->data), picture->width,
                           picture->height, picture->bytes_per_line, QImage::Format_RGB32)
                            .copy();
        }
        XDestroyImage(picture);
        return image;
    }

private:
    Display *m_display = nullptr;
};

// Xlib's macros would rename words of the code that includes this.
#undef Bool
#undef Status
#undef None
#undef True
#undef False
#undef Success
#undef CursorShape
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef FontChange
#undef Expose
#undef Unsorted
#undef Always
