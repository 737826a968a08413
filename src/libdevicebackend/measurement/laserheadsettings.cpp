/*
 * Copies the head's lights, focus mode, laser and, on request, pan and tilt into fields before a
 * measurement changes them, and writes them back afterwards. A successful save sets the saved
 * mark; restoreAll requires it and clears it, so a repeated restoreAll does nothing. The single
 * restore and light methods check only the camera, so they must come after a save.
 */
#include "libdevicebackend/measurement/laserheadsettings.h"

#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;
using Velk::Library::IVelkCapability;

// A null capability counts as "not available", so optional features are skipped instead of
// dereferencing null.
bool LaserHeadSettings::can(bool (IVelkCapability::*query)()) const
{
    return capability && (capability->*query)();
}

void LaserHeadSettings::save(bool leds, bool position)
{
    if (!camera)
        return;
    if (leds) {
        ledsAuto = camera->getLedsAutomaticMode();
        ledsFar = camera->getLedsIntensityFar();
        ledsNear = camera->getLedsIntensityNear();
        if (can(&IVelkCapability::isCameraLightLateralAvailable))
            ledsLateral = camera->getLedsIntensityLateral();
    }
    light = camera->getLightIntensity();
    extraLight = camera->getExtraLightIntensity();
    // Switched off only after its level was read. A second save without a restore between would
    // lose it: 40 is stored and 0 written, then 0 is stored.
    camera->setExtraLightIntensity(0);
    focusSwitchable = can(&IVelkCapability::isCameraFocusAutoManualAvailable);
    if (focusSwitchable) {
        // The mode must be read before automatic focus is forced on the next line. Any mode other
        // than automatic comes back as manual.
        focusWasAuto = camera->getFocusMode() == IVelkCamera::FocusMode_Auto;
        camera->setFocusMode(IVelkCamera::FocusMode_Auto);
    }
    if (can(&IVelkCapability::isCameraLaserMeasurementModeAvailable))
        camera->setLaserMeasurementMode(true);
    laserState = camera->getLaserState();
    laserIntensity = int(camera->getLaserIntensity());
    if (position) {
        pan = camera->getPanPosition();
        tilt = camera->getTiltPosition();
    }
    saved = true;
}

void LaserHeadSettings::switchOffAutoFlip()
{
    if (!camera)
        return;
    // The caller has to write autoFlip back itself. A second call before that would read the false
    // written here and lose the old value.
    autoFlip = camera->getAutoFlipRotationActivated();
    camera->setAutoFlipRotationActivated(false);
}

void LaserHeadSettings::restoreLights(bool leds) const
{
    if (!camera)
        return;
    if (leds) {
        camera->setLedsAutomaticMode(ledsAuto);
        camera->setLedsIntensityFar(ledsFar);
        camera->setLedsIntensityNear(ledsNear);
        if (can(&IVelkCapability::isCameraLightLateralAvailable))
            camera->setLedsIntensityLateral(ledsLateral);
    }
    camera->setLightIntensity(light);
    camera->setExtraLightIntensity(extraLight);
}

void LaserHeadSettings::restoreFocus() const
{
    if (camera && focusSwitchable)
        camera->setFocusMode(focusWasAuto ? IVelkCamera::FocusMode_Auto
                                          : IVelkCamera::FocusMode_Manual);
}

void LaserHeadSettings::restoreLaser() const
{
    if (!camera)
        return;
    // The level goes first, so that a laser being switched on again already has its old intensity.
    camera->setLaserIntensity(IVelkCamera::LaserIntensity(laserIntensity));
    camera->setLaserState(laserState);
}

// Pass flags that match those given to save: with focusTiltPan set, pan and tilt are written even
// if save was told not to read them.
void LaserHeadSettings::restoreAll(bool leds, bool focusTiltPan)
{
    // Nothing was saved in this run (a refused camera, or a run left before its preparation):
    // writing the cleared values would switch the lights off and drive the head to zero.
    if (!camera || !saved)
        return;
    if (focusTiltPan)
        restoreFocus();
    restoreLaser();
    restoreLights(leds);
    if (focusTiltPan) {
        camera->setTiltPosition(tilt);
        camera->setPanPosition(pan);
    }
    if (can(&IVelkCapability::isCameraLaserMeasurementModeAvailable))
        camera->setLaserMeasurementMode(false);
    saved = false;
}

void LaserHeadSettings::lightsForMovement(bool allLights) const
{
    if (!camera)
        return;
    camera->setLightIntensity(light);
    if (!allLights)
        return;
    if (can(&IVelkCapability::isCameraLightLateralAvailable))
        camera->setLedsIntensityLateral(ledsLateral);
    // With automatic LEDs the near and far levels are left to the head.
    if (can(&IVelkCapability::isCameraLedsAvailable) && !ledsAuto) {
        camera->setLedsIntensityFar(ledsFar);
        camera->setLedsIntensityNear(ledsNear);
    }
}

// Writes zeros to the camera but leaves the stored levels alone, so lightsForMovement can bring
// them back: light 60 goes to 0 and then to 60 again. The extra light is not touched, as save has
// already set it to 0.
void LaserHeadSettings::lightsOff(bool allLights, bool lateral) const
{
    if (!camera)
        return;
    camera->setLightIntensity(0);
    if (!allLights)
        return;
    if (lateral && can(&IVelkCapability::isCameraLightLateralAvailable))
        camera->setLedsIntensityLateral(0);
    if (can(&IVelkCapability::isCameraLedsAvailable) && !ledsAuto) {
        camera->setLedsIntensityFar(0);
        camera->setLedsIntensityNear(0);
    }
}

} // namespace Velk::Measurement
