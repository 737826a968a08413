#pragma once

#include "libsystemcontrol/libsystemcontrol_export.h"

#include <QObject>

namespace Tavrin::SystemControl {

// What a system implementation offers the capabilities front. Lives on the GUI thread.
class LIBSYSTEMCONTROL_EXPORT CAbstractSystemCapabilitiesBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractSystemCapabilitiesBackend(QObject *parent = nullptr);

    virtual bool inclinationSensorAvailable() const = 0;
    virtual bool distanceCounter1Available() const = 0;
    virtual bool distanceCounter2Available() const = 0;

signals:
    void inclinationSensorAvailableChanged();
    void distanceCounter1AvailableChanged();
    void distanceCounter2AvailableChanged();
};

} // namespace Tavrin::SystemControl
