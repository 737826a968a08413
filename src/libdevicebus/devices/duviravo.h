#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The backyard unit: an extension node with its own meter counter that takes over the
// distance counting from the reel while it is present. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Duviravo : public Device
{
    Q_OBJECT
    Q_PROPERTY(float backyardTotalDistanceCounter READ getBackyardTotalDistanceCounter WRITE
                       setBackyardTotalDistanceCounter NOTIFY backyardTotalDistanceCounterChanged)
    Q_PROPERTY(
            float backyardSectionDistanceCounter READ getBackyardSectionDistanceCounter WRITE
                    setBackyardSectionDistanceCounter NOTIFY backyardSectionDistanceCounterChanged)
public:
    explicit Duviravo(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Duviravo *find(System *system);

    float getBackyardTotalDistanceCounter() const { return m_total; }
    float getBackyardSectionDistanceCounter() const { return m_section; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void setBackyardTotalDistanceCounter(float distance);
    void setBackyardSectionDistanceCounter(float distance);

signals:
    void backyardTotalDistanceCounterChanged(float distance);
    void backyardSectionDistanceCounterChanged(float distance);

private:
    void setDistanceCounterBackyard_CmdCAN(float distance);

    float m_total = 0.0f;
    float m_section = 0.0f;
};

} // namespace devicelib
} // namespace velk
