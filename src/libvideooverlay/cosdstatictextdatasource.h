#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

namespace Tavrin::VideoOverlay {

class CVideoOverlayText;

// The data source of a static text: colours, text and visibility from the record.
class LIBVIDEOOVERLAY_EXPORT COsdStaticTextDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdStaticTextDatasource(CVideoOverlayText *element, ElementParam &param);

private:
    QString m_value;
};

} // namespace Tavrin::VideoOverlay
