#pragma once

#include "libuitools/libuitools_export.h"

#include <QQuickImageProvider>

namespace Tavrin::UiTools {

// Loads the local file named by the id, scaled smoothly to the requested size; no cache.
class LIBUITOOLS_EXPORT CPhotoFileImageProvider : public QQuickImageProvider
{
public:
    CPhotoFileImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace Tavrin::UiTools
