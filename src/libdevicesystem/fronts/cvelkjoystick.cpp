/*
 * Attaches one left and one right joystick module and subscribes to their buttons, axes and
 * counters. The constructor connects to the system's announcements, each announcement looks up the
 * module by node id, and a successful attach makes the three connections for that side.
 */
#include "libdevicesystem/fronts/cvelkjoystick.h"

#include "libdevicebus/devices/joystick.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "liblogging/clogger.h"

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using velk::devicelib::Joystick;

// The parent takes ownership in the usual Qt way. Modules announced before this object exists are
// not picked up here, as the constructor only connects.
CVelkJoystick::CVelkJoystick(velk::devicelib::System *system, QObject *parent)
    : QObject(parent), m_system(system)
{
    connect(m_system, &velk::devicelib::System::addedRealDeviceLeftJoystick, this,
            &CVelkJoystick::onAddedRealDeviceLeftJoystick);
    connect(m_system, &velk::devicelib::System::addedRealDeviceRightJoystick, this,
            &CVelkJoystick::onAddedRealDeviceRightJoystick);
}

// Deletes neither joystick: the modules are used here but not owned. QObject drops the connections
// on destruction.
CVelkJoystick::~CVelkJoystick() = default;

// The left and right sides have separate pointers, so a left module that is already held doesn't
// keep a right one from being attached.
void CVelkJoystick::onAddedRealDeviceLeftJoystick(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Joystick>(m_system, nodeId, m_leftJoystick,
                              QStringLiteral("onAddedRealDeviceLeftJoystick Left Joystick not "
                                             "present or already assigned")))
        return;
    // Made only after a successful attach, so the pointer is set and each signal is connected
    // once. Connecting before that would use a null sender.
    connect(m_leftJoystick, &Joystick::buttonStateChanged, this,
            &CVelkJoystick::onLeftButtonStateChanged);
    connect(m_leftJoystick, &Joystick::joystickStateChanged, this,
            &CVelkJoystick::onLeftJoystickStateChanged);
    connect(m_leftJoystick, &Joystick::incrementalCounterValueCnaged, this,
            &CVelkJoystick::onLeftIncrementalCounterValueCnaged);
}

void CVelkJoystick::onAddedRealDeviceRightJoystick(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Joystick>(m_system, nodeId, m_rightJoystick,
                              QStringLiteral("onAddedRealDeviceRightJoystick Right Joystick not "
                                             "present or already assigned")))
        return;
    // The same class serves both sides; which slots it is connected to is all that marks this
    // module as the right one.
    connect(m_rightJoystick, &Joystick::buttonStateChanged, this,
            &CVelkJoystick::onRightButtonStateChanged);
    connect(m_rightJoystick, &Joystick::joystickStateChanged, this,
            &CVelkJoystick::onRightJoystickStateChanged);
    connect(m_rightJoystick, &Joystick::incrementalCounterValueCnaged, this,
            &CVelkJoystick::onRightIncrementalCounterValueCnaged);
}

// The joysticks' reports have no user yet; the slots keep the connections in place for one.
void CVelkJoystick::onLeftButtonStateChanged(short, uchar) { }
// The parameters must stay compatible with the signal, since pointer-based connections are checked
// when compiling.
void CVelkJoystick::onLeftJoystickStateChanged(signed char, signed char, signed char) { }
void CVelkJoystick::onLeftIncrementalCounterValueCnaged(uchar, uchar, uchar) { }
void CVelkJoystick::onRightButtonStateChanged(short, uchar) { }
void CVelkJoystick::onRightJoystickStateChanged(signed char, signed char, signed char) { }
void CVelkJoystick::onRightIncrementalCounterValueCnaged(uchar, uchar, uchar) { }

} // namespace Velk::Library
