/*
 * Keeps one picture in memory, taken from a variant or a file, lets it be cropped, and writes it
 * out in the format of the chosen codec. A picture has to be set before cropImage() and
 * captureImage(); a capture writes what m_image holds at that moment and leaves it in place.
 * Results go out through the inherited imageCaptured and errorOccurred signals, which loading from
 * a file uses as well.
 */
#include "libmultimedia/screenshooter.h"

#include "liblogging/clogger.h"
#include "libmisc/wholefile.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

using Tavrin::Logging::CLogger;

namespace Tavrin::Multimedia {

ScreenShooter::ScreenShooter(QObject *parent)
    : CMediaObject(parent), m_imageCodec(QStringLiteral("image/png"))
{
    qRegisterMetaType<ScreenShooter::Error>();
}

void ScreenShooter::setSourceUrl(const QUrl &url)
{
    if (url == m_sourceUrl)
        return;
    m_sourceUrl = url;
    emit sourceUrlChanged();
}

void ScreenShooter::setImageCodec(QString imageCodec)
{
    if (imageCodec == m_imageCodec)
        return;
    m_imageCodec = imageCodec;
    emit imageCodecChanged();
}

Base::CErrorCode ScreenShooter::createErrorCode(Error error)
{
    return Base::CErrorCode(mediaErrorCode(5, error));
}

void ScreenShooter::captureImage(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = Shared::CFileSystemHelper::getPreferredSuffixFromMIMEType(m_imageCodec);
    // The suffix follows the codec, not the caller: with suffix png, /a/shot.v2.jpg becomes
    // /a/shot.v2.png. Only the part after the last dot is replaced, and imageCaptured reports the
    // resulting name.
    const QString target = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                           + QLatin1Char('.') + suffix;
    // Written beside and renamed: a failed or interrupted write leaves an earlier photo whole.
    const auto save = [this, &suffix](QSaveFile &file) {
        return m_image.save(&file, suffix.toLatin1().constData(), 80);
    };
    // A missing picture or a codec without a suffix ends here before a save is tried.
    if (m_image.isNull() || suffix.isEmpty() || !Misc::WholeFile::save(target, save)) {
        emit errorOccurred(CMediaObject::ErrorImageCaptureInternal);
        return;
    }
    emit imageCaptured(target);
}

void ScreenShooter::setImage(const QVariant &imageVariant)
{
    if (!imageVariant.canConvert<QImage>())
        return;
    if (imageVariant.userType() == QMetaType::QImage) {
        m_image = imageVariant.value<QImage>();
        return;
    }
    // convert() changes the variant in place, hence the copy. A failed conversion leaves a null
    // picture, which captureImage() then reports as an error; a type that cannot convert at all
    // keeps the earlier picture.
    QVariant copy = imageVariant;
    m_image = copy.convert(QMetaType::QImage) ? copy.value<QImage>() : QImage();
}

// Photo files come from USB drives: the size is read from the header, and a picture too large
// to hold is refused before any decoding.
void ScreenShooter::setImageFromFile(const QString &filePath)
{
    QImageReader reader(filePath);
    const QSize size = reader.size();
    // Widened before multiplying: 65536 x 65536 is 2^32 and would not fit a 32-bit int. A missing
    // or unreadable file gives an invalid size and ends here too.
    if (!size.isValid() || qint64(size.width()) * size.height() > maximumFilePixels) {
        if (size.isValid())
            CLogger::logMessage(CLogger::Warning, QStringLiteral("ScreenShooter"),
                                QStringLiteral("Picture too large to load: ") + filePath);
        emit errorOccurred(CMediaObject::ErrorImageCaptureFileAccess);
        return;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        emit errorOccurred(CMediaObject::ErrorImageCaptureFileAccess);
        return;
    }
    // Replaced only after a successful decode, so a failed load keeps the earlier picture.
    m_image = image;
    emit imageCaptured(filePath);
}

void ScreenShooter::cropImage(int xOffset, int yOffset, int width, int height, int borderSize)
{
    // Cuts the border off all four sides: offsets 10 and 20, size 100 x 80 and border 2 copy 96 x
    // 76 pixels from (12, 22).
    m_image = m_image.copy(xOffset + borderSize, yOffset + borderSize, width - 2 * borderSize,
                           height - 2 * borderSize);
}

} // namespace Tavrin::Multimedia
