/*
 * Decides from an image's suffix, header and limits whether it may be previewed, and decodes it to
 * fit a target size. readPreviewImage relies on the record that readMetadata made for the same
 * file and refuses what is marked unsupported or too large there. The record holds the size as
 * shown, while the decoder wants the size as stored, so both methods look at the file's
 * transformation.
 */
#include "libuitools/filedialogpreviewloader.h"

#include <QFileInfo>
#include <QImageReader>

namespace Tavrin::UiTools {

namespace {

// The 90 degree flag is also part of the 270 degree and the mirrored quarter turns, so one test
// finds them all.
bool quarterTurned(QImageReader &reader)
{
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

bool FileDialogPreviewLoader::isSupportedSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    return lower == QLatin1String("jpg") || lower == QLatin1String("jpeg")
           || lower == QLatin1String("png") || lower == QLatin1String("bmp");
}

bool FileDialogPreviewLoader::isSupportedFile(const QString &path)
{
    // What follows the last dot counts, in any letter case: a.tar.PNG is supported, a name without
    // a dot is not.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && isSupportedSuffix(name.mid(dot + 1));
}

FileDialogPreviewMetadata FileDialogPreviewLoader::readMetadata(const QString &path,
                                                                qint64 maxFileSize,
                                                                int maxMegapixels, int maxSide)
{
    FileDialogPreviewMetadata metadata;
    metadata.loaded = true;
    const QFileInfo info(path);
    metadata.fileSize = info.exists() ? info.size() : -1;
    metadata.supported = isSupportedFile(path);
    if (!metadata.supported)
        return metadata;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.width() < 0 || size.height() < 0) {
        metadata.supported = false;
        metadata.failed = true;
        return metadata;
    }
    // The size as shown: a photo stored turned by a quarter reports its upright size.
    metadata.imageSize = quarterTurned(reader) ? size.transposed() : size;
    metadata.failed = false;
    // Counted in 64 bits, as 50000 x 50000 is 2,500,000,000 and exceeds a 32-bit int. The stored
    // size serves here, because a quarter turn changes neither the product nor the longer side.
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    metadata.tooLarge = metadata.fileSize > maxFileSize || pixels > qint64(maxMegapixels) * 1000000
                        || qMax(size.width(), size.height()) > maxSide;
    return metadata;
}

QImage FileDialogPreviewLoader::readPreviewImage(const QString &path,
                                                 const FileDialogPreviewMetadata &metadata,
                                                 const QSize &targetSize)
{
    if (!metadata.supported || metadata.tooLarge || !metadata.imageSize.isValid())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Fitted upright, then handed to the decoder in the orientation the file stores.
    QSize decodeSize = scaledDecodeSize(metadata.imageSize, targetSize);
    // A photo stored as 4000 x 3000 and shown as 3000 x 4000 fits 320 x 180 as 135 x 180. The
    // decoder gets 180 x 135, and the automatic transformation then turns the result upright.
    if (quarterTurned(reader))
        decodeSize.transpose();
    if (decodeSize.isValid() && !decodeSize.isEmpty())
        reader.setScaledSize(decodeSize);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

QSize FileDialogPreviewLoader::scaledDecodeSize(const QSize &imageSize, const QSize &targetSize)
{
    if (imageSize.width() < 0 || imageSize.height() < 0 || targetSize.width() < 0
        || targetSize.height() < 0)
        return QSize(-1, -1);
    // Small images are enlarged as well: 100 x 50 in 320 x 180 becomes 320 x 160.
    return imageSize.scaled(targetSize, Qt::KeepAspectRatio);
}

QString FileDialogPreviewLoader::formatResolution(const QSize &size)
{
    if (!size.isValid())
        return QString();
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace Tavrin::UiTools
