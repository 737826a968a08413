/*
 * Maps a node id to a general device type and a device type to its translated name, both through
 * fixed tables and without any state. Message code can thus name a device from its node id alone,
 * even if the device is no longer registered.
 */
#include "libdevicesystem/atex/velkdeviceconverter.h"

#include "libtranslation/ctranslator.h"

#include <array>

namespace Velk::Library {

namespace {

using NodeType = IVelkMessage::DeviceType;

// Node ids 2 to 31.
constexpr int FirstTableNode = 2;
// Indexed by node id minus FirstTableNode, so order matters and gaps must be filled with NoDevice.
// Node 17 gives index 15, the elevator.
constexpr std::array<NodeType, 30> NodeDeviceTypes = {
        NodeType::Crawler, // 2
        NodeType::Camera, // 3
        NodeType::NoDevice, // 4
        NodeType::Reel, // 5
        NodeType::NoDevice, // 6
        NodeType::NoDevice, // 7
        NodeType::NoDevice, // 8
        NodeType::NoDevice, // 9
        NodeType::CameraRotationUnit, // 10
        NodeType::NoDevice, // 11
        NodeType::Camera, // 12
        NodeType::Kelm, // 13
        NodeType::NoDevice, // 14
        NodeType::NoDevice, // 15
        NodeType::Reel, // 16
        NodeType::Elevator, // 17
        NodeType::ExtraLight, // 18
        NodeType::ExtraLightExtension, // 19
        NodeType::ControlPanel, // 20
        NodeType::NoDevice, // 21
        NodeType::NoDevice, // 22
        NodeType::NoDevice, // 23
        NodeType::NoDevice, // 24
        NodeType::NoDevice, // 25
        NodeType::NoDevice, // 26
        NodeType::NoDevice, // 27
        NodeType::Reel, // 28
        NodeType::Reel, // 29
        NodeType::NoDevice, // 30
        NodeType::Camera, // 31
};

struct DeviceName
{
    NodeType type;
    // Plain character pointers keep the table constexpr; both texts are read as Latin-1, so other
    // characters would come out wrong.
    const char *key;
    const char *text;
};

// NoDevice has no entry on purpose of the lookup below, which then returns an empty name.
constexpr std::array<DeviceName, 9> DeviceNames = {{
        {NodeType::Crawler, "DeviceCrawler", "Crawler"},
        {NodeType::Elevator, "DeviceElevator", "Elevator"},
        {NodeType::Camera, "DeviceCamera", "Camera"},
        {NodeType::Reel, "DeviceReel", "Reel"},
        {NodeType::Kelm, "DeviceKelm", "Tessivar Temperature Sensor"},
        {NodeType::ExtraLight, "DeviceExtraLight", "Extra Light"},
        {NodeType::ExtraLightExtension, "DeviceExtraLightExtension", "Extra Light Extension"},
        {NodeType::CameraRotationUnit, "DeviceCameraRotationUnit", "Camera Rotation Unit"},
        {NodeType::ControlPanel, "DeviceControlPanel", "Control Panel"},
}};

} // namespace

IVelkMessage::DeviceType VelkDeviceConverter::getGenericDeviceType(
        velk::devicelib::CanId::NodeId nodeId)
{
    const int index = int(nodeId) - FirstTableNode;
    // Covers both ends of the table: node 1 gives index -1 and node 32 gives index 30, one past
    // the last entry, and both yield NoDevice.
    if (index < 0 || index >= int(NodeDeviceTypes.size()))
        return NodeType::NoDevice;
    return NodeDeviceTypes[size_t(index)];
}

QString VelkDeviceConverter::getGenericDeviceName(IVelkMessage::DeviceType type)
{
    // Looks the name up at each call instead of storing it, so the translator is asked every time.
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
