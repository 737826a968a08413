#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// The clip information file beside a recorded video: its name, and its removal with the video.
// The recording side (indexing while a video is recorded) joins this class with the video
// creation handler. Stateless so far; any thread.
class LIBSHAREDBASE_EXPORT ClipInfoHandler
{
public:
    ClipInfoHandler() = delete;

    // The video's folder, "/", its name up to the first ".", then ".txt".
    static QString videoPathToFilePath(const QString &videoPath);
    // A missing file is no error.
    static void removeInfoForVideo(const QString &videoPath);
};

} // namespace Tavrin::Shared
