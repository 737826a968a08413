#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QtGlobal>

namespace Velk::Library {
class IVelkCamera;
class IVelkCapability;
} // namespace Velk::Library

namespace Velk::Measurement {

// The camera head's settings that a laser measurement changes: saved at its start, changed for
// the pictures and put back when it ends. The owner sets the devices of its run; GUI thread.
struct LIBDEVICEBACKEND_EXPORT LaserHeadSettings
{
    Velk::Library::IVelkCamera *camera = nullptr;
    Velk::Library::IVelkCapability *capability = nullptr;

    bool saved = false;
    bool autoFlip = false;
    uchar light = 0;
    uchar extraLight = 0;
    bool ledsAuto = false;
    int ledsFar = 0;
    int ledsNear = 0;
    int ledsLateral = 0;
    bool focusSwitchable = false;
    bool focusWasAuto = false;
    int shutter = 0;
    int iris = 0;
    int gain = 0;
    int laserIntensity = 0;
    bool laserState = false;
    qint16 pan = 0;
    qint16 tilt = 0;

    bool can(bool (Velk::Library::IVelkCapability::*query)()) const;

    // Saves the LEDs (with `leds`), light and extra light, switching the extra light off; the
    // focus, switching it to automatic; switches the laser measurement mode on; saves the laser
    // and, with `position`, pan and tilt.
    void save(bool leds, bool position);
    // Saves the automatic flip and switches it off.
    void switchOffAutoFlip();
    void restoreLights(bool leds) const;
    void restoreFocus() const;
    void restoreLaser() const;
    // All at once, when saved: focus, laser, lights, tilt and pan, laser measurement mode off;
    // without `focusTiltPan` focus, tilt and pan stay.
    void restoreAll(bool leds, bool focusTiltPan);
    // The lights for the head's movement: the light, with `allLights` also the lateral LEDs and
    // the far and near LEDs when they are not automatic.
    void lightsForMovement(bool allLights) const;
    // Dark for a picture: the light, with `allLights` also the far and near LEDs when they are
    // not automatic, and with `lateral` the lateral LEDs.
    void lightsOff(bool allLights, bool lateral) const;
};

} // namespace Velk::Measurement
