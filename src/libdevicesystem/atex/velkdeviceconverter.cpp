#include "libdevicesystem/atex/velkdeviceconverter.h"

#include "libtranslation/ctranslator.h"

#include <array>

namespace Velk::Library {

namespace {

using Type = IVelkMessage::DeviceType;

// Node ids 2 to 31.
constexpr int FirstTableNode = 2;
constexpr std::array<Type, 30> NodeDeviceTypes = {
        Type::Crawler, // 2
        Type::Camera, // 3
        Type::NoDevice, // 4
        Type::Reel, // 5
        Type::NoDevice, // 6
        Type::NoDevice, // 7
        Type::NoDevice, // 8
        Type::NoDevice, // 9
        Type::CameraRotationUnit, // 10
        Type::NoDevice, // 11
        Type::Camera, // 12
        Type::Kelm, // 13
        Type::NoDevice, // 14
        Type::NoDevice, // 15
        Type::Reel, // 16
        Type::Elevator, // 17
        Type::ExtraLight, // 18
        Type::ExtraLightExtension, // 19
        Type::ControlPanel, // 20
        Type::NoDevice, // 21
        Type::NoDevice, // 22
        Type::NoDevice, // 23
        Type::NoDevice, // 24
        Type::NoDevice, // 25
        Type::NoDevice, // 26
        Type::NoDevice, // 27
        Type::Reel, // 28
        Type::Reel, // 29
        Type::NoDevice, // 30
        Type::Camera, // 31
};

struct DeviceName
{
    Type type;
    const char *key;
    const char *text;
};

constexpr std::array<DeviceName, 9> DeviceNames = {{
        {Type::Crawler, "DeviceCrawler", "Crawler"},
        {Type::Elevator, "DeviceElevator", "Elevator"},
        {Type::Camera, "DeviceCamera", "Camera"},
        {Type::Reel, "DeviceReel", "Reel"},
        {Type::Kelm, "DeviceKelm", "Tessivar Temperature Sensor"},
        {Type::ExtraLight, "DeviceExtraLight", "Extra Light"},
        {Type::ExtraLightExtension, "DeviceExtraLightExtension", "Extra Light Extension"},
        {Type::CameraRotationUnit, "DeviceCameraRotationUnit", "Camera Rotation Unit"},
        {Type::ControlPanel, "DeviceControlPanel", "Control Panel"},
}};

} // namespace

IVelkMessage::DeviceType VelkDeviceConverter::getGenericDeviceType(
        velk::devicelib::CanId::NodeId nodeId)
{
    const int index = int(nodeId) - FirstTableNode;
    if (index < 0 || index >= int(NodeDeviceTypes.size()))
        return Type::NoDevice;
    return NodeDeviceTypes[size_t(index)];
}

QString VelkDeviceConverter::getGenericDeviceName(IVelkMessage::DeviceType type)
{
    for (const DeviceName &name : DeviceNames) {
        if (name.type == type) {
            return Tavrin::Translation::CTranslator::instance()->txt(
                    QStringLiteral("Velk.Corvane.velkbackend.VelkMessage"), QLatin1String(name.key),
                    QLatin1String(name.text));
        }
    }
    return QString();
}

} // namespace Velk::Library
