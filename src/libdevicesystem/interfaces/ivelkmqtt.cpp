#include "libdevicesystem/interfaces/ivelkmqtt.h"

namespace Velk::Library {

IVelkMqtt::IVelkMqtt(QObject *parent) : QObject(parent)
{
    // The list crosses queued connections under both spellings of its name.
    qRegisterMetaType<MqttDeviceList>("MqttDeviceList");
    qRegisterMetaType<MqttDeviceList>("Velk::Library::MqttDeviceList");
}

IVelkMqtt::~IVelkMqtt() = default;

} // namespace Velk::Library
