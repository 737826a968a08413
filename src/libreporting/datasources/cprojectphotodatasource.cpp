/*
 * Walks the photos held by the project, with recno() as the index into them; a missing project
 * gives no rows.
 */
#include "libreporting/datasources/cprojectphotodatasource.h"

#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Reporting {

CProjectPhotoDataSource::CProjectPhotoDataSource(
        const QSharedPointer<Database::CProjectObject> &project, const QString &id, QObject *parent)
    : CGenericPhotoDataSource(id, parent), m_project(project)
{ }

CProjectPhotoDataSource::~CProjectPhotoDataSource() = default;

int CProjectPhotoDataSource::rowCount() const
{
    return m_project ? m_project->photoCount() : 0;
}

QSharedPointer<Database::CDomainObject> CProjectPhotoDataSource::sourceObject() const
{
    // The bounds are tested before photo() is called, so a row before the first or past the last
    // yields a null object.
    if (!m_project || recno() < 0 || recno() >= m_project->photoCount())
        return {};
    return m_project->photo(recno());
}

} // namespace Tavrin::Reporting
