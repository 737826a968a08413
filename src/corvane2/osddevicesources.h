#pragma once

namespace Velk::Library {
class IVelkCamera;
class IVelkCapability;
class IVelkCrawler;
class IVelkKelm;
class IVelkReel;
} // namespace Velk::Library

namespace Tavrin::Multimedia {
class CVideoRecorder;
}

// The running system's objects that the program's overlay values and pictures come from; any
// of them is null while the device system or the core application is not up. Read anew at each
// data source build, on the GUI thread.
struct OsdDeviceSources
{
    Velk::Library::IVelkReel *reel = nullptr;
    Velk::Library::IVelkCamera *camera = nullptr;
    Velk::Library::IVelkCrawler *crawler = nullptr;
    Velk::Library::IVelkKelm *kelm = nullptr;
    Velk::Library::IVelkCapability *capability = nullptr;
    Tavrin::Multimedia::CVideoRecorder *recorder = nullptr;

    // The device system's front objects and the core application's video recorder.
    static OsdDeviceSources current();
};
