#include "libuitools/cphotofileimageprovider.h"

namespace Tavrin::UiTools {

CPhotoFileImageProvider::CPhotoFileImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image,
                          QQmlImageProviderBase::ForceAsynchronousImageLoading)
{ }

QImage CPhotoFileImageProvider::requestImage(const QString &id, QSize *size,
                                             const QSize &requestedSize)
{
    QImage image(id);
    // A side of 0 would scale the image away to nothing: such a size is not applied.
    if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Tavrin::UiTools
