#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The camera rotation unit on a crawler's node: no capability; it keeps six frames of that
// node from the generic handling. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT RotationUnit : public Device
{
    Q_OBJECT
public:
    explicit RotationUnit(const Device &prototype);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
};

} // namespace devicelib
} // namespace velk
