// Camera profiles (XML): their header and their elements, as the camera settings read them.
#include "libdevicebackend/camerasettings/cameraprofilexml.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Velk::CameraSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("cameraprofiles/profile.xml"));
    CameraProfileXmlReader reader;
    QHash<QString, QVariant> header;
    reader.readHeader(path, header);
    QList<CameraElementParam> elements;
    reader.readElements(path, elements);
    return 0;
}
