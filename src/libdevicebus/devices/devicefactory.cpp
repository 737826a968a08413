/*
 * Maps a prototype's class id to the device objects that stand for that node and brings them into
 * a node map. getDevices makes the objects; createFromPrototype and prepareFromPrototype both
 * insert them and reset the startup bit, but only the first goes on to register and initialise
 * them. The map holds plain pointers, and a copied Device takes its parent from the prototype, so
 * the prototype needs the right System as parent beforehand.
 */
#include "libdevicebus/devices/devicefactory.h"

#include "libdevicebus/devices/appendix.h"
#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/camerabrt35.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/cameraklt44.h"
#include "libdevicebus/devices/cameraklt60.h"
#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/devices/cutterlma41.h"
#include "libdevicebus/devices/cutterlmb42.h"
#include "libdevicebus/devices/cutterlmc43.h"
#include "libdevicebus/devices/duviravo.h"
#include "libdevicebus/devices/elevator.h"
#include "libdevicebus/devices/extralight.h"
#include "libdevicebus/devices/joystickleft.h"
#include "libdevicebus/devices/joystickright.h"
#include "libdevicebus/devices/kelm.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/devices/rotationunit.h"
#include "libdevicebus/devices/tfc.h"

namespace velk {
namespace devicelib {

// Builds new objects on every call, so calling it twice for one node yields duplicates. The list
// is never empty.
QList<Device *> DeviceFactory::getDevices(const Device &p)
{
    switch (p.getClassId()) {
    case 2:
    case 11:
    case 22:
    case 26:
    case 36:
    case 39:
    case 55:
    case 57:
    case 59:
    case 62:
    case 79:
    case 80:
    case 81:
    case 88:
    case 107:
    case 116:
    case 122:
    case 125:
    case 126:
    case 143:
    case 146:
        return {new Crawler(p)};
    case 3:
    case 4:
    case 27:
    case 28:
    case 40:
    case 41:
        // One node, two devices with the same node id; this is why the map is a QMultiMap.
        return {new Elevator(p), new Crawler(p)};
    case 5:
    case 6:
    case 7:
    case 8:
    case 25:
    case 31:
    case 32:
    case 44:
    case 45:
    case 58:
    case 60:
    case 74:
    case 75:
    case 78:
    case 93:
    case 103:
    case 118:
    case 138:
    case 141:
    case 152:
        return {new Camera(p)};
    case 9:
    case 10:
    case 51:
    case 52:
    case 53:
    case 70:
    case 89:
    case 90:
    case 102:
    case 110:
    case 120:
    case 134:
        return {new ControlPanel(p)};
    case 12:
    case 13:
    case 29:
    case 30:
    case 42:
    case 43:
        return {new RotationUnit(p)};
    case 14:
    case 15:
    case 16:
    case 21:
    case 23:
    case 34:
    case 35:
    case 47:
    case 48:
    case 56:
    case 64:
    case 65:
    case 76:
    case 83:
    case 91:
    case 92:
    case 96:
    case 100:
    case 101:
    case 114:
    case 121:
    case 137:
    case 139:
    case 140:
        return {new Reel(p)};
    case 61:
    case 69:
    case 109:
        return {new Kelm(p)};
    case 63:
    case 123:
    case 131:
        return {new CameraKLT40(p)};
    case 67:
    case 85:
    case 130:
    case 132:
        return {new Elevator(p)};
    case 68:
    case 71:
    case 72:
    case 127:
        return {new ExtraLight(p)};
    case 86:
        return {new JoystickLeft(p)};
    case 87:
        return {new JoystickRight(p)};
    case 108:
    case 136:
        return {new CameraBRT35(p)};
    case 112:
    case 147:
        return {new Duviravo(p)};
    case 145:
        return {new Appendix(p)};
    case 151:
        return {new CameraKLT60(p)};
    case 153:
        return {new Tfc(p)};
    case 154:
        return {new CameraKLT44(p)};
    case 155:
    case 158:
        return {new CutterLMC43(p)};
    case 156:
    case 159:
        return {new CutterLMB42(p)};
    case 157:
    case 160:
        return {new CutterLMA41(p)};
    default:
        // An unlisted class id still gets a plain Device, so the node can answer status, serial
        // number and setup requests.
        return {new Device(p)};
    }
}

// Capabilities come before nodes because registerNodes may announce the device, as Cutter does,
// and a slot on that signal can then already find it by capability. initialise comes last, so its
// status signal goes out once registration is done.
void DeviceFactory::createFromPrototype(QMultiMap<CanId::NodeId, Device *> &devices,
                                        const Device &prototype)
{
    const QList<Device *> made = getDevices(prototype);
    for (Device *device : made) {
        devices.insert(device->getNodeId(), device);
        device->sendResetStartupBit();
        device->registerCapabilities();
        device->registerNodes();
        device->initialise();
    }
}

// Devices made here have no capabilities or nodes registered and have not been initialised, so a
// lookup by capability does not return them until those calls are made.
void DeviceFactory::prepareFromPrototype(QMultiMap<CanId::NodeId, Device *> &devices,
                                         const Device &prototype)
{
    const QList<Device *> made = getDevices(prototype);
    for (Device *device : made) {
        devices.insert(device->getNodeId(), device);
        device->sendResetStartupBit();
    }
}

} // namespace devicelib
} // namespace velk
