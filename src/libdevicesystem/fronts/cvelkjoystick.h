/*
 * Declares the holder for the two joystick modules, with one attach slot and three report slots
 * per side.
 */
#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace velk::devicelib {
// Used through pointers here, so a declaration is enough; callers that use a module need its
// header.
class Joystick;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

// Holds the first left and right joystick modules and listens to them; nothing acts on their
// reports yet.
class LIBDEVICESYSTEM_EXPORT CVelkJoystick : public QObject
{
    Q_OBJECT

public:
    explicit CVelkJoystick(velk::devicelib::System *system, QObject *parent = nullptr);
    ~CVelkJoystick() override;

    // Null until the module of that side has been announced and attached, so check before use.
    velk::devicelib::Joystick *leftJoystick() const { return m_leftJoystick; }
    velk::devicelib::Joystick *rightJoystick() const { return m_rightJoystick; }

public slots:
    // Takes the node id under which the system knows the module, not the module itself.
    void onAddedRealDeviceLeftJoystick(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceRightJoystick(velk::devicelib::CanId::NodeId nodeId);
    void onLeftButtonStateChanged(short state, uchar value);
    void onLeftJoystickStateChanged(signed char xAxis, signed char yAxis, signed char zAxis);
    void onLeftIncrementalCounterValueCnaged(uchar id, uchar change, uchar pulse);
    void onRightButtonStateChanged(short state, uchar value);
    void onRightJoystickStateChanged(signed char xAxis, signed char yAxis, signed char zAxis);
    void onRightIncrementalCounterValueCnaged(uchar id, uchar change, uchar pulse);

private:
    velk::devicelib::System *m_system;
    // Both start as null, which is what lets attachOnce tell a free side from one already taken.
    velk::devicelib::Joystick *m_rightJoystick = nullptr;
    velk::devicelib::Joystick *m_leftJoystick = nullptr;
};

} // namespace Velk::Library
