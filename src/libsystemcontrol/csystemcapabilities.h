/*
 * Presents the device's capability flags as read-only properties that QML can bind to. The flags
 * are read through to whichever backend was set last.
 */
#pragma once

#include "libsystemcontrol/libsystemcontrol_export.h"

#include <QObject>
#include <QPointer>

namespace Tavrin::SystemControl {

class CAbstractSystemCapabilitiesBackend;

// Which sensors and counters the connected system has; false without a backend. GUI thread.
class LIBSYSTEMCONTROL_EXPORT CSystemCapabilities : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool inclinationSensorAvailable READ inclinationSensorAvailable NOTIFY
                       inclinationSensorAvailableChanged)
    Q_PROPERTY(bool distanceCounter1Available READ distanceCounter1Available NOTIFY
                       distanceCounter1AvailableChanged)
    Q_PROPERTY(bool distanceCounter2Available READ distanceCounter2Available NOTIFY
                       distanceCounter2AvailableChanged)

public:
    CSystemCapabilities();

    bool inclinationSensorAvailable() const;
    bool distanceCounter1Available() const;
    bool distanceCounter2Available() const;

    // Replaces the previous backend; null detaches it. This class does not delete the backend.
    void setBackend(Tavrin::SystemControl::CAbstractSystemCapabilitiesBackend *backend);

signals:
    void inclinationSensorAvailableChanged();
    void distanceCounter1AvailableChanged();
    void distanceCounter2AvailableChanged();

private:
    // Becomes null by itself when the backend is destroyed, after which the availability getters
    // give false.
    QPointer<CAbstractSystemCapabilitiesBackend> m_backend;
};

} // namespace Tavrin::SystemControl
