#pragma once

// A report PDF read as its reader sees it: the text of each page (pdftotext -layout) and, on the
// pipe graph's page, where the observation marks cross the grey pipe band (pdftoppm).

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

struct ReportPages
{
    // The text of every page, the first at 0; empty when the tool fails.
    static QStringList texts(const QString &pdf)
    {
        QStringList pages;
        for (int page = 1; page < 100; ++page) {
            QProcess tool;
            tool.start(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
            if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
                break;
            // The typesetter's ligatures read as their letters.
            pages << QString::fromUtf8(tool.readAllStandardOutput())
                             .replace(QChar(0xfb01), QStringLiteral("fi"))
                             .replace(QChar(0xfb02), QStringLiteral("fl"));
        }
        return pages;
    }

    // The page as a picture at that resolution.
    static QImage picture(const QString &pdf, int page, int dpi)
    {
        QTemporaryDir folder;
        const QString prefix = folder.filePath(QStringLiteral("page"));
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
        QImage image;
        if (tool.waitForFinished(60000) && tool.exitCode() == 0)
            image.load(prefix + QStringLiteral(".png"));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    struct PipeBand
    {
        int top = -1; // the row of the band's upper edge
        int bottom = -1; // the row of its lower edge
        QVector<int> marks;
    };

    // The pipe band: its inside is the column with the most of the band's light grey, its ends
    // those of the dark edge line at its left (the manhole circles above and below are grey as
    // well, but the edge line runs only along the band); its marks: the dark lines across the
    // inside between the two ends, each at its middle row.
    static PipeBand pipeBand(const QImage &page)
    {
        PipeBand band;
        const auto grey = [&page](int x, int y) {
            const QRgb p = page.pixel(x, y);
            return qAbs(qRed(p) - 0xc0) < 12 && qAbs(qGreen(p) - 0xc0) < 12
                   && qAbs(qBlue(p) - 0xc0) < 12;
        };
        const auto dark = [&page](int x, int y) {
            return qGray(page.pixel(x, y)) < 170;
        };
        int inside = -1;
        int most = 0;
        for (int x = 0; x < page.width(); ++x) {
            int count = 0;
            for (int y = 0; y < page.height(); ++y)
                count += grey(x, y) ? 1 : 0;
            if (count > most) {
                most = count;
                inside = x;
            }
        }
        if (inside < 0 || most < 50)
            return band;
        // The longest dark vertical run within a few pixels left of the inside.
        int longest = 0;
        for (int x = qMax(0, inside - 40); x < inside; ++x) {
            for (int y = 0; y < page.height(); ++y) {
                if (!dark(x, y))
                    continue;
                int end = y;
                while (end + 1 < page.height() && dark(x, end + 1))
                    ++end;
                if (end - y + 1 > longest && grey(inside, (y + end) / 2)) {
                    longest = end - y + 1;
                    band.top = y;
                    band.bottom = end;
                }
                y = end;
            }
        }
        if (longest < 50)
            return band;
        // The band's ends are drawn as edges, and the manholes' outlines cross it a few pixels
        // inside them: a mark that close to an end is not told from them.
        const int first = band.top + 8;
        const int last = band.bottom - 8;
        for (int y = first; y <= last; ++y) {
            if (!dark(inside, y))
                continue;
            int end = y;
            while (end + 1 <= last && dark(inside, end + 1))
                ++end;
            band.marks << (y + end) / 2;
            y = end;
        }
        return band;
    }
};
