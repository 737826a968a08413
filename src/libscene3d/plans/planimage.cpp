#include "libscene3d/plans/planimage.h"

#include <QImageReader>

#include <limits>

namespace Tavrin::View3d {

bool PlanImage::validateImageSize(const QSize &size, SizeInfo &info)
{
    info = SizeInfo();
    const qint64 w = size.width();
    const qint64 h = size.height();
    const qint64 bytes = w * h * 4;
    info.currentWidth = size.width();
    info.currentHeight = size.height();
    info.currentSize = int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
    return bytes <= info.maxSize && w <= info.maxWidth && h <= info.maxHeight;
}

PlanImage::Result PlanImage::decode(const QString &path)
{
    Result result;
    QImageReader reader(path);
    const QSize announced = reader.size();
    if (announced.isValid() && !validateImageSize(announced, result.sizeInfo)) {
        result.status = TooLarge;
        return result;
    }
    QImage image = reader.read();
    if (image.isNull())
        return result;
    if (!validateImageSize(image.size(), result.sizeInfo)) {
        result.status = TooLarge;
        return result;
    }
    result.status = Decoded;
    result.image = image;
    return result;
}

} // namespace Tavrin::View3d
