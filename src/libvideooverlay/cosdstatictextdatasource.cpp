/*
 * Applies the colours, text and visibility of a record to a text element, and lets the text be
 * replaced later through setValue.
 */
#include "libvideooverlay/cosdstatictextdatasource.h"

#include "libvideooverlay/cvideooverlaytext.h"

namespace Tavrin::VideoOverlay {

COsdStaticTextDatasource::COsdStaticTextDatasource(CVideoOverlayText *element, ElementParam &param)
    : COsdElementDatasource(element, param), m_textElement(element)
{
    m_value = param.value(QStringLiteral("text")).toString();
    applyTextKeys(element, param);
}

// Static, so that COsdDomainStaticTextDatasource can use it without deriving from this class. It
// touches only the element, so each caller sets its own m_value.
void COsdStaticTextDatasource::applyTextKeys(CVideoOverlayText *element, const ElementParam &param)
{
    element->setBackgroundColor(param.value(QStringLiteral("backgroundColor")).value<QColor>());
    element->setTextColor(param.value(QStringLiteral("textColor")).value<QColor>());
    element->setText(param.value(QStringLiteral("text")).toString());
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
}

void COsdStaticTextDatasource::setValue(const QString &value)
{
    // Stored first, because buildText returns m_value. The record keeps its former text.
    m_value = value;
    m_textElement->setText(buildText());
}

} // namespace Tavrin::VideoOverlay
