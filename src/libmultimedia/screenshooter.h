#pragma once

#include "libmultimedia/cmediaobject.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QImage>
#include <QUrl>
#include <QVariant>

namespace Tavrin::Multimedia {

// A media source over one picture held in memory (a grab of a QML item or a photo file), so
// such pictures take the same photo route as the live video. No backend. GUI thread. Failures
// come as the media object's errorOccurred, the one error signal the photo handler hears.
class LIBMULTIMEDIA_EXPORT ScreenShooter : public CMediaObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl WRITE setSourceUrl NOTIFY sourceUrlChanged)
    Q_PROPERTY(QString imageCodec READ imageCodec WRITE setImageCodec NOTIFY imageCodecChanged)

public:
    // The values of the screen shooter's error codes (createErrorCode).
    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorImageCaptureFileAccess = 2,
        ErrorImageCaptureInternal = 3,
    };
    Q_ENUM(Error)

    // Pictures from files larger than this are refused before they are decoded.
    static constexpr qint64 maximumFilePixels = 8192LL * 8192LL;

    explicit ScreenShooter(QObject *parent = nullptr);

    QUrl sourceUrl() const { return m_sourceUrl; }
    void setSourceUrl(const QUrl &url);
    QString imageCodec() const override { return m_imageCodec; }
    QImage image() const { return m_image; }

    static Tavrin::Base::CErrorCode createErrorCode(Tavrin::Multimedia::ScreenShooter::Error error);

    // Writes the picture under the file's directory and base name with the codec's suffix.
    Q_INVOKABLE void captureImage(const QString &fileName) override;
    Q_INVOKABLE void setImage(const QVariant &imageVariant);
    Q_INVOKABLE void setImageFromFile(const QString &filePath);
    // Keeps the rectangle inside a border of borderSize pixels on every side.
    Q_INVOKABLE void cropImage(int xOffset, int yOffset, int width, int height, int borderSize);

public slots:
    void setImageCodec(QString imageCodec);

signals:
    void sourceUrlChanged();
    void imageCodecChanged();

private:
    QImage m_image;
    QString m_imageCodec;
    QUrl m_sourceUrl;
};

} // namespace Tavrin::Multimedia
