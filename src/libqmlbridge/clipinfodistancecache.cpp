/*
 * Turns a clip information file into time and distance samples plus a unit name, and keeps parsed
 * files in one process-wide table keyed by the path as given. readClipInfoData either parses
 * directly, leaving the table alone, or compares the file's current time stamp and size with the
 * stored entry to choose between the stored copy and a new parse. A file that cannot be opened is
 * not reported as an error: it yields a result without samples, which the table keeps like any
 * other.
 */
#include "libqmlbridge/clipinfodistancecache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <cmath>

namespace Tavrin::QmlWrapper {

namespace {

// The unit writes one short line per indexing step; anything far beyond is no clip file.
constexpr qint64 MaxClipInfoFileSize = 64 * 1024 * 1024;
constexpr qint64 MaxClipInfoLineLength = 4096;

struct ClipInfoCacheEntry
{
    ClipInfoData data; // samples and unit
    QDateTime lastModified;
    qint64 fileSize = -1;
};

QHash<QString, ClipInfoCacheEntry> &cache()
{
    static QHash<QString, ClipInfoCacheEntry> entries;
    return entries;
}

bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

ClipInfoData parse(const QString &path)
{
    ClipInfoData result;
    QFile file(path);
    if (file.size() > MaxClipInfoFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    enum Section { None, IndexInfo, Indexing } section = None;
    // Ordered by key as text, not by time or place in the file; a key that occurs twice keeps its
    // last sample.
    QMap<QString, ClipInfoSample> samples;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine(MaxClipInfoLineLength);
        // No line break before the end of the file means the length limit cut the line; a last
        // line without a break is still taken.
        if (!raw.endsWith('\n') && !file.atEnd()) {
            // An over-long line is skipped whole.
            while (!file.atEnd() && !raw.endsWith('\n'))
                raw = file.readLine(MaxClipInfoLineLength);
            continue;
        }
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        if (line == QLatin1String("[IndexInfo]")) {
            section = IndexInfo;
            continue;
        }
        if (line == QLatin1String("[Indexing]")) {
            section = Indexing;
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            section = None;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || section == None)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        // The length test keeps a lone quote character from counting as both opening and closing
        // quote.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"'))
            && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        if (section == IndexInfo) {
            if (key == QLatin1String("DistanceUnit"))
                result.distanceUnit = value;
            continue;
        }
        // A value of 12.5;3.40;x gives time 12.5 and distance 3.4; parts after the second are
        // ignored.
        const QStringList parts = value.split(QLatin1Char(';'));
        ClipInfoSample sample;
        if (parts.size() < 2 || !readNumber(parts.at(0), sample.time)
            || !readNumber(parts.at(1), sample.distance))
            continue;
        samples.insert(key, sample);
    }
    result.samples.reserve(samples.size());
    for (const ClipInfoSample &sample : qAsConst(samples))
        result.samples.append(sample);
    return result;
}

} // namespace

ClipInfoData ClipInfoDistanceCache::readClipInfoData(const QString &clipInfoFilePath, Mode mode)
{
    if (mode == Uncached)
        return parse(clipInfoFilePath);
    const QFileInfo info(clipInfoFilePath);
    // Taken before parsing: a file that grows meanwhile is stored with the older stamp and so
    // parsed again on the next read.
    const QDateTime lastModified = info.lastModified();
    const qint64 size = info.size();
    auto it = cache().find(clipInfoFilePath);
    if (it != cache().end() && it->lastModified == lastModified && it->fileSize == size)
        return it->data;
    ClipInfoCacheEntry entry;
    entry.data = parse(clipInfoFilePath);
    entry.lastModified = lastModified;
    entry.fileSize = size;
    cache().insert(clipInfoFilePath, entry);
    return entry.data;
}

void ClipInfoDistanceCache::clear()
{
    cache() = QHash<QString, ClipInfoCacheEntry>();
}

} // namespace Tavrin::QmlWrapper
