/*
 * Exposes a two-press pipe measurement to QML as bindable properties and callable slots. QML picks
 * a stick type or gives a length, then calls one slot at the lower touch point and another at the
 * upper one. The lower tilt is held in the object in between, so the two calls form a pair in that
 * order. Results, texts and progress sit in plain members that the inline getters return, and each
 * property names the signal that refreshes its bindings.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QString>

namespace Velk::Measurement {

// The pipe's diameter from the two tilts at which a stick of known length touches the bottom
// and the top of the pipe. QML drives it directly; no timer, no camera preparation.
class LIBDEVICEBACKEND_EXPORT MeasurementPushStick : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EPushStickState pushStickState READ pushStickState WRITE setPushStickState NOTIFY
                       pushStickStateChanged)
    Q_PROPERTY(EPushStickType pushStickType READ pushStickType WRITE setPushStickType NOTIFY
                       pushStickTypeChanged)
    Q_PROPERTY(float pushStickLength READ pushStickLength WRITE setPushStickLength NOTIFY
                       pushStickLengthChanged)
    Q_PROPERTY(float diameterMMPushStick READ diameterMMPushStick WRITE setDiameterMMPushStick
                       NOTIFY diameterMMPushStickChanged)
    Q_PROPERTY(QString headerMeasurementText READ headerMeasurementText WRITE
                       setHeaderMeasurementText NOTIFY headerMeasurementTextChanged)
    Q_PROPERTY(QString bodyMeasurementText READ bodyMeasurementText WRITE setBodyMeasurementText
                       NOTIFY bodyMeasurementTextChanged)
    Q_PROPERTY(int measurementProgressBar READ measurementProgressBar WRITE
                       setMeasurementProgressBar NOTIFY measurementProgressBarChanged)
    // Why the last top press gave no diameter; empty after a good one.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    enum EPushStickType {
        EPushStickNone = 0,
        EPushStick295 = 1,
        EPushStick160 = 2,
        EPushStick100 = 3,
        EPushStick85 = 4,
        EPushStickUser = 5
    };
    // Q_ENUM has to follow the enum it registers; it lets QML use the enumerators by name.
    Q_ENUM(EPushStickType)

    enum EPushStickState {
        // Values 1 to 5 equal those of EPushStickType, so a stick and its state share a number,
        // for example 3 for EPushStick100 and EStatePushStick100. Renumbering one enum alone
        // breaks that match; 6 and 7 have no stick type.
        EStatePushStickNoSelected = 0,
        EStatePushStick295 = 1,
        EStatePushStick160 = 2,
        EStatePushStick100 = 3,
        EStatePushStick85 = 4,
        EStatePushStickUser = 5,
        EStatePushStickBottonPos = 6,
        EStatePushStickResult = 7
    };
    Q_ENUM(EPushStickState)

    explicit MeasurementPushStick(QObject *parent = nullptr);

    EPushStickState pushStickState() const { return m_state; }
    EPushStickType pushStickType() const { return m_type; }
    float pushStickLength() const { return m_length; }
    float diameterMMPushStick() const { return m_diameter; }
    QString headerMeasurementText() const { return m_header; }
    QString bodyMeasurementText() const { return m_body; }
    int measurementProgressBar() const { return m_progress; }
    // Read-only for QML: the property has no WRITE and setErrorText is private.
    QString errorText() const { return m_errorText; }
    // Neither a property nor a slot, so C++ callers can read it but QML cannot.
    float bottomTilt() const { return m_bottomTilt; }

public slots:
    void setPushStickState(EPushStickState state);
    void setPushStickType(EPushStickType type);
    void setPushStickLength(float length);
    void setDiameterMMPushStick(float diameter);
    void setHeaderMeasurementText(const QString &text);
    void setBodyMeasurementText(const QString &text);
    void setMeasurementProgressBar(int value);
    // QML calls slots by name at run time, so a renamed slot still compiles and fails only when
    // QML calls it.
    void setCameraPushStickBotton();
    void setCameraPushStickTop();

signals:
    void pushStickStateChanged();
    void pushStickTypeChanged();
    void pushStickLengthChanged();
    void diameterMMPushStickChanged();
    void headerMeasurementTextChanged();
    void bodyMeasurementTextChanged();
    void measurementProgressBarChanged();
    void errorTextChanged();

private:
    void setErrorText(const QString &text);

    QString m_header;
    QString m_body;
    EPushStickType m_type = EPushStickNone;
    EPushStickState m_state = EStatePushStickNoSelected;
    float m_length = 0.0f;
    float m_diameter = 0.0f;
    float m_bottomTilt = 0.0f;
    float m_topTilt = 0.0f;
    int m_classId = 0;
    int m_progress = 50;
    QString m_errorText;
};

} // namespace Velk::Measurement
