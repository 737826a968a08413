#pragma once

#include "libdevicebus/devices/cameraklt.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The KLT44 camera-block camera (HD, Tamron module). GUI thread.
class LIBDEVICEBUS_EXPORT CameraKLT44 : public CameraKLT
{
    Q_OBJECT
public:
    explicit CameraKLT44(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static CameraKLT44 *find(System *system);

public slots:
    void registerCapabilities() override;
};

} // namespace devicelib
} // namespace velk
