/*
 * Plays camera macros as a small state machine driven by a QTimer. ExecuteCameraMacro clears the
 * old state and starts the timer; each tick first uses up m_delay and then runs step m_step of
 * m_macro. A step either sends its commands and calls advance, or changes nothing and is tried
 * again on the next tick. Once a step function returns false, ResetMacroState stops the timer.
 */
#include "libdevicebus/devices/clegacycameramacrohandler.h"

namespace velk {
namespace devicelib {

// The pointer is used without a check in every step, so camera must not be null.
CLegacyCameraMacroHandler::CLegacyCameraMacroHandler(Camera *camera) : m_camera(camera)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &CLegacyCameraMacroHandler::OnTimer);
    ResetMacroState();
}

void CLegacyCameraMacroHandler::ExecuteCameraMacro(MacroNumber macro)
{
    // The reset has to come before m_macro is set, because it puts m_macro back to
    // MacroNumber_None. A macro that is still running is replaced.
    ResetMacroState();
    StopMovementMacro();
    m_macro = macro;
    m_timer.start();
}

void CLegacyCameraMacroHandler::StopCameraMacro()
{
    StopMovementMacro();
    ResetMacroState();
}

void CLegacyCameraMacroHandler::StopMovementMacro()
{
    m_camera->svcSendCameraPanSpeed(0);
    m_camera->svcSendCameraTiltSpeed(0);
}

void CLegacyCameraMacroHandler::ResetMacroState()
{
    m_timer.stop();
    m_step = 0;
    m_delay = 0;
    m_macro = MacroNumber_None;
}

void CLegacyCameraMacroHandler::OnTimer()
{
    // A delay of n skips n ticks, so the next step runs n + 1 ticks later: advance(5) means 600
    // ms.
    if (m_delay > 0) {
        --m_delay;
        return;
    }
    if (!ExecuteNextMacroStep())
        ResetMacroState();
}

void CLegacyCameraMacroHandler::advance(int wait)
{
    ++m_step;
    m_delay = wait;
}

bool CLegacyCameraMacroHandler::panIn(int low, int high) const
{
    const int pan = m_camera->panPosition();
    return pan >= low && pan <= high;
}

void CLegacyCameraMacroHandler::lookAt(short pan, short tilt)
{
    m_camera->svcSendCameraPanPosTextGen(pan);
    m_camera->svcSendCameraTiltPosTextGen(tilt);
}

bool CLegacyCameraMacroHandler::ExecuteNextMacroStep()
{
    // Macros without steps end here on their first tick, which stops the timer.
    switch (m_macro) {
    case MacroNumber_PanRight:
        return panTiltStep(-90);
    case MacroNumber_PanLeft:
        return panTiltStep(90);
    case MacroNumber_LookUp:
        return panTiltStep(0);
    case MacroNumber_LookDown:
        return panTiltStep(-179);
    case MacroNumber_RotateLeft:
        return turnStep(35, -19, -1, 30);
    case MacroNumber_RotateRight:
        return turnStep(-35, 1, 20, -30);
    case MacroNumber_LaserRing:
        return laserRingStep();
    default:
        return false;
    }
}

bool CLegacyCameraMacroHandler::panTiltStep(short panAngle)
{
    // Pan goes first and tilt follows six ticks later. LookUp, for example, sends pan 0 and then
    // tilt 90.
    switch (m_step) {
    case 0:
        m_camera->svcSendCameraPanPosTextGen(panAngle);
        advance(5);
        return true;
    case 1:
        m_camera->svcSendCameraTiltPosTextGen(90);
        advance(2);
        return true;
    default:
        return false;
    }
}

bool CLegacyCameraMacroHandler::turnStep(signed char turnSpeed, int windowLow, int windowHigh,
                                         signed char backSpeed)
{
    switch (m_step) {
    case 0:
        lookAt(0, 90);
        advance(0);
        return true;
    case 1:
        // Turning starts only when the head reports exactly pan 0 and tilt 90; until then the step
        // repeats.
        if (m_camera->panPosition() == 0 && m_camera->tiltPosition() == 90) {
            m_camera->svcSendCameraPanSpeedTextGen(turnSpeed);
            advance(10);
        }
        return true;
    case 2:
        // The window leaves out 0, so the start position cannot end the turn. RotateLeft turns at
        // 35 until pan reports -19..-1, then drives to 0 at speed 30.
        if (panIn(windowLow, windowHigh)) {
            m_camera->svcSendCameraPanPosWithSpeedTextGen(0, backSpeed);
            advance(10);
        }
        return true;
    case 3:
        if (m_camera->panPosition() == 0) {
            lookAt(0, 0);
            advance(1);
        }
        return true;
    default:
        return false;
    }
}

bool CLegacyCameraMacroHandler::laserRingStep()
{
    switch (m_step) {
    case 0:
        lookAt(0, 90);
        // The level is read before step 1 sets the light to 0, so that step 8 can put it back.
        m_savedLight = m_camera->light();
        advance(0);
        return true;
    case 1:
        if (m_camera->panPosition() == 0 && m_camera->tiltPosition() == 90) {
            m_camera->setLight(0);
            advance(8);
        }
        return true;
    case 2:
        m_camera->setLaser(75);
        advance(0);
        return true;
    case 3:
        m_camera->svcSendCameraPanSpeedTextGen(-45);
        advance(10);
        return true;
    case 4:
        // Same scheme as in turnStep: after the delay, a pan of 1..20 ends the turn and the head
        // is sent to 0.
        if (panIn(1, 20)) {
            m_camera->svcSendCameraPanPosWithSpeedTextGen(0, -40);
            advance(10);
        }
        return true;
    case 5:
        if (m_camera->panPosition() == 0) {
            m_camera->setLaser(0);
            advance(8);
        }
        return true;
    case 6:
        m_camera->setLight(50);
        advance(0);
        return true;
    case 7:
        if (m_camera->panPosition() == 0) {
            lookAt(0, 0);
            advance(1);
        }
        return true;
    case 8:
        m_camera->setLight(m_savedLight);
        advance(0);
        return true;
    default:
        return false;
    }
}

} // namespace devicelib
} // namespace velk
