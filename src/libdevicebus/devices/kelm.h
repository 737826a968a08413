#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The external temperature sensor module: its measurement frames become the generic
// temperature signal. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Kelm : public Device
{
    Q_OBJECT
public:
    static constexpr uchar TemperatureKind = 16;

    explicit Kelm(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Kelm *find(System *system);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;

private:
    void handleTemperatureData(const CanMsgSPtr &msg);
};

} // namespace devicelib
} // namespace velk
