#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>

namespace Tavrin::VideoOverlay {

class CVideoOverlayElement;

// Sets an element up from its profile record and keeps the record in it; a child of the
// element, destroyed with it. Base of every element data source.
class LIBVIDEOOVERLAY_EXPORT COsdElementDatasource : public QObject
{
    Q_OBJECT

public:
    COsdElementDatasource(CVideoOverlayElement *element, ElementParam &param);

protected:
    ElementParam m_param;
    CVideoOverlayElement *m_element;
};

} // namespace Tavrin::VideoOverlay
