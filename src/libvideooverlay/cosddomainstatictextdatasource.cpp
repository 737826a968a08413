/*
 * Shows a project column in a text element and falls back to the element's caption. The
 * constructor prepares the element and applies the project that is already active; later changes
 * arrive through onProjectChanged, which passes its result to setValue.
 */
#include "libvideooverlay/cosddomainstatictextdatasource.h"

#include "libsettings/appstate.h"
#include "libvideooverlay/cosdstatictextdatasource.h"
#include "libvideooverlay/cvideooverlaytext.h"

namespace Tavrin::VideoOverlay {

COsdDomainStaticTextDatasource::COsdDomainStaticTextDatasource(CVideoOverlayText *element,
                                                               ElementParam &param)
    : COsdElementDatasource(element, param), m_textElement(element)
{
    m_value = param.value(QStringLiteral("text")).toString();
    COsdStaticTextDatasource::applyTextKeys(element, param);
    // The caption must be set before the next line reads it back; it also replaces the text that
    // applyTextKeys has just shown.
    element->setCaption(param.value(QStringLiteral("caption")).toString());
    setValue(element->caption());
    m_columnBound = param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
    if (m_columnBound.startsWith(QLatin1String("PRJ_")))
        connect(AppState::instance(), &AppState::activeProjectChanged, this,
                &COsdDomainStaticTextDatasource::onProjectChanged);
    // The signal reports only later changes, so the current project is applied by hand.
    // m_columnBound must be filled by now, because onProjectChanged reads it.
    const Database::CDomainObjectPointer project = AppState::instance()->getActiveProject();
    if (project && project->isValid())
        onProjectChanged(project);
}

void COsdDomainStaticTextDatasource::setValue(const QString &value)
{
    m_value = value;
    m_textElement->setText(buildText());
}

void COsdDomainStaticTextDatasource::onProjectChanged(const Database::CDomainObjectPointer &project)
{
    if (!project || !project->isValid()) {
        setValue(m_textElement->caption());
        return;
    }
    const QVariant value = project->readValue(m_columnBound);
    // Only an invalid variant brings the caption back; a valid but empty value is shown as empty
    // text.
    setValue(value.isValid() ? value.toString() : m_textElement->caption());
}

} // namespace Tavrin::VideoOverlay
