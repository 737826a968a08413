#pragma once

#include "libremoteserver/libremoteserver_export.h"
#include "libvideooverlay/ivideooverlayelementaccessor.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Tavrin::VideoOverlay {
class CVideoOverlayText;
}

namespace Velk::Pelagon {

// Reaches overlay elements by a short key ("DATE", "1" for status line 1, a caption): the
// overlay manager registers each element it creates and unregisters it before deleting it; the
// runner's wiring changes elements through the setters. Unknown keys, empty keys and text
// setters on non-text elements do nothing. Never owns an element. GUI thread.
class LIBREMOTESERVER_EXPORT ZemVideoOverlayElementAccessor
    : public QObject,
      public Tavrin::VideoOverlay::IVideoOverlayElementAccessor
{
    Q_OBJECT

public:
    explicit ZemVideoOverlayElementAccessor(QObject *parent = nullptr);

    // The first non-empty of the element's bound column, static text id and caption.
    QString generateElementKey(Tavrin::VideoOverlay::ElementParam &param) override;
    void registerElement(QString key, Tavrin::VideoOverlay::CVideoOverlayElement *element) override;
    void unregisterElement(Tavrin::VideoOverlay::CVideoOverlayElement *element) override;

    void setElementPosition(QString key, QPoint position) override;
    void setElementVisibility(QString key, bool visible) override;
    void setElementText(QString key, QString text) override;
    void setElementTextColor(QString key, const QColor &color) override;
    void setElementBackgroundColor(QString key, const QColor &color) override;
    void setElementUnit(QString key, QString unit) override;
    // Hidden while the timeout and text change, so it reappears with a fresh timeout.
    void setElementFreeTextEnabled(QString key, int timeout, QString text) override;

    Tavrin::VideoOverlay::CVideoOverlayElement *element(const QString &key) const;

private:
    Tavrin::VideoOverlay::CVideoOverlayText *textElement(const QString &key) const;

    // Guarded: an element destroyed without being unregistered reads as absent, not dangling.
    QHash<QString, QPointer<Tavrin::VideoOverlay::CVideoOverlayElement>> m_elements;
};

} // namespace Velk::Pelagon
