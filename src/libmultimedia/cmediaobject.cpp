#include "libmultimedia/cmediaobject.h"

namespace Tavrin::Multimedia {

// Registered for queued connections and signal spies across threads.
CMediaObject::CMediaObject(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<CMediaObject::Error>();
}

void CMediaObject::captureImage(const QString &) { }

QString CMediaObject::imageCodec() const
{
    return QString();
}

} // namespace Tavrin::Multimedia
