#pragma once

#include "libsharedbase/types/guid.h"
#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::VideoOverlay {

// Gives an overlay text its caption from the element's parameter record; a null string when
// there is none. GUI thread.
class LIBVIDEOOVERLAY_EXPORT CaptionResolver : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QString getCaption(ElementParam &param) const = 0;

signals:
    void resolverReady();

private slots:
    virtual void setTemplate(
            const Tavrin::Base::GUID &uniqueId,
            const QSharedPointer<Tavrin::Templates::CCatalogTemplate> &catalogTemplate) = 0;
};

} // namespace Tavrin::VideoOverlay
