#include "libvideooverlay/cvideooverlaytext.h"

#include "libvideooverlay/videooverlaysettings.h"

#include <QPainter>

#include <algorithm>

namespace Tavrin::VideoOverlay {

namespace {

bool isNamedTransparent(const QColor &color)
{
    return color == QColor(Qt::transparent);
}

} // namespace

CVideoOverlayText::CVideoOverlayText()
{
    connect(this, &CVideoOverlayElement::settingsChanged, this,
            &CVideoOverlayText::onSettingsChanged);
}

double CVideoOverlayText::height() const
{
    QMutexLocker locker(lock());
    const_cast<CVideoOverlayText *>(this)->ensureTypeset();
    return CVideoOverlayElement::height();
}

double CVideoOverlayText::width() const
{
    QMutexLocker locker(lock());
    const_cast<CVideoOverlayText *>(this)->ensureTypeset();
    return CVideoOverlayElement::width();
}

QString CVideoOverlayText::unit() const
{
    QMutexLocker locker(lock());
    return m_unit;
}

void CVideoOverlayText::setUnit(const QString &unit)
{
    QMutexLocker locker(lock());
    if (unit == m_unit)
        return;
    m_unit = unit;
    emit unitChanged();
}

QString CVideoOverlayText::text() const
{
    QMutexLocker locker(lock());
    return m_text;
}

void CVideoOverlayText::setText(const QString &text)
{
    QMutexLocker locker(lock());
    if (text == m_text)
        return;
    m_text = text;
    m_typesetPending = true;
    emit textChanged();
}

QColor CVideoOverlayText::textColor() const
{
    QMutexLocker locker(lock());
    return m_textColor;
}

void CVideoOverlayText::setTextColor(QColor newColor)
{
    QMutexLocker locker(lock());
    if (newColor == m_textColor)
        return;
    m_textColor = newColor;
    emit textColorChanged(m_textColor);
}

QColor CVideoOverlayText::backgroundColor() const
{
    QMutexLocker locker(lock());
    QColor color = m_backgroundColor;
    if (!isNamedTransparent(color))
        color.setAlphaF(qBound(0.0, 1.0 - transparency() * 0.01, 1.0));
    return color;
}

void CVideoOverlayText::setBackgroundColor(QColor newColor)
{
    QMutexLocker locker(lock());
    if (newColor == m_backgroundColor)
        return;
    m_backgroundColor = newColor;
    emit backgroundColorChanged(m_backgroundColor);
}

QFont CVideoOverlayText::font() const
{
    return m_font;
}

QStringList CVideoOverlayText::lines() const
{
    QMutexLocker locker(lock());
    const_cast<CVideoOverlayText *>(this)->ensureTypeset();
    return m_lines;
}

void CVideoOverlayText::setAlignment(const QString &keyword)
{
    QMutexLocker locker(lock());
    if (keyword == QLatin1String("RIGHT"))
        m_alignment = Qt::AlignRight;
    else if (keyword == QLatin1String("CENTER"))
        m_alignment = Qt::AlignCenter;
    else
        m_alignment = Qt::AlignLeft;
    emit alignmentChanged();
}

int CVideoOverlayText::alignment() const
{
    QMutexLocker locker(lock());
    return m_alignment;
}

void CVideoOverlayText::onSettingsChanged()
{
    if (settings()) {
        connect(settings(), &VideoOverlaySettings::settingsChanged, this,
                &CVideoOverlayText::updateFontsFromSettings, Qt::UniqueConnection);
    }
    updateFontsFromSettings();
}

void CVideoOverlayText::updateFontsFromSettings()
{
    if (!settings())
        return;
    QMutexLocker locker(lock());
    m_font = settings()->font();
    m_fontMetrics = QFontMetrics(m_font);
    m_advances.clear();
    // Lines measured in the old font may no longer fit; the font signal brings the text to the
    // manager, which typesets it again before it is drawn.
    m_typesetPending = true;
    emit fontChanged();
}

int CVideoOverlayText::advance(const QString &text)
{
    // Shaping is the dearest step of typesetting; a live value's text repeats its caption and
    // padding words at every change. Kept per font, and small.
    const auto known = m_advances.constFind(text);
    if (known != m_advances.constEnd())
        return known.value();
    if (m_advances.size() >= MaxKnownAdvances)
        m_advances.clear();
    const int width = m_fontMetrics.horizontalAdvance(text);
    m_advances.insert(text, width);
    return width;
}

void CVideoOverlayText::ensureTypeset()
{
    QMutexLocker locker(lock());
    if (m_typesetPending)
        typeset();
}

void CVideoOverlayText::typeset()
{
    QMutexLocker locker(lock());
    // Cleared first: the size signals below may ask for the size again.
    m_typesetPending = false;
    // Without layout settings there is no grid to fit into: one line per paragraph, no
    // elision but the painter's width, no row height. The manager always gives settings
    // before any text is set.
    const VideoOverlaySettings *layout = settings();
    // Whatever the text's source sends, no more lines than the screen has rows, and no
    // picture larger than the painter takes: a long text costs no more than a full screen.
    int maxLines = layout ? qMax(1, layout->rows()) : DefaultMaxRows;
    if (layout && layout->rowHeight() > 0) {
        maxLines = qMin(maxLines, qMax(1, int(MaxPictureHeight / layout->rowHeight())));
        // All lines fit the picture's height; the manager then moves the text up as far as
        // its last line needs.
        if (layout->height() > 0)
            maxLines = qMin(maxLines, qMax(1, int(layout->height() / layout->rowHeight())));
    }
    m_lines.clear();
    int widest = 0;
    const int blankWidth = m_fontMetrics.horizontalAdvance(QLatin1Char(' '));
    int limit = MaxPictureWidth;
    if (layout) {
        const QRectF grid = layout->marginRect();
        limit = qBound(0, int(grid.left() + grid.width() - x()) + 1, MaxPictureWidth);
        // Nor past the picture's right edge, which a grid wider than the picture lies beyond.
        if (layout->width() > 0)
            limit = qBound(0, qMin(limit, int(layout->width() - x())), MaxPictureWidth);
    }
    const auto appendLine = [&](const QString &line) {
        // A line longer than this cannot fit the picture's width; measuring all of it would
        // only cost time.
        const QString cut = line.left(MaxLineCharacters);
        QString elided = m_fontMetrics.elidedText(cut, Qt::ElideRight, limit);
        // Eliding measures without the letter spacing after the last letter, the width below
        // with it: narrowed until the line's width keeps to the limit too.
        for (int room = limit, tries = 0; advance(elided) > limit; ++tries) {
            room -= advance(elided) - limit;
            if (room <= 0 || tries == 8) {
                elided.clear();
                break;
            }
            elided = m_fontMetrics.elidedText(cut, Qt::ElideRight, room);
        }
        m_lines.append(elided);
        widest = qMax(widest, advance(elided));
    };
    int start = 0;
    while (m_lines.size() < maxLines) {
        int end = m_text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = m_text.size();
        const QStringView paragraph = QStringView(m_text).mid(start, end - start);
        if (!layout) {
            appendLine(paragraph.toString());
        } else {
            const QList<QStringView> words = paragraph.split(QLatin1Char(' '));
            QString current = words.first().toString();
            for (int i = 1; i < words.size() && m_lines.size() < maxLines; ++i) {
                const QStringView word = words.at(i);
                if (current.size() + word.size() < MaxLineCharacters
                    && advance(current) + blankWidth + advance(word.toString()) < limit) {
                    current += QLatin1Char(' ');
                    current += word;
                } else {
                    appendLine(current);
                    current = word.toString();
                }
            }
            if (m_lines.size() < maxLines)
                appendLine(current);
        }
        if (end >= m_text.size())
            break;
        start = end + 1;
    }
    setWidth(widest);
    setHeight(layout ? m_lines.size() * layout->rowHeight() : 0);
}

void CVideoOverlayText::renderText(QImage &image) const
{
    QMutexLocker locker(lock());
    const_cast<CVideoOverlayText *>(this)->ensureTypeset();
    if (m_text.isEmpty() || image.isNull()) {
        image = QImage();
        return;
    }
    image.fill(QColor(0, 255, 0, 0));
    QPainter painter;
    if (!painter.begin(&image)) {
        image = QImage();
        return;
    }
    painter.setFont(m_font);
    const double rowHeight = settings() ? settings()->rowHeight() : m_fontMetrics.height();
    const QColor background = backgroundColor();
    const QColor foreground = textColor();
    const int flags = alignment() | Qt::AlignVCenter;
    // Lowest picture row (exclusive) that an earlier line's glyphs may have painted. Below it
    // the picture still holds the transparent fill, where blending the box gives exactly the
    // box colour, so the box is copied there: blending a translucent colour into this
    // unpremultiplied format is by far the dearest step of a refresh.
    int inkReach = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (line.isEmpty())
            continue;
        const int top = int(i * rowHeight);
        const QRect bounds = m_fontMetrics.boundingRect(QRect(0, top, 0, 0), 0, line);
        const QRect box(bounds.left(), bounds.top(), bounds.width(), int(rowHeight));
        const int split = qBound(box.top(), inkReach, box.top() + box.height());
        const QRect blended(box.left(), box.top(), box.width(), split - box.top());
        const QRect copied(box.left(), split, box.width(), box.top() + box.height() - split);
        // A clear box leaves the picture as it is (blending) where copying would not.
        if (!blended.isEmpty() && background.alpha() > 0)
            painter.fillRect(blended, background);
        if (!copied.isEmpty() && background.alpha() > 0) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(copied, background);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setBrush(QBrush(foreground, Qt::SolidPattern));
        painter.setPen(foreground);
        const QRect textRect = bounds.translated(1, -1);
        painter.drawText(textRect, flags, line);
        // The tight rectangle covers the glyphs' ink, but not marks the shaper stacks below a
        // letter: after such a line every later box is blended. The margin absorbs the
        // vertical centring's rounding.
        const bool stacksMarks =
                std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.isMark(); });
        const int inkBottom =
                stacksMarks ? image.height()
                            : textRect.top() + m_fontMetrics.ascent()
                                      + qMax(m_fontMetrics.tightBoundingRect(line).bottom(),
                                             m_fontMetrics.descent());
        inkReach = qMax(inkReach, qMax(inkBottom, textRect.bottom()) + 3);
    }
    painter.end();
}

