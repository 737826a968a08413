#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

namespace Tavrin::VideoOverlay {

class CVideoOverlayElement;
class ElementParam;

// Implemented by the remote overlay command server, which addresses elements by key. The
// manager calls only the first three operations.
class IVideoOverlayElementAccessor
{
public:
    virtual ~IVideoOverlayElementAccessor() = default;
    virtual QString generateElementKey(ElementParam &param) = 0;
    virtual void registerElement(QString key, CVideoOverlayElement *element) = 0;
    virtual void unregisterElement(CVideoOverlayElement *element) = 0;
    virtual void setElementPosition(QString key, QPoint position) = 0;
    virtual void setElementVisibility(QString key, bool visible) = 0;
    virtual void setElementText(QString key, QString text) = 0;
    virtual void setElementTextColor(QString key, const QColor &color) = 0;
    virtual void setElementBackgroundColor(QString key, const QColor &color) = 0;
    virtual void setElementUnit(QString key, QString unit) = 0;
    virtual void setElementFreeTextEnabled(QString key, int enabled, QString text) = 0;
};

} // namespace Tavrin::VideoOverlay
