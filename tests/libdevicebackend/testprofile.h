#pragma once

#include "camerasender.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"

// The software profile on a fresh loopback port for the test camera; returns the port.
inline int useSoftwareProfile()
{
    const int port = CameraSender::freePort();
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(port);
    Velk::Backend::ElementProfile::setCurrent(profile);
    return port;
}

// No devices at all: the camera start check lets the picture run at once.
inline Velk::Multimedia::VideoInputDevices noDevices()
{
    Velk::Multimedia::VideoInputDevices devices;
    devices.capability = []() {
        return nullptr;
    };
    devices.reel = []() {
        return nullptr;
    };
    devices.camera = []() {
        return nullptr;
    };
    devices.mqtt = []() {
        return nullptr;
    };
    return devices;
}
