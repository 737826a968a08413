/*
 * Holds the one set of access functions through which the measurement code reaches devices,
 * project and messages. The set is built from the device library on first use, read through
 * current(), and replaced as a whole by place() or clear(). Since it stores functions and not
 * device pointers, each call asks the library anew.
 */
#include "libdevicebackend/measurement/measurementdevices.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"

namespace Velk::Measurement {

namespace {

MeasurementDevices &placed()
{
    // Building the set only stores functions and touches no device. The object stays the same for
    // the whole program, so a reference from current() sees a later place() too.
    static MeasurementDevices devices = MeasurementDevices::fromLibrary();
    return devices;
}

CameraHead busCameraHead()
{
    CameraHead head;
    velk::devicelib::System *bus = Velk::Library::CVelkLibrary::getSystemDevices();
    if (!bus)
        return head;
    const auto *devices = bus->getDeviceMap();
    if (!devices)
        return head;
    for (velk::devicelib::Device *device : *devices) {
        // The first camera in the map wins. Without a bus, a device map or a camera the head stays
        // not present with class id 0.
        if (qobject_cast<velk::devicelib::Camera *>(device)) {
            head.present = true;
            head.classId = int(device->getClassId());
            break;
        }
    }
    return head;
}

} // namespace

MeasurementDevices MeasurementDevices::fromLibrary()
{
    using Velk::Library::CVelkLibrary;
    MeasurementDevices d;
    d.camera = &CVelkLibrary::getCamera;
    d.capability = &CVelkLibrary::getCapability;
    d.crawler = &CVelkLibrary::getCrawler;
    d.controlPanel = &CVelkLibrary::getControlPanel;
    d.mqtt = &CVelkLibrary::getMqtt;
    d.reel = &CVelkLibrary::getReel;
    d.setting = &CVelkLibrary::getSetting;
    d.system = &CVelkLibrary::getSystem;
    d.cameraHead = &busCameraHead;
    d.laserCalibration = [](double &slope, double &intercept) {
        Velk::Library::IVelkCamera *camera = CVelkLibrary::getCamera();
        return camera && camera->getLocalLaserCalibrationLinearity(slope, intercept);
    };
    d.projectFolder = []() {
        const auto project = Tavrin::AppState::instance()->getActiveProject();
        // A project of another type also ends as null here and gives an empty path.
        auto *object = dynamic_cast<Tavrin::Database::CProjectObject *>(project.data());
        return object ? object->projectPath() : QString();
    };
    d.showTorvikDeviceMessage = []() {
        return Velk::Library::CVelkMessage::logUiVelkMessage(
                Velk::Library::IVelkMessage::ErrorTorvikDevice, 0,
                Velk::Library::IVelkMessage::DeviceType::ControlPanel);
    };
    return d;
}

const MeasurementDevices &MeasurementDevices::current()
{
    return placed();
}

void MeasurementDevices::place(const MeasurementDevices &devices)
{
    // Copies the whole set, so members left empty replace the library's functions; callers have to
    // test a function before calling it.
    placed() = devices;
}

void MeasurementDevices::clear()
{
    placed() = fromLibrary();
}

} // namespace Velk::Measurement
