#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

#include <QFileInfo>

namespace Tavrin::VideoOverlay {

class CVideoOverlayImage;

// The data source of a picture file: the file is copied into the profile pictures folder, and
// the element and its record point at the copy.
class LIBVIDEOOVERLAY_EXPORT COsdImageDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdImageDatasource(CVideoOverlayImage *element, ElementParam &param);

    // The folder the pictures of profiles are copied into: "osd/images" in the settings
    // directory.
    static QString imagesDirectory();
    // The picture's place in the settings directory: the file itself when it lies there
    // already, else its copy in imagesDirectory(), which replaces an older picture of that name
    // in one rename. Empty, with the reason logged, for a file that is no picture of a
    // supported format or that cannot be copied; nothing in the settings directory changes then.
    static QFileInfo storeFile(const QFileInfo &file);
};

} // namespace Tavrin::VideoOverlay
