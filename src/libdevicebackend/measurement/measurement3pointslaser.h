/*
 * Declares the three-direction variant of LaserMeasurementFrame, which calls the overrides below
 * and holds the state, the records and the published result. This class adds the step sequence,
 * the circle calculation and the optional elevator move, and exposes them to the user interface as
 * Qt properties. The elevator option is read only at the result step, so it can still be changed
 * during a run.
 */
#pragma once

#include "libdevicebackend/measurement/lasermeasurementframe.h"

namespace Velk::Measurement {

// The pipe's inner diameter from the laser spot spacing in three pan directions: three wall
// points give a circle. Optionally moves the elevator to the pipe's centre height afterwards.
class LIBDEVICEBACKEND_EXPORT Measurement3PointsLaser : public LaserMeasurementFrame
{
    Q_OBJECT
    Q_PROPERTY(bool isAuto3pointsCenterElevator READ getIsAuto3pointsCenterElevator WRITE
                       setIsAuto3pointsCenterElevator NOTIFY isAuto3pointsCenterElevatorChanged)
    Q_PROPERTY(EDiameter3PointsLaserState diameter3PointsLaserState READ diameter3PointsLaserState
                       WRITE setDiameter3PointsLaserState NOTIFY diameter3PointsLaserStateChanged)
    Q_PROPERTY(float diameterMM3PointsLaser READ diameterMM3PointsLaser WRITE
                       setDiameterMM3PointsLaser NOTIFY diameterMM3PointsLaserChanged)

public:
    // The step code also passes these as bare numbers, 1 to start and 3 to stop waiting for the
    // operator, so the values must not be renumbered.
    enum EDiameter3PointsLaserState {
        EStateDiameter3PInit = 0,
        EStateDiameter3P_StartWaitOperation = 1,
        EStateDiameter3PPlay = 2,
        EStateDiameter3P_StopWaitOperation = 3,
        EStateDiameter3PResult = 4,
        EStateDiameter3PEnd = 5
    };
    Q_ENUM(EDiameter3PointsLaserState)

    Measurement3PointsLaser(Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
                            Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
                            CPhotoProcessor &processor, QObject *parent = nullptr);

    EDiameter3PointsLaserState diameter3PointsLaserState() const
    {
        return EDiameter3PointsLaserState(m_state);
    }
    float diameterMM3PointsLaser() const { return m_result; }
    // The index must be 0 to 2, in the order in which the directions are measured.
    const PointRecord &record(int index) const { return m_records[index]; }
    // In millimetres, and meaningful only after a successful run has filled both the diameter and
    // the distances.
    int calculateElevatorMovement() const;

public slots:
    void setDiameter3PointsLaserState(EDiameter3PointsLaserState state);
    void setDiameterMM3PointsLaser(float diameter);
    void setIsAuto3pointsCenterElevator(bool on);
    bool getIsAuto3pointsCenterElevator() const { return m_centerElevator; }

signals:
    void diameter3PointsLaserStateChanged();
    void diameterMM3PointsLaserChanged();
    void isAuto3pointsCenterElevatorChanged();

protected:
    void runStep() override;
    bool acceptsClassId(int classId) const override;
    // Decides the third pan angle and which record serves as the reference for the elevator.
    bool horizontalLayout() const override;
    int pointCount() const override { return 3; }
    bool savesLeds() const override { return true; }
    void setStateValue(int state) override;
    void setResultValue(float result) override { setDiameterMM3PointsLaser(result); }

    void play() override;

private:
    void clearSaved();
    // False when the three points give no circle; the diameter is then left unchanged.
    bool calculateDiameter();

    // On by default, so a successful run moves the elevator unless the option is switched off
    // first.
    bool m_centerElevator = true;
    // Working value in millimetres; it reaches m_result only through publishResult().
    float m_diameter = 0.0f;
};

} // namespace Velk::Measurement
