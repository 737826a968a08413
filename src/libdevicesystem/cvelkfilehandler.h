#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

namespace Velk::Library {

// The unit's fixed folders. Every absolute path of the unit lies under one root prefix: "/" on
// the unit, a fixture tree elsewhere (environment variable CORVANE_ROOT).
class LIBDEVICESYSTEM_EXPORT CVelkFileHandler
{
public:
    CVelkFileHandler() = delete;

    // The root prefix without a trailing slash but for "/" itself.
    static QString rootPrefix();
    // The unit's absolute path placed under the root prefix.
    static QString unitPath(const QString &path);
    static QString userDataDirPath(); // "/media/userdata"
    static QString sdCardDirPath(); // "/media/sdcard"
    static QString corvaneDir(); // "/usr/local/corvane2"
};

} // namespace Velk::Library
