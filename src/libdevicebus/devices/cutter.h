/*
 * Declares the command slots, status signals and lookup that the cutter models build on. A model
 * calls registerModelCapability from its registerCapabilities override and findAllWith from its
 * own findAll. Its receiveCanMsg override passes on to Cutter what it does not handle itself, and
 * Cutter in turn passes unknown ids to Device.
 */
#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// These four are aliases of one type, so the compiler accepts one in place of another and cannot
// overload on them.
typedef unsigned char CutterControlSubId;
typedef unsigned char OperationModeControlSubId;
typedef unsigned char ManualMovementControlSubId;
typedef unsigned char FanControlSubId;

// A cutter robot: spindle, axes, light and fan commands, and its status frames as signals.
// GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Cutter : public Device
{
    Q_OBJECT
public:
    explicit Cutter(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Cutter *find(System *system);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    // The parameter type is spelled with its full namespace because moc records it as written, and
    // string-based connections compare those names.
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    virtual void sendCutterEnableMsg(velk::devicelib::CutterControlSubId subId,
                                     unsigned char value);
    virtual void sendCutterSpeedMsg(velk::devicelib::CutterControlSubId subId, unsigned char value);
    virtual void sendOperationModeControlMsg(velk::devicelib::OperationModeControlSubId subId,
                                             unsigned char value);
    virtual void sendManualMovementControlMsg(velk::devicelib::ManualMovementControlSubId subId,
                                              signed char value);
    virtual void sendLightControlMsg(unsigned char value);
    virtual void sendFanControlMsg(velk::devicelib::FanControlSubId subId, unsigned char value);

signals:
    // Cutter emits only 0 or 1 here, whatever nonzero byte the frame held.
    void cutterAxisAutoChanged(uchar value);
    void cutterModeChanged(uchar value);
    // Cutter does not emit this itself; CutterLMC43 does, with state as 0 or 1.
    void batteryStatusChanged(uchar batteryId, uchar charge, uchar state);
    void cutterTiltChanged(short tiltPosition);
    void cutterPanChanged(short panPosition);
    void fanStatusChanged(bool enabled, uchar mode);
    void cutterSpindleFeedbackChanged(int speed, float power);

protected:
    // The model-specific capability for its standard and HD class ids.
    void registerModelCapability(DeviceId::ClassId standard, Capability standardCapability,
                                 DeviceId::ClassId hd, Capability hdCapability);
    static QList<Device *> findAllWith(System *system, Capability capability);

private:
    void sendControl(unsigned char command, unsigned char subId, unsigned char value);
};

} // namespace devicelib
} // namespace velk
