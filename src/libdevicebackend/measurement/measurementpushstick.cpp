/*
 * Works out a pipe diameter from two camera tilt angles and the length of the push stick, without
 * a laser. The order matters: choose the stick or set its length, call setCameraPushStickBotton()
 * at the lower position, then setCameraPushStickTop(), which reads the second angle and
 * calculates. Refusals are reported through the error text and leave the previous diameter in
 * place.
 */
#include "libdevicebackend/measurement/measurementpushstick.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libtranslation/ctranslator.h"

#include <cmath>

namespace Velk::Measurement {

namespace {
constexpr double StickPi = 3.141592653589793;
}

MeasurementPushStick::MeasurementPushStick(QObject *parent) : QObject(parent) { }

void MeasurementPushStick::setPushStickState(EPushStickState state)
{
    m_state = state;
    emit pushStickStateChanged();
}

void MeasurementPushStick::setPushStickType(EPushStickType type)
{
    m_type = type;
    switch (type) {
    case EPushStick295:
        setPushStickLength(295.0f);
        setPushStickState(EStatePushStick295);
        break;
    case EPushStick160:
        setPushStickLength(160.0f);
        setPushStickState(EStatePushStick160);
        break;
    case EPushStick100:
        setPushStickLength(100.0f);
        setPushStickState(EStatePushStick100);
        break;
    case EPushStick85:
        setPushStickLength(85.0f);
        setPushStickState(EStatePushStick85);
        break;
    case EPushStickNone:
        setPushStickLength(0.0f);
        // Length 0 makes setCameraPushStickTop() refuse to calculate until a stick is chosen.
        setPushStickState(EStatePushStickNoSelected);
        break;
    case EPushStickUser:
        // The length is not touched: for a user-defined stick it comes from setPushStickLength().
        setPushStickState(EStatePushStickUser);
        break;
    default:
        break;
    }
    emit pushStickTypeChanged();
}

void MeasurementPushStick::setPushStickLength(float length)
{
    m_length = length;
    emit pushStickLengthChanged();
    emit pushStickStateChanged();
}

void MeasurementPushStick::setDiameterMMPushStick(float diameter)
{
    m_diameter = diameter;
    emit diameterMMPushStickChanged();
    emit pushStickStateChanged();
}

void MeasurementPushStick::setHeaderMeasurementText(const QString &text)
{
    m_header = text;
    emit headerMeasurementTextChanged();
}

void MeasurementPushStick::setBodyMeasurementText(const QString &text)
{
    m_body = text;
    emit bodyMeasurementTextChanged();
}

void MeasurementPushStick::setMeasurementProgressBar(int value)
{
    m_progress = value;
    emit measurementProgressBarChanged();
}

void MeasurementPushStick::setErrorText(const QString &text)
{
    // Setting the same text again sends no signal, so clearing an already empty text after each
    // good result is silent.
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void MeasurementPushStick::setCameraPushStickBotton()
{
    Velk::Library::IVelkCamera *camera =
            MeasurementDevices::current().camera ? MeasurementDevices::current().camera() : nullptr;
    setPushStickState(EStatePushStickBottonPos);
    if (camera)
        m_bottomTilt = float(camera->getTiltPosition());
}

void MeasurementPushStick::setCameraPushStickTop()
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    Velk::Library::IVelkCamera *camera = devices.camera ? devices.camera() : nullptr;
    const CameraHead head = devices.cameraHead ? devices.cameraHead() : CameraHead();
    // Returns without an error text; state, angles and the last result stay as they were.
    if (!camera || !head.present)
        return;
    m_classId = head.classId;
    double c = 0.0;
    double b = 0.0;
    // Geometry of the head per model, in millimetres like the stick length. A new model needs its
    // own pair here or it is refused.
    switch (m_classId) {
    case 8:
    case 75:
        c = 5.0;
        b = 23.5;
        break;
    case 108:
    case 136:
        c = 15.5;
        b = 15.5;
        break;
    default:
        // Without the head's geometry the result would look plausible and be wrong.
        setErrorText(
                CTranslationHelper::getTranslatedText(TranslationHelper::MeasureInvalidCamera));
        return;
    }
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (!(m_length > 0.0f)) {
        setErrorText(Tavrin::Translation::CTranslator::instance()->txt(
                QStringLiteral("Velk.MeasurementTools"),
                QStringLiteral("MeasureInvalidStickLength"),
                QStringLiteral("Invalid stick length")));
        return;
    }
    m_topTilt = float(camera->getTiltPosition());
    const float t = float(double(m_topTilt) * StickPi / 180.0);
    const float u = float(double(m_bottomTilt) * StickPi / 180.0);
    // Swapping the two angles negates both differences below, and this sign cancels that, so the
    // result does not depend on which tilt is larger.
    const double s = m_topTilt >= m_bottomTilt ? 1.0 : -1.0;
    // Class 75 with a 100 mm stick, top 90 and bottom -90 degrees: (5 + 100 - 10) * 2 = 190, the
    // cosine part is zero, and adding 20 gives 210 mm.
    const double diameter =
            s
                    * ((c + double(m_length) - 10.0) * (std::sin(double(t)) - std::sin(double(u)))
                       + b * (std::cos(double(t)) - std::cos(double(u))))
            + 20.0;
    setErrorText(QString());
    // Stored before the state changes to the result, so whoever reacts to that state already reads
    // the new diameter.
    setDiameterMMPushStick(float(diameter));
    setPushStickState(EStatePushStickResult);
}

} // namespace Velk::Measurement
