/*
 * Copies the settings common to all element kinds from the profile record into the element.
 * Derived constructors run after this one, so they find the element already set up.
 */
#include "libvideooverlay/cosdelementdatasource.h"

#include "libvideooverlay/cvideooverlayelement.h"

namespace Tavrin::VideoOverlay {

COsdElementDatasource::COsdElementDatasource(CVideoOverlayElement *element, ElementParam &param)
    : QObject(element), m_param(param), m_element(element)
{
    // This changes the caller's record too, since it is passed by reference. The id goes in before
    // setParamObject so that the element's record carries it.
    param.insert(QStringLiteral("id"), element->id());
    element->setParamObject(param);
    // A value that does not convert to a number becomes 0 here.
    element->setType(CVideoOverlayElement::Type(param.value(QStringLiteral("type")).toInt()));
    element->setRow(param.value(QStringLiteral("row")).toInt());
    element->setColumn(param.value(QStringLiteral("col")).toInt());
    element->setEnabled(param.value(QStringLiteral("enabled")).toBool());
    element->setMaxLineNumber(param.value(QStringLiteral("maxLineNumber")).toInt());
    element->setTimeout(param.value(QStringLiteral("timeout")).toInt());
    element->setCaptionVisible(param.value(QStringLiteral("captionEnabled")).toBool());
}

} // namespace Tavrin::VideoOverlay
