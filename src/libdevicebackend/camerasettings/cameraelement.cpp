/*
 * Keeps the live values of one camera parameter next to the record they came from, and works out
 * the difference on request. CameraElementDatasource stores the record and copies its fields into
 * the element; later edits go through the setters, getChangedProperties() compares them with the
 * record, and applyChangesToOrigParams() makes the merged result the new record. One mutex guards
 * these fields. It must be recursive, because methods call each other and emit signals while
 * holding it, and a directly connected slot may read the element back.
 */
#include "libdevicebackend/camerasettings/cameraelement.h"

namespace Velk::CameraSettings {

CameraElement::CameraElement() : QObject(nullptr) { }

CameraElement::CameraType CameraElement::readType(const CameraElementParam &param)
{
    // The type has to be registered before its id can be compared; the static does so once, on the
    // first call.
    static const int typeId =
            qRegisterMetaType<CameraType>("Velk::CameraSettings::CameraElement::CameraType");
    const QVariant value = param.value(Keys::Type);
    if (value.userType() == typeId)
        return value.value<CameraType>();
    bool ok = false;
    const int number = value.toInt(&ok);
    // Only the number 1 is Invalid. Others, such as 0 or 7, fall through to CameraText.
    if (ok && number == Invalid)
        return Invalid;
    return CameraText;
}

// The names are matched exactly, including case. For these parameters getChangedProperties()
// leaves out the limits.
bool CameraElement::isModeParameter(const QString &parameter)
{
    return parameter == QLatin1String("EXPOSURE_COMPENSATION_ON_OFF")
           || parameter == QLatin1String("EXPOSURE_MODE")
           || parameter == QLatin1String("WHITE_BALANCE_MODE");
}

QString CameraElement::getCameraId() const
{
    QMutexLocker locker(&m_lock);
    return m_cameraId;
}

int CameraElement::getValue() const
{
    QMutexLocker locker(&m_lock);
    return m_value;
}

int CameraElement::getMaxValue() const
{
    QMutexLocker locker(&m_lock);
    return m_maxValue;
}

int CameraElement::getMinValue() const
{
    QMutexLocker locker(&m_lock);
    return m_minValue;
}

QString CameraElement::getParameter() const
{
    QMutexLocker locker(&m_lock);
    return m_parameter;
}

CameraElement::CameraType CameraElement::type() const
{
    QMutexLocker locker(&m_lock);
    return m_type;
}

void CameraElement::setCameraId(const QString &cameraId)
{
    QMutexLocker locker(&m_lock);
    // An unchanged value returns without a signal, which keeps two-way bindings from triggering
    // each other endlessly. The other property setters follow the same rule.
    if (m_cameraId == cameraId)
        return;
    m_cameraId = cameraId;
    emit cameraIdChanged();
}

void CameraElement::setValue(int value)
{
    QMutexLocker locker(&m_lock);
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void CameraElement::setMaxValue(int value)
{
    QMutexLocker locker(&m_lock);
    if (m_maxValue == value)
        return;
    m_maxValue = value;
    emit maxValueChanged();
}

void CameraElement::setMinValue(int value)
{
    QMutexLocker locker(&m_lock);
    if (m_minValue == value)
        return;
    m_minValue = value;
    emit minValueChanged();
}

void CameraElement::setParameter(const QString &parameter)
{
    QMutexLocker locker(&m_lock);
    if (m_parameter == parameter)
        return;
    m_parameter = parameter;
    emit parameterChanged();
}

void CameraElement::setType(CameraType type)
{
    QMutexLocker locker(&m_lock);
    m_type = type;
    // Emitted on every call, even when the type stays the same, unlike the setters above.
    emit typeChanged();
}

void CameraElement::setParamObject(const CameraElementParam &param)
{
    QMutexLocker locker(&m_lock);
    m_param = param;
}

CameraElementParam CameraElement::getParamObject() const
{
    QMutexLocker locker(&m_lock);
    CameraElementParam copy = m_param;
    // Detaches while the lock is still held, so the caller receives a record that shares no data
    // with m_param.
    copy.detach();
    return copy;
}

// Lists only what differs from the record, under separate keys for changes: with 5 in the record
// and a current value of 8, the result holds ChangedValue = 8. Without differences it is empty.
CameraElementParam CameraElement::getChangedProperties() const
{
    QMutexLocker locker(&m_lock);
    CameraElementParam changed;
    // The parameter name comes from the stored record, not from m_parameter, so renaming the
    // element doesn't affect this choice.
    const bool mode = isModeParameter(m_param.readText(Keys::Parameter));
    if (m_param.readInt(Keys::Value) != m_value)
        changed.insert(Keys::ChangedValue, m_value);
    if (!mode) {
        if (m_param.readInt(Keys::MaximumValue) != m_maxValue)
            changed.insert(Keys::ChangedMax, m_maxValue);
        if (m_param.readInt(Keys::MinimumValue) != m_minValue)
            changed.insert(Keys::ChangedMin, m_minValue);
    }
    if (m_param.readText(Keys::CameraRef) != m_cameraId)
        changed.insert(Keys::ChangedCamera, m_cameraId);
    return changed;
}

CameraElementParam CameraElement::getAllProperties() const
{
    QMutexLocker locker(&m_lock);
    CameraElementParam all;
    all.unite(m_param);
    // A virtual call that locks the mutex a second time; a subclass's own list of changes is
    // merged here as well.
    all.unite(getChangedProperties());
    return all;
}

bool CameraElement::setChangedCameraParameter(const QString &parameterName,
                                              const QString &valueText)
{
    QMutexLocker locker(&m_lock);
    QString text = valueText;
    if (text == QLatin1String("true"))
        text = QStringLiteral("1");
    else if (text == QLatin1String("false"))
        text = QStringLiteral("0");
    // A different name leaves the element untouched. True means the name matched, not that the
    // value changed.
    if (m_parameter != parameterName)
        return false;
    // Text that isn't a decimal number is stored as 0, the result toInt() gives on failure.
    setValue(text.toInt(nullptr, 10));
    return true;
}

void CameraElement::applyChangesToOrigParams()
{
    QMutexLocker locker(&m_lock);
    m_param = getAllProperties();
}

CameraElementDatasource::CameraElementDatasource(CameraElement *element,
                                                 const CameraElementParam &param)
    : QObject(nullptr), m_param(param), m_element(element)
{
    if (!m_element)
        return;
    // The record goes in first, so a slot that reacts to one of the following signals already
    // compares against the new record. Once all fields are copied, getChangedProperties() has
    // nothing to report.
    m_element->setParamObject(m_param);
    m_element->setCameraId(m_param.readText(Keys::CameraRef));
    m_element->setValue(m_param.readInt(Keys::Value));
    m_element->setMinValue(m_param.readInt(Keys::MinimumValue));
    m_element->setMaxValue(m_param.readInt(Keys::MaximumValue));
    m_element->setParameter(m_param.readText(Keys::Parameter));
    // A new element starts as Invalid and becomes a camera parameter only here, after its other
    // fields are filled.
    m_element->setType(CameraElement::CameraText);
}

} // namespace Velk::CameraSettings
