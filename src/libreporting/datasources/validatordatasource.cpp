#include "libreporting/datasources/validatordatasource.h"

#include "libprojectdb/core/cdomainobject.h"

#include <QFontMetricsF>

namespace Tavrin::Reporting {

namespace {

constexpr int MeasureFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

bool fits(const QSizeF &size)
{
    const QRectF area = ValidatorDataSource::pageArea();
    return size.width() <= area.width() && size.height() <= area.height();
}

// The longest head of text that fits a page alone (at least one character, so cutting always
// advances). The bound grows from a small head, so a run without blanks, of which a page holds
// only one line, is never measured at full length.
int longestFittingHead(const QString &text)
{
    int low = 1;
    int high = qMin(text.size(), 64);
    while (high < text.size() && fits(ValidatorDataSource::measure(text.left(high)))) {
        low = high;
        high = qMin(text.size(), high * 2);
    }
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(ValidatorDataSource::measure(text.left(middle))))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

ValidatorDataSource::ValidatorDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

ValidatorDataSource::~ValidatorDataSource() = default;

QFont ValidatorDataSource::pageFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QRectF ValidatorDataSource::pageArea()
{
    return QRectF(0, 0, 650, 750 - pageFont().pointSize());
}

QSizeF ValidatorDataSource::measure(const QString &text)
{
    const QFontMetricsF metrics(pageFont());
    const QRectF area = pageArea();
    return metrics.boundingRect(QRectF(0, 0, area.width(), 1e9), MeasureFlags, text).size();
}

// Pages are filled line by line: a line's wrapped height is measured once and summed, a page is
// checked whole before it is kept, and a line too large for any page is cut where it still
// fits. Nothing of the text is dropped: cutting a fixed head of the text within a cutting budget
// would end the pages at that head and lose the rest of a long report.
void ValidatorDataSource::init(const QString &text)
{
    m_pages.clear();
    if (text.isEmpty())
        return;
    const QRectF area = pageArea();
    const qreal lineHeight = QFontMetricsF(pageFont()).lineSpacing();
    const QStringList lines = text.split(QLatin1Char('\n'));

    QStringList current;
    qreal height = 0.0;
    auto flush = [&]() {
        while (!current.isEmpty()) {
            int count = current.size();
            QString page = current.join(QString());
            // The summed heights can underestimate a page; take fewer lines until it fits.
            while (count > 1 && !fits(measure(page))) {
                --count;
                page = current.mid(0, count).join(QString());
            }
            m_pages.append(page);
            current = current.mid(count);
        }
        height = 0.0;
    };
    for (int i = 0; i < lines.size(); ++i) {
        // The line feed before every line but the first belongs to that line.
        QString piece = (i > 0 ? QStringLiteral("\n") : QString()) + lines.at(i);
        const QSizeF alone = measure(lines.at(i).isEmpty() ? QStringLiteral(" ") : lines.at(i));
        if (!current.isEmpty()
            && (height + alone.height() > area.height() || alone.width() > area.width()))
            flush();
        qreal added = alone.height();
        if (current.isEmpty()) {
            added += i > 0 ? lineHeight : 0.0;
            if (added > area.height() || alone.width() > area.width()) {
                while (!fits(measure(piece))) {
                    const int head = longestFittingHead(piece);
                    m_pages.append(piece.left(head));
                    piece.remove(0, head);
                }
                added = measure(piece).height();
            }
        }
        current.append(piece);
        height += added;
    }
    flush();
}

int ValidatorDataSource::rowCount() const
{
    return m_pages.size();
}

QVariant ValidatorDataSource::value(const QString &column, bool *, int) const
{
    const int row = recno();
    if (m_pages.isEmpty() || column != QLatin1String("Data") || row < 0 || row >= m_pages.size())
        return QVariant();
    return QVariant(m_pages.at(row));
}

QSharedPointer<Database::CDomainObject> ValidatorDataSource::sourceObject() const
{
    return {};
}

} // namespace Tavrin::Reporting
