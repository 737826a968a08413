/*
 * Derives the cell size and the centring margins of the character grid from the picture size, the
 * row and column counts and the font. The setters store their input and then run
 * calculateSettings(), which recomputes the geometry and emits settingsChanged(). A change of the
 * capabilities takes the same path after the picture size is read anew and the counts are capped.
 */
#include "libvideooverlay/videooverlaysettings.h"

#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/overlaylog.h"

#include <QFontMetricsF>
#include <QImage>

namespace Tavrin::VideoOverlay {

namespace {
const QString overlayFontFamily = QStringLiteral("DejaVu Sans Mono");
}

VideoOverlaySettings::VideoOverlaySettings(CVideoOverlayCapabilities &capabilities)
    : m_capabilities(capabilities)
{
    m_width = m_capabilities.imageWidth();
    m_height = m_capabilities.imageHeight();
    if (QFont::substitute(overlayFontFamily) != overlayFontFamily) {
        overlayLog(Logging::CLogger::Warning, QStringLiteral("Cannot find font familly ")
                                                      + overlayFontFamily + QStringLiteral(". "));
    }
    m_font = QFont(overlayFontFamily);
    m_font.setItalic(false);
    m_font.setPixelSize(35);
    m_font.setFixedPitch(true);
    // The wider spacing counts in the advance of "X", so it widens the columns too.
    m_font.setLetterSpacing(QFont::PercentageSpacing, 122);
    calculateSettings();
    connect(&m_capabilities, &CVideoOverlayCapabilities::capabilitiesChanged, this,
            &VideoOverlaySettings::onCapabilitiesChanged);
}

QRectF VideoOverlaySettings::marginRect() const
{
    return QRectF(m_leftMargin, m_topMargin, m_columns * m_colWidth, m_rows * m_rowHeight);
}

bool VideoOverlaySettings::setGrid(int rows, int columns)
{
    const bool rowsFit = rows >= 1 && rows <= m_capabilities.maximumRowCount();
    const bool columnsFit = columns >= 1 && columns <= m_capabilities.maximumColumnCount();
    if (!rowsFit && !columnsFit)
        return false;
    m_rows = rows;
    m_columns = columns;
    calculateSettings();
    return true;
}

bool VideoOverlaySettings::setResolution(int width, int height)
{
    const bool widthFits = width >= 1 && width <= m_capabilities.imageWidth();
    const bool heightFits = height >= 1 && height <= m_capabilities.imageHeight();
    if (!widthFits && !heightFits)
        return false;
    m_width = width;
    m_height = height;
    calculateSettings();
    return true;
}

bool VideoOverlaySettings::setFont(const QFont &font)
{
    // One column width, measured on "X", serves the whole grid, so a proportional font is refused.
    if (!font.fixedPitch())
        return false;
    if (font == m_font)
        return true;
    m_font = font;
    calculateSettings();
    return true;
}

void VideoOverlaySettings::calculateSettings()
{
    // The image is only the paint device to measure against. With a zero width or height it is
    // null: the old geometry stays, yet settingsChanged() is still emitted.
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    if (!image.isNull()) {
        const QFontMetricsF metrics(m_font, &image);
        m_colWidth = metrics.horizontalAdvance(QStringLiteral("X"));
        m_rowHeight = metrics.height() - 2.0;
        // Half of what the grid leaves free: 54 columns of 20 in a width of 1920 leave 840, so the
        // margin is 420. A grid wider than the picture gives a negative margin.
        m_leftMargin = (m_width - m_colWidth * m_columns) * 0.5;
        m_topMargin = (m_height - m_rowHeight * m_rows) * 0.5;
    }
    emit settingsChanged();
}

void VideoOverlaySettings::onCapabilitiesChanged()
{
    m_width = m_capabilities.imageWidth();
    m_height = m_capabilities.imageHeight();
    // Counts are only lowered here: 54 columns under a maximum of 40 become 40 and stay so when
    // the maximum rises again. settingsError() goes out before the geometry is recomputed.
    if (m_capabilities.maximumColumnCount() < m_columns) {
        m_columns = m_capabilities.maximumColumnCount();
        emit settingsError(QStringLiteral("VideoOverlaySettings::onCapabilitiesChanged() error: "
                                          "lowering column count to current possible maximum."));
    }
    if (m_capabilities.maximumRowCount() < m_rows) {
        m_rows = m_capabilities.maximumRowCount();
        emit settingsError(QStringLiteral("VideoOverlaySettings::onCapabilitiesChanged() error: "
                                          "lowering row count to current possible maximum."));
    }
    calculateSettings();
}

} // namespace Tavrin::VideoOverlay
