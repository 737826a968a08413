#pragma once

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QObject>
#include <QTimer>

namespace velk {
namespace devicelib {

// Runs camera movement macros in software for heads that cannot run them: one step per
// 100 ms tick, waiting for the reported pan and tilt where a step needs them. Owned by its
// camera; GUI thread.
class LIBDEVICEBUS_EXPORT CLegacyCameraMacroHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 100;

    explicit CLegacyCameraMacroHandler(Camera *camera);

    void ExecuteCameraMacro(MacroNumber macro);
    void StopCameraMacro();
    bool IsRunning() const { return m_timer.isActive(); }
    void StopMovementMacro();
    void ResetMacroState();
    // One step of the current macro; false when it has ended or has no steps.
    bool ExecuteNextMacroStep();

private slots:
    void OnTimer();

private:
    bool panTiltStep(short panAngle);
    bool turnStep(signed char turnSpeed, int windowLow, int windowHigh, signed char backSpeed);
    bool laserRingStep();
    void advance(int wait);
    bool panIn(int low, int high) const;
    void lookAt(short pan, short tilt);

    int m_step = 0;
    int m_delay = 0;
    uchar m_savedLight = 0;
    MacroNumber m_macro = MacroNumber_None;
    Camera *m_camera;
    QTimer m_timer;
};

} // namespace devicelib
} // namespace velk
