#pragma once

#include "libvideooverlay/cvideooverlayelement.h"

#include <QImage>

namespace Tavrin::VideoOverlay {

// A picture on the overlay: a file chosen by the operator or a picture handed over by the
// application. Draws the copy scaled by its scale factor; an over-large result is replaced by
// a warning picture.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayImage : public CVideoOverlayElement
{
    Q_OBJECT
    Q_PROPERTY(QString imageSrc READ imageSrc WRITE setImageSrc NOTIFY imageSrcChanged)
    Q_PROPERTY(int imageSrcWidth READ imageSrcWidth NOTIFY imageSrcWidthChanged)
    Q_PROPERTY(int imageSrcHeight READ imageSrcHeight NOTIFY imageSrcHeightChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)

public:
    // Pictures whose pixel count exceeds this are refused before decoding.
    static constexpr qint64 maximumDecodedPixels = 6000LL * 4000LL;

    CVideoOverlayImage();

    void renderInto(QImage &image) const override;
    RenderedElement getElement() const override;
    ElementParam getAllProperties() const override;
    ElementParam getChangedProperties() const override;

    QString imageSrc() const;
    void setImageSrc(const QString &path);
    int imageSrcWidth() const;
    int imageSrcHeight() const;
    double scaleFactor() const;
    void setScaleFactor(double scaleFactor);
    void setImage(const QImage &image);
    // The picture as set or read, before scaling.
    QImage image() const;

    // Reads a picture file, refusing one whose stored size is above the decode limit; the
    // refusal is logged and the result is a null picture.
    static QImage loadBoundedImage(const QString &path);

signals:
    void imageSrcChanged();
    void imageSrcWidthChanged(int width);
    void imageSrcHeightChanged(int height);
    void scaleFactorChanged();

private:
    void createScaledImage();
    void announcePicture();

    QString m_imageSrc;
    double m_scaleFactor = 1.0;
    QImage m_sourceImage;
    QImage m_scaledImage;
};

} // namespace Tavrin::VideoOverlay
