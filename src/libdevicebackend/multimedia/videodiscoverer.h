#pragma once

#include "libapplogic/cvideocreationhandler.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QSize>

namespace Velk::Multimedia {

// Examines an existing recording before it is continued: readable video, frame size, duration.
// Synchronous, at most about 3 seconds.
class LIBDEVICEBACKEND_EXPORT VideoDiscoverer : public QObject
{
    Q_OBJECT

public:
    explicit VideoDiscoverer(QObject *parent = nullptr);

    // Nanoseconds; 0 on failure. Exactly one signal follows.
    quint64 discover(const QString &path, unsigned int width, unsigned int height);

signals:
    void discovererSuccess();
    void discovererFailure(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    void discovererDifferentResolution(QSize size);
};

} // namespace Velk::Multimedia
