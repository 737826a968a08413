#pragma once

#include "libvideooverlay/cosdtextdatasource.h"

namespace Tavrin::VideoOverlay {

// A text whose value is pushed in from outside (live system values, the free text); a missing
// reading leaves the last value on the screen. GUI thread; other threads reach update through
// queued connections.
class LIBVIDEOOVERLAY_EXPORT COsdValueDatasource : public COsdTextDatasource
{
    Q_OBJECT

public:
    COsdValueDatasource(const QSharedPointer<TemplateCaptionResolver> &captionResolver,
                        CVideoOverlayText *element, ElementParam &param);

    using COsdTextDatasource::update;

public slots:
    // Shows the value and the element; an invalid or null value changes nothing.
    virtual void update(const QVariant &value);
};

} // namespace Tavrin::VideoOverlay
