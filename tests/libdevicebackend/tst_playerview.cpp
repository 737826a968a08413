/*
 * Checks the picture that a paused clip gives on the screen. For each muxer the test makes a
 * colour bar clip, has a child program show it on a virtual X display and save a grab, then
 * compares the grab's pixels with the expected bars.
 */
#include "testclips.h"
#include "testsupport/xvfbdisplay.h"
#include "windowchild.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestPlayerView : public QObject
{
    Q_OBJECT

private slots:
    void pausedClipShowsInTheGlItem_data()
    {
        QTest::addColumn<QString>("muxer");
        QTest::newRow("mp4 with audio") << QStringLiteral("mp4mux");
        QTest::newRow("avi with audio") << QStringLiteral("avimux");
    }
    void pausedClipShowsInTheGlItem()
    {
        QFETCH(QString, muxer);
        XvfbDisplay xvfb;
        const QString display = xvfb.start(800, 600);
        if (display.isEmpty())
            QSKIP("Xvfb did not start");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The first three letters of the muxer's name serve as the suffix: mp4mux gives mp4,
        // avimux gives avi.
        const QString clip = dir.filePath(QStringLiteral("bars clip.") + muxer.left(3));
        QVERIFY(makeClip(clip, 640, 360, 4, 25, QStringLiteral("smpte"), true, muxer));
        const QString grab = dir.filePath(QStringLiteral("grab.png"));

        const WindowChild child(QStringLiteral(PLAYERVIEW_CHILD), {clip, grab}, display, 90000);
        const QByteArray &output = child.output;
        QVERIFY2(child.succeeded, output.constData());
        // Grabbed while paused.
        QVERIFY2(output.contains("paused") && !output.contains("not paused"), output.constData());

        const QImage image = QImage(grab).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), output.constData());
        QCOMPARE(image.size(), QSize(640, 360));
        // The upper part of videotestsrc's bars: white, yellow, cyan, green, magenta, red,
        // blue.
        const QRgb bars[] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
                             qRgb(0, 255, 0),     qRgb(255, 0, 255), qRgb(255, 0, 0),
                             qRgb(0, 0, 255)};
        for (int i = 0; i < 7; ++i) {
            // Samples the middle of each bar: 640 pixels hold 14 half bars, so bar 0 is read at x
            // = 45 and bar 6 at x = 594, in the row at 90.
            const QRgb seen = image.pixel((2 * i + 1) * image.width() / 14, image.height() / 4);
            const QRgb want = bars[i];
            const bool close = qAbs(qRed(seen) - qRed(want)) < 50
                               && qAbs(qGreen(seen) - qGreen(want)) < 50
                               && qAbs(qBlue(seen) - qBlue(want)) < 50;
            QVERIFY2(close, qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(seen, 8, 16)));
        }
    }
};

// No GUI application here: this process needs no display of its own, the child gets the virtual
// one.
QTEST_GUILESS_MAIN(TestPlayerView)
#include "tst_playerview.moc"
