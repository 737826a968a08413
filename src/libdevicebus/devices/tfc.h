#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The fibre converter on the cable; it only makes a fibre link known through its capability.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Tfc : public Device
{
    Q_OBJECT
public:
    explicit Tfc(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Tfc *find(System *system);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
};

} // namespace devicelib
} // namespace velk
