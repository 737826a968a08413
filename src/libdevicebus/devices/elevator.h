#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The camera elevator on a crawler: speed, automatic centring and height commands, its height
// reports, and the stop at half travel on models that register the automatic stop.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Elevator : public Device
{
    Q_OBJECT
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(int position READ position NOTIFY positionChanged)
public:
    static constexpr int AutoStopPercent = 50;

    explicit Elevator(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Elevator *find(System *system);

    int position() const { return m_position; }
    int speed() const { return m_speed; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void setSpeed(int speed);
    void sendCmdAutoCenter();
    void sendCmdPositionHeigh(short newPos, short holdPosAutomatically);
    void sendCmdPositionHeigh(short newPos);

signals:
    void positionChanged(int position);
    void speedChanged(int speed);
    void positionElevatorChanged(int height, int percentage);

private:
    void handleHeight(const CanMsgSPtr &msg);
    void sendLift(int speed, int autoCenter);

    int m_position = 0;
    int m_speed = 0;
    bool m_autoStopLatch = false;
};

} // namespace devicelib
} // namespace velk
