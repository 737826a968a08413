/*
 * Feeds an overlay text from outside: the constructor copies unit, visibility and alignment from
 * the record to the element, and update then hands each usable value to the inherited setValue.
 */
#include "libvideooverlay/cosdvaluedatasource.h"

#include "libvideooverlay/cvideooverlaytext.h"

namespace Tavrin::VideoOverlay {

COsdValueDatasource::COsdValueDatasource(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver, CVideoOverlayText *element,
        ElementParam &param)
    : COsdTextDatasource(captionResolver, element, param)
{
    element->setUnit(param.value(QStringLiteral("unit")).toString());
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
    element->setAlignment(param.value(QStringLiteral("align")).toString());
    // Connected after the setters above, so loading the record triggers no update through these
    // signals.
    connect(element, &CVideoOverlayElement::captionVisibleChanged, this,
            qOverload<>(&COsdTextDatasource::update));
    connect(element, &CVideoOverlayElement::unitChanged, this,
            qOverload<>(&COsdTextDatasource::update));
    calculateCaption();
}

void COsdValueDatasource::update(const QVariant &value)
{
    // A non-null empty string passes this check and still shows the element.
    if (!value.isValid() || value.isNull())
        return;
    setValue(value.toString());
    m_element->setVisible(true);
}

} // namespace Tavrin::VideoOverlay
