/*
 * Keeps a hash from string keys to overlay elements and forwards each setter call to the element
 * found under its key. generateElementKey derives a key, registerElement stores an element under
 * one, and unregisterElement takes the element out again by pointer. The setters look the element
 * up afresh on each call, through element() or, for text properties, textElement(), so a null
 * result is the one failure they test for.
 */
#include "libremoteserver/zemvideooverlayelementaccessor.h"

#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/elementparam.h"

namespace Velk::Pelagon {

using Tavrin::VideoOverlay::CVideoOverlayElement;
using Tavrin::VideoOverlay::CVideoOverlayText;
using Tavrin::VideoOverlay::ElementParam;

ZemVideoOverlayElementAccessor::ZemVideoOverlayElementAccessor(QObject *parent)
    : QObject(parent) { }

QString ZemVideoOverlayElementAccessor::generateElementKey(ElementParam &param)
{
    // The order sets the priority. A value that is empty or cannot become a string is passed over,
    // and if none is left the result is empty, which registerElement ignores.
    for (const char *name : {ElementParam::NAME_COLUMNBOUND, ElementParam::NAME_STATIC_ID,
                             ElementParam::NAME_COLUMNCAPTION}) {
        const QVariant value = param.value(QString::fromLatin1(name));
        if (value.canConvert<QString>()) {
            const QString text = value.toString();
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

void ZemVideoOverlayElementAccessor::registerElement(QString key, CVideoOverlayElement *element)
{
    if (key.isEmpty())
        return;
    // A second element under the same key replaces the first, which the setters then no longer
    // reach.
    m_elements.insert(key, element);
}

// Searches by pointer, not by key, so an element whose key has since passed to another element
// does not remove that other entry.
void ZemVideoOverlayElementAccessor::unregisterElement(CVideoOverlayElement *element)
{
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
        if (it.value() == element) {
            m_elements.erase(it);
            // erase() invalidates the iterator, so the loop must end here.
            return;
        }
    }
}

CVideoOverlayElement *ZemVideoOverlayElementAccessor::element(const QString &key) const
{
    return m_elements.value(key).data();
}

CVideoOverlayText *ZemVideoOverlayElementAccessor::textElement(const QString &key) const
{
    // qobject_cast gives null for a null pointer as well as for another type, so the text setters
    // need one test for both cases.
    return qobject_cast<CVideoOverlayText *>(element(key));
}

void ZemVideoOverlayElementAccessor::setElementPosition(QString key, QPoint position)
{
    if (CVideoOverlayElement *target = element(key)) {
        target->setColumn(position.x());
        target->setRow(position.y());
    }
}

void ZemVideoOverlayElementAccessor::setElementVisibility(QString key, bool visible)
{
    if (CVideoOverlayElement *target = element(key))
        target->setEnabled(visible);
}

void ZemVideoOverlayElementAccessor::setElementText(QString key, QString text)
{
    if (CVideoOverlayText *target = textElement(key))
        target->setText(text);
}

void ZemVideoOverlayElementAccessor::setElementTextColor(QString key, const QColor &color)
{
    if (CVideoOverlayText *target = textElement(key))
        target->setTextColor(color);
}

void ZemVideoOverlayElementAccessor::setElementBackgroundColor(QString key, const QColor &color)
{
    if (CVideoOverlayText *target = textElement(key))
        target->setBackgroundColor(color);
}

void ZemVideoOverlayElementAccessor::setElementUnit(QString key, QString unit)
{
    if (CVideoOverlayText *target = textElement(key))
        target->setUnit(unit);
}

void ZemVideoOverlayElementAccessor::setElementFreeTextEnabled(QString key, int timeout,
                                                               QString text)
{
    CVideoOverlayText *target = textElement(key);
    if (!target)
        return;
    target->setVisible(false);
    target->setTimeout(timeout);
    target->setText(text);
    target->setEnabled(true);
    target->setVisible(true);
}

} // namespace Velk::Pelagon
