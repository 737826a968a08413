/*
 * Supplies one row about a single 3D photo of a project, chosen by the index given at
 * construction. value() tries the photo's file name, then the legend images, then the photo's
 * header data, and passes other names to the base class. No domain object is involved, so
 * sourceObject() is null.
 */
#include "libreporting/datasources/cproject3ddatasource.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/ccolumnnameextensions.h"

namespace Tavrin::Reporting {

CProject3DDataSource::CProject3DDataSource(const QSharedPointer<Database::CProjectObject> &project,
                                           int photoIndex, const QString &id, QObject *parent)
    : CGenericDataSource(id, parent), m_project(project), m_photoIndex(photoIndex)
{
    // Maps each legend column to a fixed image in the Qt resources, whatever the project or the
    // photo.
    m_legendImages.insert(CColumnNameExtensions::photo3DLegendCrawler(),
                          QStringLiteral("://images/LegendCrawler.png"));
    m_legendImages.insert(CColumnNameExtensions::photo3DLegendManhole(),
                          QStringLiteral("://images/LegendManhole.png"));
    m_legendImages.insert(CColumnNameExtensions::photo3DLegendPipe(),
                          QStringLiteral("://images/LegendPipe.png"));
}

CProject3DDataSource::~CProject3DDataSource() = default;

int CProject3DDataSource::rowCount() const
{
    // Depends on whether the project has photos, not on the photo index: with two photos and index
    // 2 the row exists, but its file name is empty.
    return m_project && !m_project->photos3D().isEmpty() ? 1 : 0;
}

QSharedPointer<Database::CDomainObject> CProject3DDataSource::sourceObject() const
{
    return {};
}

QVariant CProject3DDataSource::value(const QString &column, bool *ok, int role) const
{
    if (column == CColumnNameExtensions::photo3DFileName()) {
        const QStringList photos = m_project ? m_project->photos3D() : QStringList();
        return QVariant(m_photoIndex >= 0 && m_photoIndex < photos.size() ? photos.at(m_photoIndex)
                                                                          : QString());
    }
    const auto image = m_legendImages.constFind(column);
    if (image != m_legendImages.cend())
        return QVariant(image.value());
    // Built once, at the first request that gets this far. A header column missing from this list
    // would go to the base class and never reach the metadata.
    static const QStringList metaDataNames{
            CColumnNameExtensions::photo3DCity(),   CColumnNameExtensions::photo3DStreet(),
            CColumnNameExtensions::photo3DScale(),  CColumnNameExtensions::photo3DOperator(),
            CColumnNameExtensions::photo3DPlotNr(), CColumnNameExtensions::photo3DHouseNr(),
            CColumnNameExtensions::planFileName()};
    if (metaDataNames.contains(column)) {
        // Read anew every time: the plan model may have stored new header data.
        const QHash<QString, QString> metaData =
                m_project ? m_project->photos3DMetaData(m_photoIndex) : QHash<QString, QString>();
        // The column names themselves are the metadata keys. A missing key or a null project gives
        // an empty string, not an invalid value.
        return QVariant(metaData.value(column));
    }
    return CGenericDataSource::value(column, ok, role);
}

} // namespace Tavrin::Reporting
