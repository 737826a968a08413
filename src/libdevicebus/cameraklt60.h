#pragma once

#include "libdevicebus/cameraklt.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The device model the factory makes for its class ids. Its own frames and capabilities are
// not built yet; it handles what its base handles. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT CameraKLT60 : public CameraKLT
{
    Q_OBJECT
public:
    explicit CameraKLT60(const Device &prototype);
};

} // namespace devicelib
} // namespace velk
