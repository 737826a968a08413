#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QFont>
#include <QObject>
#include <QRectF>

namespace Tavrin::VideoOverlay {

class CVideoOverlayCapabilities;

// The character grid over the video picture: counts, picture size, overlay font and, computed
// from them, column width, row height and the margins that centre the grid. GUI thread.
class LIBVIDEOOVERLAY_EXPORT VideoOverlaySettings : public QObject
{
    Q_OBJECT

public:
    explicit VideoOverlaySettings(CVideoOverlayCapabilities &capabilities);

    const QFont &font() const { return m_font; }
    double leftMargin() const { return m_leftMargin; }
    double topMargin() const { return m_topMargin; }
    double colWidth() const { return m_colWidth; }
    double rowHeight() const { return m_rowHeight; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QRectF marginRect() const;

    bool setGrid(int rows, int columns);
    bool setResolution(int width, int height);
    bool setFont(const QFont &font);

signals:
    void settingsChanged();
    void settingsError(QString errMsg);

private slots:
    void calculateSettings();
    void onCapabilitiesChanged();

private:
    CVideoOverlayCapabilities &m_capabilities;
    int m_columns = 54;
    int m_rows = 27;
    int m_width = 0;
    int m_height = 0;
    QFont m_font;
    double m_colWidth = 0;
    double m_rowHeight = 0;
    double m_leftMargin = 0;
    double m_topMargin = 0;
};

} // namespace Tavrin::VideoOverlay
