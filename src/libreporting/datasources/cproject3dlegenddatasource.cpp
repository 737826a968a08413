/*
 * Lays the section type palette out as a legend grid, four label and colour pairs to a row. init()
 * fills two parallel lists, and value() turns the current row and the digit at the end of the
 * column name into one index that serves both. init() has to run first, since the source has no
 * rows without it.
 */
#include "libreporting/datasources/cproject3dlegenddatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libreporting/setups/creportpartsetup.h"

namespace Tavrin::Reporting {

namespace {

// The entry column 1 to 4 of "LegendLabel<n>" or "LegendColor<n>"; 0 for other names.
int entryColumn(const QString &column, QLatin1String prefix)
{
    // The size test allows one character after the prefix: "LegendLabel3" gives 3, while
    // "LegendLabel12" and "LegendLabel5" give 0, which the if tests in value() take as no match.
    if (column.size() != prefix.size() + 1 || !column.startsWith(prefix))
        return 0;
    const int number = column.at(prefix.size()).digitValue();
    return number >= 1 && number <= 4 ? number : 0;
}

} // namespace

CProject3DLegendDataSource::CProject3DLegendDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

CProject3DLegendDataSource::~CProject3DLegendDataSource() = default;

void CProject3DLegendDataSource::init(const CReportPartSetup &setup)
{
    const QMap<QString, QVariant> palette = setup.sectionTypeColorPaletteMap();
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        m_labels.append(entry.key());
        m_colors.append(entry.value().toString());
    }
}

int CProject3DLegendDataSource::rowCount() const
{
    // Five labels give 5 / 4 + 1 = 2 rows. Eight give 3, and the third starts at entry 8, past the
    // last one, so its sectionHeight is 0.
    return m_labels.isEmpty() ? 0 : m_labels.size() / 4 + 1;
}

QSharedPointer<Database::CDomainObject> CProject3DLegendDataSource::sourceObject() const
{
    return {};
}

QVariant CProject3DLegendDataSource::value(const QString &column, bool *ok, int role) const
{
    const int first = 4 * recno();
    if (const int label = entryColumn(column, QLatin1String("LegendLabel"))) {
        const int k = first + label - 1;
        return k < m_labels.size() ? QVariant(m_labels.at(k)) : QVariant();
    }
    if (const int color = entryColumn(column, QLatin1String("LegendColor"))) {
        const int k = first + color - 1;
        return QVariant(k < m_colors.size() ? m_colors.at(k) : WHITE);
    }
    if (column == QLatin1String("sectionHeight"))
        return QVariant(first < m_labels.size() ? 10 : 0);
    return CGenericDataSource::value(column, ok, role);
}

} // namespace Tavrin::Reporting
