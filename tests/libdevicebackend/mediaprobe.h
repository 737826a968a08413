/*
 * Runs the ffprobe and ffmpeg command line tools and turns their output into Qt values for tests.
 * The stream list and the duration go through one shared JSON query, while the packet times and
 * the decoding errors come from runs of their own. No state is kept between calls, so each call
 * starts a new process and blocks its caller until that process ends or the time limit passes.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// What ffprobe and ffmpeg say about a file.
namespace MediaProbe {

inline QJsonObject probe(const QString &file, const QStringList &extra = {})
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"), QStringList{"-v", "error", "-print_format", "json",
                                                         "-show_format", "-show_streams"}
                                                     + extra + QStringList{file});
    process.waitForFinished(60000);
    // Output that is no JSON object, such as the nothing a failed run leaves, parses to an empty
    // object. Callers then see an empty array or 0, not an error.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

inline QJsonArray streams(const QString &file)
{
    return probe(file).value("streams").toArray();
}

inline double duration(const QString &file)
{
    return probe(file).value("format").toObject().value("duration").toString().toDouble();
}

// Presentation times of the video frames in seconds, in file order.
inline QList<double> frameTimes(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts_time",
                   "-of", "csv=p=0", file});
    process.waitForFinished(60000);
    QList<double> times;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            times.append(line.trimmed().toDouble());
    }
    // Packets come in decoding order, which differs from presentation order when there are
    // B-frames: 0, 0.12, 0.04 becomes 0, 0.04, 0.12.
    std::sort(times.begin(), times.end());
    return times;
}

// ffmpeg's complaints when decoding the whole file; empty for a clean file.
inline QString decodeErrors(const QString &file, int *exitCode = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-f", "null", "-"});
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardError()).trimmed();
}

} // namespace MediaProbe
