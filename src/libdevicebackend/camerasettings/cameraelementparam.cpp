#include "libdevicebackend/camerasettings/cameraelementparam.h"

#include "libdevicebackend/camerasettings/cameraelement.h"

namespace Velk::CameraSettings {

CameraElementParam CameraElementParam::createGeneralCameraSettingsDefault()
{
    CameraElementParam param;
    param.insert(Keys::Type, QVariant::fromValue(CameraElement::Invalid));
    param.insert(Keys::CameraRef, QString(QLatin1String("")));
    param.insert(Keys::Value, 0);
    param.insert(Keys::MinimumValue, 0);
    param.insert(Keys::MaximumValue, 0);
    param.insert(Keys::Parameter, QString(QLatin1String("")));
    return param;
}

CameraElementParam CameraElementParam::generalSettings()
{
    CameraElementParam param;
    param.insert(Keys::Id, GeneralSettingsId);
    param.insert(Keys::General, true);
    param.insert(Keys::CameraRef, QString(QLatin1String("")));
    param.insert(Keys::Value, 0);
    param.insert(Keys::MinimumValue, 0);
    param.insert(Keys::MaximumValue, 0);
    param.insert(Keys::Parameter, QString(QLatin1String("")));
    return param;
}

QString CameraElementParam::readText(const QString &key) const
{
    const QVariant value = this->value(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return QString(QLatin1String(""));
    return value.toString();
}

int CameraElementParam::readInt(const QString &key) const
{
    bool ok = false;
    const int number = this->value(key).toInt(&ok);
    return ok ? number : 0;
}

bool CameraElementParam::readBool(const QString &key) const
{
    const QVariant value = this->value(key);
    return value.isValid() && value.canConvert<bool>() && value.toBool();
}

} // namespace Velk::CameraSettings
