// Overlay profiles (XML) from a USB stick or the profile folder: their header and their
// elements, as the overlay's profile list and editor read them.
#include "libvideooverlay/profilexmlreader.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::VideoOverlay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("osdprofiles/profile.xml"));
    const ProfileXmlReader reader;
    QHash<QString, QVariant> header;
    reader.readHeader(path, header);
    QList<ElementParam> elements;
    // A failed read appends nothing.
    if (!reader.readElements(path, elements) && !elements.isEmpty())
        std::abort();
    return 0;
}
