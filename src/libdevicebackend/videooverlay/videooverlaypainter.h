#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QRectF>

#include <atomic>

#include <gst/video/video-overlay-composition.h>

namespace Tavrin::VideoOverlay {
class CVideoOverlayElement;
}

namespace Velk::VideoOverlay {

// Renders each overlay element once per change into a BGRA rectangle of its own and
// assembles the rectangles, over the background picture, into the composition the live
// pipeline blends into every frame. Updates come from the GUI thread, draw() from the
// pipeline's overlay thread; the element lock guards the rectangles.
class LIBDEVICEBACKEND_EXPORT VideoOverlayPainter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ getEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    // The size of the frames the composition is blended into.
    static constexpr int FrameWidth = 1920;
    static constexpr int FrameHeight = 1080;

    explicit VideoOverlayPainter(QObject *parent = nullptr);
    ~VideoOverlayPainter() override;

    void updateElement(const Tavrin::VideoOverlay::CVideoOverlayElement &element);
    bool deleteElement(const Tavrin::VideoOverlay::CVideoOverlayElement &element);
    // The caller owns the returned reference; null when there is nothing to show.
    GstVideoOverlayComposition *draw();

    bool getEnabled() const { return m_enabled; }
    bool needRepaint() const { return m_repaintNeeded; }
    void forceRepaint() { m_repaintNeeded = true; }
    bool needInitialize() const { return m_initializeNeeded; }
    void forceInitialize() { m_initializeNeeded = true; }
    void forceRefresh() { m_refreshNeeded = true; }
    bool refreshNeeded() const { return m_refreshNeeded; }
    void setPaintMargins(const QRectF &margins);
    QRectF paintMargins() const { return m_paintMargins; }
    // The margins are kept for the callers; the picture ignores them.
    void recalculateMarginsAndClipping() { }

    QString backgroundPath() const { return m_backgroundPath; }
    // The element ids that have a rectangle, for inspection.
    QList<int> elementIds() const;
    // A new reference to the element's rectangle, or null.
    GstVideoOverlayRectangle *elementRectangle(int id) const;
    bool hasBackground() const;

signals:
    void enabledChanged(bool enabled);

public slots:
    void setEnabled(bool enabled);
    bool isOsdEnabled() const { return m_osdEnabled; }
    void setOsdEnabled(bool enabled) { m_osdEnabled = enabled; }
    bool isBackgroundEnabled() const { return m_backgroundEnabled; }
    void setBackgroundEnabled(bool enabled) { m_backgroundEnabled = enabled; }
    void setBackground(const QString &path);

private:
    const QString m_defaultBackgroundFile = QStringLiteral("rt850-background.png");
    QHash<int, GstVideoOverlayRectangle *> m_rectangles;
    GstVideoOverlayRectangle *m_background = nullptr;
    QRectF m_paintMargins;
    std::atomic_bool m_enabled{true};
    std::atomic_bool m_osdEnabled{true};
    std::atomic_bool m_backgroundEnabled{true};
    QPixmap m_backgroundPixmap;
    QString m_backgroundPath;
    mutable QMutex m_elementLock{QMutex::Recursive};
    std::atomic_bool m_repaintNeeded{true};
    std::atomic_bool m_initializeNeeded{true};
    std::atomic_bool m_refreshNeeded{true};
};

} // namespace Velk::VideoOverlay
