#include "libdevicesystem/fronts/cvelkjoystick.h"

#include "libdevicebus/devices/joystick.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "liblogging/clogger.h"

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using velk::devicelib::Joystick;

CVelkJoystick::CVelkJoystick(velk::devicelib::System *system, QObject *parent)
    : QObject(parent), m_system(system)
{
    connect(m_system, &velk::devicelib::System::addedRealDeviceLeftJoystick, this,
            &CVelkJoystick::onAddedRealDeviceLeftJoystick);
    connect(m_system, &velk::devicelib::System::addedRealDeviceRightJoystick, this,
            &CVelkJoystick::onAddedRealDeviceRightJoystick);
}

CVelkJoystick::~CVelkJoystick() = default;

void CVelkJoystick::onAddedRealDeviceLeftJoystick(velk::devicelib::CanId::NodeId nodeId)
{
    Joystick *joystick = deviceOnNode<Joystick>(m_system, nodeId);
    if (!joystick || m_leftJoystick) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Start-up CAN nodeID"),
                            QStringLiteral("onAddedRealDeviceLeftJoystick Left Joystick not "
                                           "present or already assigned"));
        return;
    }
    m_leftJoystick = joystick;
    connect(joystick, &Joystick::buttonStateChanged, this,
            &CVelkJoystick::onLeftButtonStateChanged);
    connect(joystick, &Joystick::joystickStateChanged, this,
            &CVelkJoystick::onLeftJoystickStateChanged);
    connect(joystick, &Joystick::incrementalCounterValueCnaged, this,
            &CVelkJoystick::onLeftIncrementalCounterValueCnaged);
}

void CVelkJoystick::onAddedRealDeviceRightJoystick(velk::devicelib::CanId::NodeId nodeId)
{
    Joystick *joystick = deviceOnNode<Joystick>(m_system, nodeId);
    if (!joystick || m_rightJoystick) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Start-up CAN nodeID"),
                            QStringLiteral("onAddedRealDeviceRightJoystick Right Joystick not "
                                           "present or already assigned"));
        return;
    }
    m_rightJoystick = joystick;
    connect(joystick, &Joystick::buttonStateChanged, this,
            &CVelkJoystick::onRightButtonStateChanged);
    connect(joystick, &Joystick::joystickStateChanged, this,
            &CVelkJoystick::onRightJoystickStateChanged);
    connect(joystick, &Joystick::incrementalCounterValueCnaged, this,
            &CVelkJoystick::onRightIncrementalCounterValueCnaged);
}

// The joysticks' reports have no user yet; the slots keep the connections in place for one.
void CVelkJoystick::onLeftButtonStateChanged(short, uchar) { }
void CVelkJoystick::onLeftJoystickStateChanged(signed char, signed char, signed char) { }
void CVelkJoystick::onLeftIncrementalCounterValueCnaged(uchar, uchar, uchar) { }
void CVelkJoystick::onRightButtonStateChanged(short, uchar) { }
void CVelkJoystick::onRightJoystickStateChanged(signed char, signed char, signed char) { }
void CVelkJoystick::onRightIncrementalCounterValueCnaged(uchar, uchar, uchar) { }

} // namespace Velk::Library
