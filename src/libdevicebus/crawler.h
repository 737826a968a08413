#pragma once

#include "libdevicebus/device.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The device model the factory makes for its class ids. Its own frames and capabilities are
// not built yet; it handles what its base handles. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Crawler : public Device
{
    Q_OBJECT
public:
    explicit Crawler(const Device &prototype);

public slots:
    void registerNodes() override;
};

} // namespace devicelib
} // namespace velk
