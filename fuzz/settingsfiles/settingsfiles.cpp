// The overlay's and the camera's settings files (the current profile each names), read as the
// program reads them at start. An odd first byte picks the camera's file; the rest is the file.
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cosdsettings.h"

#include "../fuzzsupport.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::setUp(argc, argv);
    CApplicationDirectories::setUserDir(Fuzz::folder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool camera = data[0] % 2 == 1;
    const QString path = camera ? Velk::CameraSettings::CameraSettings::xmlSettingsPath()
                                : Tavrin::VideoOverlay::COsdSettings::xmlSettingsPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data) + 1, qint64(size) - 1)
                   != qint64(size) - 1)
        std::abort();
    file.close();
    if (camera)
        Velk::CameraSettings::CameraSettings::getDefaultProfile();
    else
        Tavrin::VideoOverlay::COsdSettings::getDefaultProfile();
    return 0;
}
