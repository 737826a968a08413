/*
 * Runs two external programs one after the other and collects their answers in one value object,
 * blocking the caller meanwhile. The stream's text fields are parsed first, then a single frame is
 * written to a temporary PNG, loaded and searched for its largest white area by flood fill. A
 * failure in either step ends the work early with a message in the result, so callers look at that
 * before the rest.
 */
#pragma once

// What a recorded clip holds, as a player shows it: its stream's size, pixel aspect and rate
// (ffprobe), and the head camera's test ball in one of its frames (ffmpeg), measured in the
// stored pixels.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct RecordedPicture
{
    QSize size;
    QString pixelAspect; // "1:1", "3:4"; "" when the stream names none
    QString frameRate; // "10/1"
    QRect ball; // the largest white blob of the frame; empty when none
    // Empty when both steps succeeded. After a failed frame extraction the size, aspect and rate
    // are already filled in, while the ball is still empty.
    QString error;

    // The frame number counts from 0, so the default 10 picks the eleventh frame.
    static RecordedPicture of(const QString &clip, int frame = 10)
    {
        RecordedPicture picture;
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    {QStringLiteral("-v"), QStringLiteral("error"),
                     QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                     QStringLiteral("-show_entries"),
                     QStringLiteral("stream=width,height,sample_aspect_ratio,r_frame_rate"),
                     QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), clip});
        // A program that cannot be started also lands here, as the wait then returns false.
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
            picture.error = QStringLiteral("ffprobe failed on ") + clip;
            return picture;
        }
        int width = 0;
        int height = 0;
        for (const QString &line :
             QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first '=', so "width=1280" gives "1280". The empty piece
            // after the last newline has an empty key and matches no branch.
            const QString value = line.section(QLatin1Char('='), 1);
            if (key == QLatin1String("width"))
                width = value.toInt();
            else if (key == QLatin1String("height"))
                height = value.toInt();
            else if (key == QLatin1String("sample_aspect_ratio") && value != QLatin1String("N/A"))
                picture.pixelAspect = value;
            else if (key == QLatin1String("r_frame_rate"))
                picture.frameRate = value;
        }
        picture.size = QSize(width, height);
        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("frame.png"));
        QProcess extract;
        // No shell is involved: the backslash reaches ffmpeg, where it keeps the comma inside eq()
        // from ending the filter.
        extract.start(QStringLiteral("ffmpeg"),
                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip,
                       QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(frame),
                       QStringLiteral("-frames:v"), QStringLiteral("1"), png});
        QImage image;
        // A frame number past the clip's end leaves no picture to load, so the load is checked as
        // well as the exit code.
        if (!extract.waitForFinished(60000) || extract.exitCode() != 0 || !image.load(png)) {
            picture.error = QStringLiteral("no frame %1 from ").arg(frame) + clip;
            return picture;
        }
        picture.ball = largestWhiteBlob(image);
        return picture;
    }

    // The bounding box of the largest 4-connected area of near-white pixels: the ball, not the
    // overlay's letters.
    static QRect largestWhiteBlob(const QImage &source)
    {
        const QImage image = source.convertToFormat(QImage::Format_RGB32);
        const int w = image.width();
        const int h = image.height();
        const auto white = [&image](int x, int y) {
            const QRgb p = image.pixel(x, y);
            return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        };
        // One mark per pixel, row by row: with a width of 1280, pixel (3, 2) is at 2 * 1280 + 3 =
        // 2563.
        std::vector<char> seen(size_t(w) * size_t(h), 0);
        QRect best;
        int bestCount = 0;
        std::vector<QPoint> stack;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (seen[size_t(y) * w + x] || !white(x, y))
                    continue;
                QRect box(x, y, 1, 1);
                int count = 0;
                stack.assign(1, QPoint(x, y));
                // Marked when pushed, not when popped; otherwise several neighbours could push the
                // same pixel and it would be counted more than once.
                seen[size_t(y) * w + x] = 1;
                while (!stack.empty()) {
                    const QPoint p = stack.back();
                    stack.pop_back();
                    ++count;
                    box = box.united(QRect(p, QSize(1, 1)));
                    for (const QPoint &n : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()),
                                            QPoint(p.x(), p.y() + 1), QPoint(p.x(), p.y() - 1)}) {
                        // Must come before the lookup in seen: x = -1 would otherwise read the end
                        // of the row above.
                        if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                            continue;
                        char &mark = seen[size_t(n.y()) * w + n.x()];
                        if (!mark && white(n.x(), n.y())) {
                            mark = 1;
                            stack.push_back(n);
                        }
                    }
                }
                // Compares pixel counts, not box areas; on a tie the blob met first, scanning from
                // the top, stays.
                if (count > bestCount) {
                    bestCount = count;
                    best = box;
                }
            }
        }
        return best;
    }
};
