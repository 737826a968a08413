#pragma once

#include "libdevicebus/devices/cameraklt.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The camera-block head with a Sony module; recalls its optical parameter sets itself.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT CameraKLT40 : public CameraKLT
{
    Q_OBJECT
public:
    // What the head reports for the LED parameter of its camera type.
    enum CameraType { CameraTypeSony = 0, CameraTypeVTL = 1, CameraTypeHD = 2 };
    Q_ENUM(CameraType)

    explicit CameraKLT40(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static CameraKLT40 *find(System *system);

public slots:
    void registerCapabilities() override;
    void setManualOpticalParameters(bool set12) override;
};

} // namespace devicelib
} // namespace velk
