/*
 * Shows a camera stream in a window of a child process on a virtual X display and judges the
 * pictures the child saves. Each test starts the display, then the sender, then the child with the
 * port and the paths to write, and reads the files afterwards. Without a display the tests are
 * skipped, and the child's output serves as the failure message.
 */
#include "camerasender.h"
#include "testsupport/xvfbdisplay.h"
#include "windowchild.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds pixel counts while the picture is scanned and fractions from 0 to 1 afterwards. Pixels of
// other colours count in the total only, so the three need not add up to 1.
struct Census
{
    double dark = 0;
    double bright = 0;
    double magenta = 0;
};

// Shares of the item's pixels: the ball pattern is a white ball on black; the window's own
// background (magenta) shows only where the item draws nothing.
Census census(const QImage &image)
{
    Census result;
    // Brings whatever pixel format the PNG was loaded with to one layout before the colours are
    // read.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int total = 0;
    // Every second pixel of every second row is enough for shares: 640x360 gives 320 * 180 =
    // 57,600 samples.
    for (int y = 0; y < rgb.height(); y += 2) {
        for (int x = 0; x < rgb.width(); x += 2) {
            const QRgb pixel = rgb.pixel(x, y);
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            ++total;
            if (r < 40 && g < 40 && b < 40)
                ++result.dark;
            else if (r > 200 && g > 200 && b > 200)
                ++result.bright;
            else if (r > 200 && b > 200 && g < 60)
                ++result.magenta;
        }
    }
    // An empty image would divide 0 by 0 here, so the callers check for a null image first.
    result.dark /= total;
    result.bright /= total;
    result.magenta /= total;
    return result;
}

} // namespace

class TestGlView : public QObject
{
    Q_OBJECT

private slots:
    void livePictureShowsInTheGlItem()
    {
        XvfbDisplay xvfb;
        const QString display = xvfb.start(800, 600);
        if (display.isEmpty())
            QSKIP("Xvfb did not start");
        const int port = CameraSender::freePort();
        CameraOptions options;
        options.width = 640;
        options.height = 360;
        CameraSender camera(port, options);
        QVERIFY(camera.running());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("first.png"));
        const QString second = dir.filePath(QStringLiteral("second.png"));
        // The result and the files are read right after construction, so the constructor has to
        // have run the child to its end.
        const WindowChild child(QStringLiteral(GLVIEW_CHILD),
                                {QString::number(port), first, second}, display, 60000);
        const QByteArray &output = child.output;
        QVERIFY2(child.succeeded, output.constData());

        const QImage a(first), b(second);
        QVERIFY2(!a.isNull() && !b.isNull(), output.constData());
        QCOMPARE(a.size(), QSize(640, 360));
        const Census ca = census(a);
        const Census cb = census(b);
        // The picture covers the item: mostly black with the white ball and the time text.
        QVERIFY2(ca.magenta < 0.01, qPrintable(QString::number(ca.magenta)));
        QVERIFY2(ca.dark > 0.5, qPrintable(QString::number(ca.dark)));
        // The ball is small: 0.3 % of the 57,600 samples is about 173 pixels.
        QVERIFY2(ca.bright > 0.003, qPrintable(QString::number(ca.bright)));
        // The second picture must meet the same limits, so one good frame at the start is not
        // enough.
        QVERIFY(cb.magenta < 0.01 && cb.dark > 0.5 && cb.bright > 0.003);
    }

    // A second screen given while the picture runs shows it too, through the sink swapped in.
    void hdmiItemGivenWhileRunningShowsThePicture()
    {
        XvfbDisplay xvfb;
        const QString display = xvfb.start(800, 800);
        if (display.isEmpty())
            QSKIP("Xvfb did not start");
        const int port = CameraSender::freePort();
        CameraOptions options;
        options.width = 640;
        options.height = 360;
        CameraSender camera(port, options);
        QVERIFY(camera.running());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("first.png"));
        const QString second = dir.filePath(QStringLiteral("second.png"));
        const QString hdmi = dir.filePath(QStringLiteral("hdmi.png"));
        // The fourth argument is what this run adds: the path for the second item's picture.
        const WindowChild child(QStringLiteral(GLVIEW_CHILD),
                                {QString::number(port), first, second, hdmi}, display, 90000);
        QVERIFY2(child.succeeded, child.output.constData());

        // Just the second item's picture is examined; the other two have their own test above.
        const QImage h(hdmi);
        QVERIFY2(!h.isNull(), child.output.constData());
        QCOMPARE(h.size(), QSize(640, 360));
        const Census ch = census(h);
        QVERIFY2(ch.magenta < 0.01, qPrintable(QString::number(ch.magenta)));
        QVERIFY2(ch.dark > 0.5, qPrintable(QString::number(ch.dark)));
        QVERIFY2(ch.bright > 0.003, qPrintable(QString::number(ch.bright)));
    }
};

QTEST_GUILESS_MAIN(TestGlView)
#include "tst_glview.moc"
