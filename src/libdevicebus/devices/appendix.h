#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The appendix of the satellite crawler; only announces what its function id offers.
// GUI thread.
class LIBDEVICEBUS_EXPORT Appendix : public Device
{
    Q_OBJECT
public:
    explicit Appendix(const Device &prototype);

public slots:
    void registerCapabilities() override;
};

} // namespace devicelib
} // namespace velk
