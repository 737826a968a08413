#pragma once

#include "libuitools/filedialogpreviewmetadata.h"
#include "libuitools/libuitools_export.h"

#include <QImage>

namespace Tavrin::UiTools {

// Header reads and preview decoding of image files; stateless, any thread.
class LIBUITOOLS_EXPORT FileDialogPreviewLoader
{
public:
    FileDialogPreviewLoader() = delete;

    static bool isSupportedSuffix(const QString &suffix);
    static bool isSupportedFile(const QString &path);
    static FileDialogPreviewMetadata readMetadata(const QString &path, qint64 maxFileSize,
                                                  int maxMegapixels, int maxSide);
    // Null when the file is not to be decoded (unsupported, too large, no size).
    static QImage readPreviewImage(const QString &path, const FileDialogPreviewMetadata &metadata,
                                   const QSize &targetSize);
    static QSize scaledDecodeSize(const QSize &imageSize, const QSize &targetSize);
    static QString formatResolution(const QSize &size);
};

} // namespace Tavrin::UiTools
