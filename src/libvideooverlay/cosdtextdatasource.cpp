/*
 * Composes the text of an element from caption, value and unit. Changes of value, caption, unit
 * provider or locale end in update, which rebuilds the whole text through buildText. The raw value
 * stays in m_value and is converted anew on each build.
 */
#include "libvideooverlay/cosdtextdatasource.h"

#include "libsharedbase/locale/globallocaledata.h"
#include "libtranslation/ctranslator.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

COsdTextDatasource::COsdTextDatasource(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver, CVideoOverlayText *element,
        ElementParam &param)
    : COsdElementDatasource(element, param),
      m_textElement(element),
      m_value(QLatin1String("")),
      m_captionResolver(captionResolver)
{
    element->setBackgroundColor(param.value(QStringLiteral("backgroundColor")).value<QColor>());
    element->setTextColor(param.value(QStringLiteral("textColor")).value<QColor>());
    element->setCaption(QString());
    // The caption from the record stands until the resolver supplies one that is not empty.
    setCaption(param.value(QLatin1String(ElementParam::NAME_COLUMNCAPTION)).toString());
    if (m_captionResolver)
        connect(m_captionResolver.data(), &TemplateCaptionResolver::resolverReady, this,
                &COsdTextDatasource::calculateCaption);
    connect(Shared::GlobalLocaleData::instance(), &Shared::GlobalLocaleData::localeChanged, this,
            &COsdTextDatasource::update);
    connect(Translation::CTranslator::instance(), &Translation::CTranslator::currentLocaleChanged,
            this, &COsdTextDatasource::renewCaption);
    // The resolver may have had its template before the connection was made, so the caption is
    // fetched at once instead of waiting for resolverReady.
    if (m_captionResolver && m_captionResolver->currentTemplate())
        calculateCaption();
}

COsdTextDatasource::~COsdTextDatasource() = default;

void COsdTextDatasource::setUnitProvider(UnitsProvider *provider)
{
    // Takes ownership of the provider and releases the former one. With null, the plain value is
    // shown without a unit.
    m_unitProvider.reset(provider);
    update();
}

void COsdTextDatasource::calculateCaption()
{
    if (!m_captionResolver)
        return;
    const QString caption = m_captionResolver->getCaption(m_param);
    // An empty answer leaves the former caption in place.
    if (!caption.isEmpty())
        setCaption(caption);
}

void COsdTextDatasource::renewCaption()
{
    calculateCaption();
}

void COsdTextDatasource::update()
{
    m_textElement->setText(buildText());
}

void COsdTextDatasource::setValue(const QString &newValue)
{
    m_value = newValue;
    update();
}

void COsdTextDatasource::setCaption(const QString &newCaption)
{
    // The element gets the caption even when it equals m_caption; only the rebuilding of the text
    // is skipped then.
    m_textElement->setCaption(newCaption);
    if (newCaption == m_caption)
        return;
    m_caption = newCaption;
    update();
}

QString COsdTextDatasource::appendCaption() const
{
    return m_textElement->captionVisible() ? m_caption + QStringLiteral(": ") : QString();
}

QString COsdTextDatasource::appendValue() const
{
    if (!m_unitProvider)
        return m_value;
    // The result is not written back to m_value, so repeated updates never convert a value twice.
    return m_unitProvider->convert(QVariant(m_value), QString(), m_textElement->unit());
}

QString COsdTextDatasource::appendUnit() const
{
    if (!m_unitProvider)
        return QString();
    return QLatin1Char(' ') + m_unitProvider->getSuffix(m_textElement->unit());
}

QString COsdTextDatasource::buildText() const
{
    QString valueAndUnit = appendValue() + appendUnit();
    if (!valueAndUnit.isEmpty()) {
        // Pads on the left and never cuts: with a width of 8, "12.5 m" gets two leading spaces,
        // while a longer text stays whole. MaxJustifiedWidth limits the padding a record can ask
        // for, and a width of zero or less adds none.
        const int width = m_param.value(QStringLiteral("max_width")).toInt();
        valueAndUnit = valueAndUnit.rightJustified(qMin(width, MaxJustifiedWidth));
    }
    // The caption is added after the padding, so it does not count towards the width.
    return appendCaption() + valueAndUnit;
}

} // namespace Tavrin::VideoOverlay