void CVideoOverlayText::renderInto(QImage &image) const
{
    renderText(image);
}

RenderedElement CVideoOverlayText::getElement() const
{
    QMutexLocker locker(lock());
    QImage image(int(width()), int(height()), QImage::Format_ARGB32);
    renderText(image);
    return baseRenderedElement(image);
}

ElementParam CVideoOverlayText::getChangedProperties() const
{
    QMutexLocker locker(lock());
    ElementParam changed = CVideoOverlayElement::getChangedProperties();
    const ElementParam &param = storedParam();
    if (param.value(QStringLiteral("backgroundColor")).value<QColor>() != m_backgroundColor)
        changed.insert(QStringLiteral("backgroundColor"), m_backgroundColor);
    if (param.value(QStringLiteral("textColor")).value<QColor>() != m_textColor)
        changed.insert(QStringLiteral("textColor"), m_textColor);
    const bool bound =
            !param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString().isEmpty();
    if (type() == StaticText && !bound && param.value(QStringLiteral("text")).toString() != m_text)
        changed.insert(QStringLiteral("text"), m_text);
    if (type() == SystemText && param.value(QStringLiteral("unit")).toString() != m_unit)
        changed.insert(QStringLiteral("unit"), m_unit);
    return changed;
}

ElementParam CVideoOverlayText::getAllProperties() const
{
    return CVideoOverlayElement::getAllProperties();
}

} // namespace Tavrin::VideoOverlay
