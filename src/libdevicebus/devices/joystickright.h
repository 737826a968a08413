#pragma once

#include "libdevicebus/devices/joystick.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The right joystick of the two-joystick control panel. GUI thread.
class LIBDEVICEBUS_EXPORT JoystickRight : public Joystick
{
    Q_OBJECT
public:
    explicit JoystickRight(const Device &prototype);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
};

} // namespace devicelib
} // namespace velk
