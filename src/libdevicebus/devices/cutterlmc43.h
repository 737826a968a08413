#pragma once

#include "libdevicebus/devices/cutter.h"
#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// The LMC43 cutter (standard and HD class ids). GUI thread.
class LIBDEVICEBUS_EXPORT CutterLMC43 : public Cutter
{
    Q_OBJECT
public:
    explicit CutterLMC43(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static CutterLMC43 *find(System *system);

public slots:
    void registerCapabilities() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
};

} // namespace devicelib
} // namespace velk
