#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QString>

#include <functional>

namespace Velk::Library {
class IVelkCamera;
class IVelkCapability;
class IVelkControlPanel;
class IVelkCrawler;
class IVelkMqtt;
class IVelkReel;
class IVelkSetting;
class IVelkSystem;
} // namespace Velk::Library

namespace Tavrin::UiMessenger {
class UiMessage;
}

namespace Velk::Measurement {

// The camera head as the bus sees it: only its model decides the measurement constants.
struct CameraHead
{
    bool present = false;
    int classId = 0;
};

// How the measurement objects reach the device system, the project and the operator. The
// defaults are the device facade's objects; tests place their own before they build an object.
// GUI thread only.
struct LIBDEVICEBACKEND_EXPORT MeasurementDevices
{
    std::function<Velk::Library::IVelkCamera *()> camera;
    std::function<Velk::Library::IVelkCapability *()> capability;
    std::function<Velk::Library::IVelkCrawler *()> crawler;
    std::function<Velk::Library::IVelkControlPanel *()> controlPanel;
    std::function<Velk::Library::IVelkMqtt *()> mqtt;
    std::function<Velk::Library::IVelkReel *()> reel;
    std::function<Velk::Library::IVelkSetting *()> setting;
    std::function<Velk::Library::IVelkSystem *()> system;
    std::function<CameraHead()> cameraHead;
    // The head's own stored laser calibration; false leaves both values untouched.
    std::function<bool(double &slope, double &intercept)> laserCalibration;
    // Folder of the active project, ending in "/"; empty without a project.
    std::function<QString()> projectFolder;
    // Shows the device message "ErrorTorvikDevice"; null when it could not be shown.
    std::function<Tavrin::UiMessenger::UiMessage *()> showTorvikDeviceMessage;

    static MeasurementDevices fromLibrary();
    static const MeasurementDevices &current();
    static void place(const MeasurementDevices &devices);
    // Back to the facade's objects.
    static void clear();
};

} // namespace Velk::Measurement
