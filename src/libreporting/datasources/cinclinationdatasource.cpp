/*
 * Prints figures from the graph renderer as text for a single report row. value() matches the
 * column name, reads the renderer at that moment and formats the figure through number().
 * Altitudes and the distance carry the distance unit, while the average stands alone. Without a
 * renderer there is no row, and names go to the base class.
 */
#include "libreporting/datasources/cinclinationdatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libreporting/graphs/cinclinationgraphrenderer.h"
#include "libsharedbase/locale/clocalesupport.h"

namespace Tavrin::Reporting {

CInclinationDataSource::CInclinationDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

CInclinationDataSource::~CInclinationDataSource() = default;

int CInclinationDataSource::rowCount() const
{
    return m_renderer ? 1 : 0;
}

QSharedPointer<Database::CDomainObject> CInclinationDataSource::sourceObject() const
{
    return {};
}

// Rounded to three places first, then printed with the column's places; a value that rounds
// to zero prints without a sign.
QString CInclinationDataSource::number(double value, int places) const
{
    // The rounding helper returns text, which is parsed back so that the zero test sees the figure
    // as it will print: 2.3456 with three places becomes "2.346", then 2.346.
    double rounded = roundValueToTheNumberOfPlaces(QVariant(value), places).toDouble();
    if (qAbs(rounded) <= 1e-12)
        rounded = qAbs(rounded);
    // QString::number ignores the locale, so the decimal sign is a point here, unlike in
    // distanceText().
    return QString::number(rounded, 'f', places);
}

QVariant CInclinationDataSource::value(const QString &column, bool *ok, int role) const
{
    if (m_renderer) {
        const QString unit = Shared::CLocaleSupport::getDistanceUnitString();
        if (column == QLatin1String("calcInclinAvg"))
            return QVariant(number(m_renderer->getAvg(), 3));
        if (column == QLatin1String("startAlt"))
            return QVariant(
                    QStringLiteral("%1 %2").arg(number(m_renderer->getStartPipeAlt(), 3), unit));
        if (column == QLatin1String("endAlt"))
            return QVariant(
                    QStringLiteral("%1 %2").arg(number(m_renderer->getEndPipeAlt(), 3), unit));
        // Two places, where the altitudes have three: 2.5 gives "2.50", a space and the unit.
        if (column == QLatin1String("mesDistance"))
            return QVariant(QStringLiteral("%1 %2").arg(
                    number(m_renderer->getMeasurementDistance(), 2), unit));
    }
    return CGenericDataSource::value(column, ok, role);
}

} // namespace Tavrin::Reporting
