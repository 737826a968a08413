/*
 * Turns template legend items into printable rows. init() sets the items and switches on the text
 * colour role; after that both value() overloads go through currentItem(), the one by name giving
 * texts, range and heights, the one by number the colour.
 */
#include "libreporting/datasources/legenddatasource.h"

#include "libprojectdb/core/cdomainobject.h"

namespace Tavrin::Reporting {

int countLines(const QString &text)
{
    const int feeds = text.count(QLatin1Char('\n'));
    // One line feed means two lines, and a text without any is taken as three; every ten blanks
    // add one more. So 25 blanks and no feed give 2 + 3 = 5, and an empty text gives 3.
    return text.count(QLatin1Char(' ')) / 10 + (feeds > 0 ? feeds + 1 : 3);
}

LegendDataSource::LegendDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

LegendDataSource::~LegendDataSource() = default;

void LegendDataSource::init(const QList<Templates::CTemplateLegendDataItem> &items)
{
    m_items = items;
    setUseAppearanceRoles(true);
    addAppearanceRole(Qt::ForegroundRole);
}

int LegendDataSource::rowCount() const
{
    return m_items.size();
}

const Templates::CTemplateLegendDataItem *LegendDataSource::currentItem() const
{
    // The pointer leads into m_items, so it must not be kept across a later init().
    const int row = recno();
    return row >= 0 && row < m_items.size() ? &m_items.at(row) : nullptr;
}

QVariant LegendDataSource::value(const QString &column, bool *, int) const
{
    const Templates::CTemplateLegendDataItem *item = currentItem();
    if (!item)
        return QVariant();
    if (column == QLatin1String("Range")) {
        // A range with equal ends prints as one number, "5"; otherwise as "1 -> 2.5".
        if (item->numberFrom == item->numberTo)
            return QVariant(QString::number(item->numberFrom, 'g', 6));
        return QVariant(QString::number(item->numberFrom, 'g', 6) + QStringLiteral(" -> ")
                        + QString::number(item->numberTo, 'g', 6));
    }
    if (column == QLatin1String("LegendA"))
        return QVariant(item->textA);
    if (column == QLatin1String("LegendB"))
        return QVariant(item->textB);
    // Four height units per estimated line, so an empty text still gets 3 * 4 = 12.
    if (column == QLatin1String("LegendAHeight"))
        return QVariant(countLines(item->textA) * 4);
    if (column == QLatin1String("LegendBHeight"))
        return QVariant(countLines(item->textB) * 4);
    return QVariant();
}

QVariant LegendDataSource::value(int, bool *, int) const
{
    // Column number and role are ignored: the whole row shares the item's colour.
    const Templates::CTemplateLegendDataItem *item = currentItem();
    return item ? QVariant(item->color) : QVariant();
}

QSharedPointer<Database::CDomainObject> LegendDataSource::sourceObject() const
{
    return {};
}

} // namespace Tavrin::Reporting
