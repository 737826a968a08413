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

    static constexpr quint64 DefaultTimeoutNs = 3000000000ULL;

    // Nanoseconds; 0 on failure. Exactly one signal follows.
    quint64 discover(const QString &path, unsigned int width, unsigned int height);

    // Tests on a loaded machine give the examination more time than the unit needs.
    void setTimeout(quint64 timeoutNs) { m_timeoutNs = timeoutNs; }
    quint64 timeout() const { return m_timeoutNs; }

signals:
    void discovererSuccess();
    void discovererFailure(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    void discovererDifferentResolution(QSize size);

private:
    quint64 m_timeoutNs = DefaultTimeoutNs;
};

} // namespace Velk::Multimedia
