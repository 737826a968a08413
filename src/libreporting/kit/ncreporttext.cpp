/*
 * Breaks text into lines with QTextLayout and cuts it to a box. fitToBox() counts how many of the
 * lines from lines() fit the height, then uses their offsets to cut the original string.
 */
#include "libreporting/kit/ncreporttext.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace NCReportText {

namespace {

const QChar Ellipsis(0x2026);

QString layoutText(const QString &text)
{
    // As the painter reads it: a line feed ends a line.
    QString prepared = text;
    // One character replaces one character, so line offsets found in the prepared text also hold
    // in the original.
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return prepared;
}

} // namespace

QVector<Line> lines(const QString &text, const QFont &font, QPaintDevice *device, double width,
                    bool wrap)
{
    QVector<Line> result;
    const QString prepared = layoutText(text);
    QTextLayout layout(prepared, font, device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax(1.0, width));
        result.append({line.textStart(), line.textLength(), line.height()});
    }
    layout.endLayout();
    return result;
}

QString fitToBox(const QString &text, const QFont &font, QPaintDevice *device, double width,
                 double height, bool wrap)
{
    const QVector<Line> all = lines(text, font, device, width, wrap);
    double used = 0.0;
    int fitting = 0;
    for (const Line &line : all) {
        if (used + line.height > height + 0.5)
            break;
        used += line.height;
        ++fitting;
    }
    // Without wrapping only the width decides, and text with line feeds comes back uncut.
    if (!wrap) {
        const QFontMetricsF metrics(font, device);
        if (metrics.horizontalAdvance(text) <= width + 0.5 || text.contains(QLatin1Char('\n')))
            return text;
        return metrics.elidedText(text, Qt::ElideRight, width);
    }
    if (fitting >= all.size())
        return text;
    if (fitting == 0)
        return QString(Ellipsis);
    // The last line that fits gives up its end to the mark.
    const Line &last = all.at(fitting - 1);
    const QFontMetricsF metrics(font, device);
    const QString lastText = text.mid(last.start, last.length).trimmed();
    // The mark is added before eliding: if both fit, the line keeps all its words, otherwise words
    // give way to it.
    const QString cut = metrics.elidedText(lastText + Ellipsis, Qt::ElideRight, width);
    QString shown = text.left(last.start) + cut;
    if (!shown.endsWith(Ellipsis))
        shown += Ellipsis;
    return shown;
}

} // namespace NCReportText
