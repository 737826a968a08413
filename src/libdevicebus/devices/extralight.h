#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// An additional light unit (on some models with a rear-view camera): only its intensity.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT ExtraLight : public Device
{
    Q_OBJECT
    Q_PROPERTY(uchar light READ light WRITE setLight NOTIFY lightChanged)
public:
    explicit ExtraLight(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static ExtraLight *find(System *system);

    uchar light() const { return m_light; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void setLight(uchar light);

signals:
    void lightChanged(uchar light);

private:
    uchar m_light = 0;
};

} // namespace devicelib
} // namespace velk
