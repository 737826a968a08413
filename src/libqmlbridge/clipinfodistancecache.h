#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QString>
#include <QVector>

namespace Tavrin::QmlWrapper {

struct ClipInfoSample
{
    double time = 0.0; // seconds since the start of the recording
    double distance = 0.0; // in the file's unit
};

struct ClipInfoData
{
    QVector<ClipInfoSample> samples;
    QString distanceUnit;
};

// Reads the time and distance index of a clip information file; the cached read parses a file
// again only when its size or modification time changed. GUI thread only: the cache has no lock.
class LIBQMLBRIDGE_EXPORT ClipInfoDistanceCache
{
public:
    enum Mode { Uncached = 0, Cached = 1 };

    ClipInfoDistanceCache() = delete;

    // An unreadable or oversized file gives no samples.
    static ClipInfoData readClipInfoData(const QString &clipInfoFilePath, Mode mode);
    static void clear();
};

} // namespace Tavrin::QmlWrapper
