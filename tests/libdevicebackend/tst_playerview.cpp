#include "testclips.h"
#include "testsupport/xvfbdisplay.h"

#include <QImage>
#include <QProcess>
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
        const QString clip = dir.filePath(QStringLiteral("bars clip.") + muxer.left(3));
        QVERIFY(makeClip(clip, 640, 360, 4, 25, QStringLiteral("smpte"), true, muxer));
        const QString grab = dir.filePath(QStringLiteral("grab.png"));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(PLAYERVIEW_CHILD), {clip, grab});
        QVERIFY(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(90000);
        const QByteArray output = child.readAll();
        QVERIFY2(finished, output.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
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
            const QRgb seen = image.pixel((2 * i + 1) * image.width() / 14, image.height() / 4);
            const QRgb want = bars[i];
            const bool close = qAbs(qRed(seen) - qRed(want)) < 50
                               && qAbs(qGreen(seen) - qGreen(want)) < 50
                               && qAbs(qBlue(seen) - qBlue(want)) < 50;
            QVERIFY2(close, qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(seen, 8, 16)));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlayerView)
#include "tst_playerview.moc"
