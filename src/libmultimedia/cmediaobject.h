#pragma once

#include "libmultimedia/libmultimedia_export.h"

#include <QObject>
#include <QString>

namespace Tavrin::Multimedia {

// Base of the media fronts and the media source of photo creation: captureImage() ends in
// exactly one imageCaptured or errorOccurred when a source can take pictures. GUI thread.
class LIBMULTIMEDIA_EXPORT CMediaObject : public QObject
{
    Q_OBJECT

public:
    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorConnection = 2,
        ErrorInvalidStreamFormat = 3,
        ErrorImageCaptureFileAccess = 4,
        ErrorCorruptedStreamData = 5,
        ErrorImageCaptureInternal = 6,
        ErrorFileAccess = 7,
    };
    Q_ENUM(Error)

    explicit CMediaObject(QObject *parent = nullptr);

    virtual void captureImage(const QString &fileName);
    virtual QString imageCodec() const;

signals:
    void imageCaptured(QString fileName);
    void errorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
};

// The module's error code of a front: module 9, the front's component id, its own error value.
inline unsigned int mediaErrorCode(unsigned int componentId, unsigned int error)
{
    return 0x90000u | (componentId << 8) | (error & 0xFFu);
}

} // namespace Tavrin::Multimedia
