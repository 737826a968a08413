/*
 * Presents the panel's inputs as read-only Qt properties backed by cached members, with the video
 * bypass as the one writable property. Incoming frames reach receiveCanMsg, which updates the
 * members and emits the matching signals; the getters only return what was last stored. Before the
 * first frame arrives they return the initial values below.
 */
#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The operator's control panel: two joysticks with buttons, two hardware buttons, a 6D
// position and the analog video bypass switch. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT ControlPanel : public Device
{
    Q_OBJECT
    Q_PROPERTY(int joystick1X READ joystick1XJoystick1X NOTIFY joystick1XChanged)
    Q_PROPERTY(int joystick1Y READ joystick1XJoystick1Y NOTIFY joystick1YChanged)
    Q_PROPERTY(int joystick2X READ joystick1XJoystick2X NOTIFY joystick2XChanged)
    Q_PROPERTY(int joystick2Y READ joystick1XJoystick2Y NOTIFY joystick2YChanged)
    Q_PROPERTY(bool hardware1Button READ hardware1Button NOTIFY hardware1ButtonChanged)
    Q_PROPERTY(bool hardware2Button READ hardware2Button NOTIFY hardware2ButtonChanged)
    Q_PROPERTY(bool joystick1Button READ joystick1Button NOTIFY joystick1ButtonChanged)
    Q_PROPERTY(bool joystick2Button READ joystick2Button NOTIFY joystick2ButtonChanged)
    Q_PROPERTY(int position6d READ position6d NOTIFY position6dChanged)
    Q_PROPERTY(bool analogVideoOutputBypassCPU READ getAnalogVideoOutputBypassCPU WRITE
                       setAnalogVideoOutputBypassCPU NOTIFY analogVideoOutputBypassCPUChanged)
public:
    explicit ControlPanel(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static ControlPanel *find(System *system);

    // The READ entries of the properties above refer to these getters by name, so a rename has to
    // change both places.
    int joystick1XJoystick1X() const { return m_joystick[0]; }
    int joystick1XJoystick1Y() const { return m_joystick[1]; }
    int joystick1XJoystick2X() const { return m_joystick[2]; }
    int joystick1XJoystick2Y() const { return m_joystick[3]; }
    bool hardware1Button() const { return m_hardware1Button; }
    bool hardware2Button() const { return m_hardware2Button; }
    // The joystick buttons are kept as raw numbers; any value other than 0 counts as pressed.
    bool joystick1Button() const { return m_joystick1Button != 0; }
    bool joystick2Button() const { return m_joystick2Button != 0; }
    int position6d() const { return m_position6d; }
    bool getAnalogVideoOutputBypassCPU() const { return m_bypassCPU; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    // Types in slots and signals are written with their full namespace because moc records
    // signatures as text, and string-based connections compare that text.
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    velk::devicelib::CanMsgSPtr getBRRStatusMessage() override;
    void setAnalogVideoOutputBypassCPU(bool analogVideoOutputBypassCPU);

signals:
    void joystick1XChanged(int joystick1X);
    void joystick1YChanged(int joystick1Y);
    void joystick2XChanged(int joystick2X);
    void joystick2YChanged(int joystick2Y);
    void hardware1ButtonChanged(bool hardware1Button);
    void hardware2ButtonChanged(bool hardware2Button);
    void joystick1ButtonChanged(bool joystick1Button);
    void joystick2ButtonChanged(bool joystick2Button);
    void position6dChanged(int position6d);
    void analogVideoOutputBypassCPUChanged(bool bypassCPU);
    // Emitted for each complete input frame even if nothing changed, after the individual change
    // signals of that frame.
    void ioControl(int joystick1X, int joystick1Y, int joystick2X, int joystick2Y,
                   bool joystick1Button, bool joystick2Button, bool hardware1Button,
                   bool hardware2Button);

private:
    // Expects a non-null message; receiveCanMsg checks this before the call.
    void handleIoControl(const CanMsgSPtr &msg);

    // Order: joystick 1 X, joystick 1 Y, joystick 2 X, joystick 2 Y, the same as bytes 0 to 3 of
    // the frame. Each holds a signed byte, -128..127.
    int m_joystick[4] = {0, 0, 0, 0};
    bool m_hardware1Button = false;
    bool m_hardware2Button = false;
    int m_joystick1Button = 0;
    int m_joystick2Button = 0;
    // Starts at 0, so a first report of 0 emits no signal.
    int m_position6d = 0;
    bool m_bypassCPU = true;
};

} // namespace devicelib
} // namespace velk
