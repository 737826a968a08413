/*
 * Offers the graph renderer's three class tolerances as columns of a single row. The figures are
 * fetched at each request, so they follow the renderer's current state.
 */
#include "libreporting/datasources/cinclinationclasstolerancedatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libreporting/graphs/cinclinationgraphrenderer.h"

namespace Tavrin::Reporting {

CInclinationClassToleranceDataSource::CInclinationClassToleranceDataSource(const QString &id,
                                                                           QObject *parent)
    : CGenericDataSource(id, parent)
{ }

CInclinationClassToleranceDataSource::~CInclinationClassToleranceDataSource() = default;

int CInclinationClassToleranceDataSource::rowCount() const
{
    return m_renderer ? 1 : 0;
}

QSharedPointer<Database::CDomainObject> CInclinationClassToleranceDataSource::sourceObject() const
{
    // No domain object stands behind the row, so the base class resolves other columns against a
    // null object.
    return {};
}

QVariant CInclinationClassToleranceDataSource::value(const QString &column, bool *ok,
                                                     int role) const
{
    // Before init() these three names go to the base class as well.
    if (m_renderer) {
        // Scaled to thousandths and returned as an unrounded double: a tolerance of 0.005 gives 5.
        if (column == QLatin1String("classA"))
            return QVariant(m_renderer->getClassATolerance() * 1000.0);
        if (column == QLatin1String("classB"))
            return QVariant(m_renderer->getClassBTolerance() * 1000.0);
        if (column == QLatin1String("classC"))
            return QVariant(m_renderer->getClassCTolerance() * 1000.0);
    }
    return CGenericDataSource::value(column, ok, role);
}

} // namespace Tavrin::Reporting
