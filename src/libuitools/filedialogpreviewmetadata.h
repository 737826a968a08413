#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>

namespace Tavrin::UiTools {

// What a header read found out about one file; copied across threads.
struct FileDialogPreviewMetadata
{
    bool loaded = false;
    bool loading = false;
    bool supported = false;
    bool tooLarge = false;
    bool failed = false;
    QSize imageSize = QSize(-1, -1);
    qint64 fileSize = -1;
};

} // namespace Tavrin::UiTools

Q_DECLARE_METATYPE(Tavrin::UiTools::FileDialogPreviewMetadata)
