#include "libvideooverlay/cosdstatictextdatasource.h"

#include "libvideooverlay/cvideooverlaytext.h"

namespace Tavrin::VideoOverlay {

COsdStaticTextDatasource::COsdStaticTextDatasource(CVideoOverlayText *element, ElementParam &param)
    : COsdElementDatasource(element, param)
{
    m_value = param.value(QStringLiteral("text")).toString();
    element->setBackgroundColor(param.value(QStringLiteral("backgroundColor")).value<QColor>());
    element->setTextColor(param.value(QStringLiteral("textColor")).value<QColor>());
    element->setText(m_value);
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
}

} // namespace Tavrin::VideoOverlay
