/*
 * Keeps a picture twice, as it came in and scaled for drawing. A path that loads or a picture
 * handed in replaces the first copy, createScaledImage derives the second from it and the scale
 * factor, and the element's width and height follow the second. The change signals go out after
 * that with the lock still held, so a slot called directly finds picture and size in step.
 * Painting reads just the scaled copy.
 */
#include "libvideooverlay/cvideooverlayimage.h"

#include "libvideooverlay/overlaylog.h"

#include <QImageReader>
#include <QPainter>
#include <QtGlobal>

namespace Tavrin::VideoOverlay {

namespace {

const QString tooLargePicture = QStringLiteral(":/general/image_too_large.png");

// qFuzzyCompare's rule, written out so that two zeros compare equal.
bool scaleFuzzyEqual(double a, double b)
{
    // The allowed difference shrinks with the smaller value: 1.0 and 1.0 + 1e-13 count as equal,
    // since 0.1 <= 1, but 0 and 1e-13 do not, since 0.1 > 0.
    return qAbs(a - b) * 1000000000000.0 <= qMin(qAbs(a), qAbs(b)) || a == b;
}

} // namespace

CVideoOverlayImage::CVideoOverlayImage() = default;

QImage CVideoOverlayImage::loadBoundedImage(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The product is taken in 64 bits, as 50000 x 50000 = 2500000000 would overflow an int.
    // Exactly 6000 x 4000 still passes, 6001 x 4000 does not.
    if (size.isValid() && qint64(size.width()) * size.height() > maximumDecodedPixels) {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("Picture %1 of %2x%3 pixels is above the decode limit, not "
                                  "loaded")
                           .arg(path)
                           .arg(size.width())
                           .arg(size.height()));
        return QImage();
    }
    return reader.read();
}

QString CVideoOverlayImage::imageSrc() const
{
    QMutexLocker locker(lock());
    return m_imageSrc;
}

void CVideoOverlayImage::setImageSrc(const QString &path)
{
    QMutexLocker locker(lock());
    if (path == m_imageSrc)
        return;
    m_imageSrc = path;
    const QImage loaded = loadBoundedImage(path);
    if (!loaded.isNull()) {
        m_sourceImage = loaded;
        createScaledImage();
        setWidth(m_scaledImage.width());
        setHeight(m_scaledImage.height());
    }
    announcePicture();
    setCaption(path);
}

int CVideoOverlayImage::imageSrcWidth() const
{
    QMutexLocker locker(lock());
    return m_sourceImage.width();
}

int CVideoOverlayImage::imageSrcHeight() const
{
    QMutexLocker locker(lock());
    return m_sourceImage.height();
}

double CVideoOverlayImage::scaleFactor() const
{
    QMutexLocker locker(lock());
    return m_scaleFactor;
}

void CVideoOverlayImage::setScaleFactor(double scaleFactor)
{
    QMutexLocker locker(lock());
    if (scaleFactor == m_scaleFactor)
        return;
    m_scaleFactor = scaleFactor;
    createScaledImage();
    setWidth(m_scaledImage.width());
    setHeight(m_scaledImage.height());
    emit scaleFactorChanged();
}

void CVideoOverlayImage::setImage(const QImage &image)
{
    QMutexLocker locker(lock());
    m_sourceImage = image;
    createScaledImage();
    setWidth(m_scaledImage.width());
    setHeight(m_scaledImage.height());
    announcePicture();
}

QImage CVideoOverlayImage::image() const
{
    QMutexLocker locker(lock());
    return m_sourceImage;
}

// The sizes sent are those before scaling. setImage ends here too, so imageSrcChanged goes out
// even though the path stayed the same, and whoever redraws on it sees the new picture.
void CVideoOverlayImage::announcePicture()
{
    emit imageSrcChanged();
    emit imageSrcWidthChanged(m_sourceImage.width());
    emit imageSrcHeightChanged(m_sourceImage.height());
}

void CVideoOverlayImage::createScaledImage()
{
    const double s = m_scaleFactor;
    const double w = m_sourceImage.width();
    const double h = m_sourceImage.height();
    // Tested on the size the result would have, before any scaling, so that an over-large buffer
    // is not allocated first.
    if (h * s > MaxPictureHeight || w * s > MaxPictureWidth) {
        m_scaledImage = QImage(tooLargePicture);
    } else if (m_sourceImage.isNull()) {
        m_scaledImage = m_sourceImage;
    } else if (scaleFuzzyEqual(s, 1.0)) {
        m_scaledImage = m_sourceImage;
    } else {
        // int() drops the fraction: 101 x 51 at 0.5 becomes 50 x 25.
        m_scaledImage = m_sourceImage.scaled(int(w * s), int(h * s), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    }
}

void CVideoOverlayImage::renderInto(QImage &image) const
{
    QMutexLocker locker(lock());
    QPainter painter;
    if (!painter.begin(&image))
        return;
    painter.drawImage(0, 0, m_scaledImage);
    painter.end();
}

RenderedElement CVideoOverlayImage::getElement() const
{
    QMutexLocker locker(lock());
    return baseRenderedElement(m_scaledImage);
}

ElementParam CVideoOverlayImage::getChangedProperties() const
{
    QMutexLocker locker(lock());
    ElementParam changed = CVideoOverlayElement::getChangedProperties();
    // A record without a scale reads as 0.0, so a factor of 1.0 then counts as changed and is
    // reported.
    const double stored = storedParam().value(QStringLiteral("scale")).toDouble();
    if (!scaleFuzzyEqual(stored, m_scaleFactor))
        changed.insert(QStringLiteral("scale"), m_scaleFactor);
    if (storedParam().value(QStringLiteral("imagePath")).toString() != m_imageSrc)
        changed.insert(QStringLiteral("imagePath"), m_imageSrc);
    return changed;
}

ElementParam CVideoOverlayImage::getAllProperties() const
{
    return CVideoOverlayElement::getAllProperties();
}

} // namespace Tavrin::VideoOverlay
