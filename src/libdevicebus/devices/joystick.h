#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// One joystick of the two-joystick control panel. Decodes only its own button, stick and
// incremental counter frames; the standard node replies are not handled. GUI thread.
class LIBDEVICEBUS_EXPORT Joystick : public Device
{
    Q_OBJECT
public:
    explicit Joystick(const Device &prototype);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;

signals:
    void buttonStateChanged(short state, uchar value);
    void joystickStateChanged(signed char xAxis, signed char yAxis, signed char zAxis);
    void incrementalCounterValueCnaged(uchar id, uchar change, uchar pulse);

protected:
    void decode(const CanMsgSPtr &msg, CanId::MsgId buttons, CanId::MsgId stick,
                CanId::MsgId counter);
};

} // namespace devicelib
} // namespace velk
