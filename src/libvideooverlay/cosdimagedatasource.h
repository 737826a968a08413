#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

#include <QFileInfo>

namespace Tavrin::VideoOverlay {

class CVideoOverlayImage;

// The data source of a picture file: the file is copied into the settings directory, and the
// element and its record point at the copy.
class LIBVIDEOOVERLAY_EXPORT COsdImageDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdImageDatasource(CVideoOverlayImage *element, ElementParam &param);

    static QFileInfo storeFile(const QFileInfo &file);
};

} // namespace Tavrin::VideoOverlay
