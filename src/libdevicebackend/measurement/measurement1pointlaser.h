/*
 * Declares the one-point variant of LaserMeasurementFrame: the frame calls the protected
 * overrides, and this class supplies the step sequence, the skid heights and the Qt properties for
 * the user interface. State and result live in the frame's m_state and m_result, and the setters
 * here add the matching change signals. The skid type must be chosen before play() confirms it,
 * since the height is worked out at that moment.
 */
#pragma once

#include "libdevicebackend/measurement/lasermeasurementframe.h"

namespace Velk::Measurement {

// The pipe's diameter from a push camera on a skid: the spot spacing on the crown, looked at
// straight up, plus the skid's height and the head's offset.
class LIBDEVICEBACKEND_EXPORT Measurement1PointLaser : public LaserMeasurementFrame
{
    Q_OBJECT
    Q_PROPERTY(EDiameter1PointLaserState diameter1PointLaserState READ diameter1PointLaserState
                       WRITE setDiameter1PointLaserState NOTIFY diameter1PointLaserStateChanged)
    Q_PROPERTY(float diameterMM1PointLaser READ diameterMM1PointLaser WRITE setDiameterMM1PointLaser
                       NOTIFY diameterMM1PointLaserChanged)
    Q_PROPERTY(ESkidType skidType READ skidType WRITE setSkidType NOTIFY skidTypeChanged)

public:
    // The frame passes states as plain ints and setStateValue() casts them back, so the numbers
    // matter and not just the names.
    enum EDiameter1PointLaserState {
        EStateDiameter1PInit = 0,
        EStateDiameter1P_StartWaitOperation = 1,
        EStateDiameter1PPlay = 2,
        EStateDiameter1P_StopWaitOperation = 3,
        EStateDiameter1PResult = 4,
        EStateDiameter1PEnd = 5
    };
    Q_ENUM(EDiameter1PointLaserState)

    enum ESkidType {
        // The values serve as offsets into the skid titles, so a new type needs a title in the
        // same place and a height in heightOf().
        ESkidNone = 0,
        ESkid75mm = 1,
        ESkid110mm = 2,
        ESkid130mm = 3,
        ESkidSmallBRT45 = 4,
        ESkidBigBRT45 = 5
    };
    Q_ENUM(ESkidType)

    Measurement1PointLaser(Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
                           Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
                           CPhotoProcessor &processor, QObject *parent = nullptr);

    EDiameter1PointLaserState diameter1PointLaserState() const
    {
        return EDiameter1PointLaserState(m_state);
    }
    // The published result. m_diameter holds the working value until step 36 hands it over.
    float diameterMM1PointLaser() const { return m_result; }
    ESkidType skidType() const { return m_skidType; }
    const PointRecord &record() const { return m_records[0]; }

public slots:
    void setDiameter1PointLaserState(EDiameter1PointLaserState state);
    void setDiameterMM1PointLaser(float diameter);
    void setSkidType(ESkidType type);

signals:
    void diameter1PointLaserStateChanged();
    void diameterMM1PointLaserChanged();
    void skidTypeChanged();

protected:
    void runStep() override;
    bool acceptsClassId(int classId) const override;
    bool horizontalLayout() const override { return false; }
    int pointCount() const override { return 1; }
    bool savesLeds() const override { return false; }
    void setStateValue(int state) override;
    // Lets the frame publish a result without knowing this class's property or signal.
    void setResultValue(float result) override { setDiameterMM1PointLaser(result); }
    void modelPrepared() override;

    void play() override;

private:
    void selectedSkid();
    void updateCurrentSkid();
    void resetSkid();
    float heightOf(int type) const;

    ESkidType m_skidType = ESkidNone;
    // Skid heights in millimetres for the current camera model, all zero until modelPrepared()
    // meets a class id it knows.
    float m_heightNone = 0.0f;
    float m_height75 = 0.0f;
    float m_height110 = 0.0f;
    float m_height130 = 0.0f;
    // In centimetres, unlike the heights above, and fixed when the skid is confirmed: a later
    // setSkidType() does not change it.
    float m_chosenHeightCm = 0.0f;
    bool m_skidSelected = false;
    float m_diameter = 0.0f;
};

} // namespace Velk::Measurement
