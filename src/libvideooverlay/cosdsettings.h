#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>

namespace Tavrin::VideoOverlay {

// "OsdSettings.xml" in the settings directory: the profile loaded at start-up. A copy in the
// read-only configuration directory supplies the first contents. GUI thread; no state.
class LIBVIDEOOVERLAY_EXPORT COsdSettings : public QObject
{
    Q_OBJECT

public:
    static QString xmlSettingsPath();
    static QString xmlConfigPath();
    static void copySettingsFile();
    static QString getDefaultProfile();
    static bool setDefaultProfile(const QString &profilePath);
};

} // namespace Tavrin::VideoOverlay
