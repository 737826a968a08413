#pragma once

#include "libvideooverlay/cvideooverlayelement.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

namespace Tavrin::VideoOverlay {

// A text on the overlay: typeset into lines that fit up to the grid's right edge, drawn as one
// background box per line, one row high. The font follows the layout settings. A new text is
// typeset when its lines, size or picture are first asked for, so a value that changes many times
// between two frames costs one typesetting; widthChanged and heightChanged come then.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayText : public CVideoOverlayElement
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                       backgroundColorChanged)
    Q_PROPERTY(QFont font READ font NOTIFY fontChanged)

public:
    // Rows of the screen when no layout settings tell.
    static constexpr int DefaultMaxRows = 27;
    // Characters of one line that are measured; more never fit the widest picture.
    static constexpr int MaxLineCharacters = 4096;

    CVideoOverlayText();

    double height() const override;
    double width() const override;
    QString unit() const override;
    void setUnit(const QString &unit) override;
    void renderInto(QImage &image) const override;
    RenderedElement getElement() const override;
    ElementParam getAllProperties() const override;
    ElementParam getChangedProperties() const override;

    QString text() const;
    void setText(const QString &text);
    QColor textColor() const;
    QColor backgroundColor() const;
    QFont font() const;
    QStringList lines() const;
    void setAlignment(const QString &keyword);
    int alignment() const;
    void renderText(QImage &image) const;
    // Typesets now when the text changed since the last typesetting.
    void ensureTypeset();

public slots:
    void setBackgroundColor(QColor newColor);
    void setTextColor(QColor newColor);
    void typeset();

signals:
    void textChanged();
    void fontChanged();
    void alignmentChanged();
    void backgroundColorChanged(QColor color);
    void textColorChanged(QColor color);

private slots:
    void onSettingsChanged();
    void updateFontsFromSettings();

private:
    static constexpr int MaxKnownAdvances = 256;

    // The width of a text in the current font.
    int advance(const QString &text);

    friend class CVideoOverlayManager;

    QString m_text;
    QStringList m_lines;
    QString m_unit;
    QColor m_textColor{QStringLiteral("transparent")};
    QColor m_backgroundColor{QStringLiteral("transparent")};
    QFont m_font;
    QFontMetrics m_fontMetrics{m_font};
    int m_alignment = Qt::AlignLeft;
    QHash<QString, int> m_advances;
    // The lines and size are those of an earlier text or column.
    bool m_typesetPending = false;
};

} // namespace Tavrin::VideoOverlay
