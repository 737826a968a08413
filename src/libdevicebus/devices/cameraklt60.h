#pragma once

#include "libdevicebus/devices/cameraklt.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The HD camera-block head with an LED board, time-of-flight sensors and helical scan
// support: measurement requests and the decoding of results, samples and light state.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT CameraKLT60 : public CameraKLT
{
    Q_OBJECT
public:
    explicit CameraKLT60(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static CameraKLT60 *find(System *system);

public slots:
    void registerCapabilities() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void requestTOFMeasurement(
            velk::devicelib::CameraKLT::TOFMeasurementParameter parameter) override;

private:
    void updateTOFMeasurement(const CanMsgSPtr &msg);
    void updateTOFData(const CanMsgSPtr &msg);
    void updateLightState(const CanMsgSPtr &msg);
};

} // namespace devicelib
} // namespace velk
