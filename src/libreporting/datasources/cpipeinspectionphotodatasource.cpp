/*
 * Walks the photos of one inspection, with recno() as the photo index, and adjusts two kinds of
 * column after the base class has resolved them. Distances go through distanceText(), and
 * observation texts may gain the remark, which needs a second lookup on the same photo. The shared
 * pointer keeps the inspection alive as long as this source; a null one gives no rows.
 */
#include "libreporting/datasources/cpipeinspectionphotodatasource.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/observationremarkhelper.h"

namespace Tavrin::Reporting {

CPipeInspectionPhotoDataSource::CPipeInspectionPhotoDataSource(
        const QSharedPointer<Database::CPipeInspectionObject> &inspection, const QString &id,
        QObject *parent)
    : CGenericPhotoDataSource(id, parent), m_inspection(inspection)
{ }

CPipeInspectionPhotoDataSource::~CPipeInspectionPhotoDataSource() = default;

int CPipeInspectionPhotoDataSource::rowCount() const
{
    return m_inspection ? m_inspection->photoCount() : 0;
}

QSharedPointer<Database::CDomainObject> CPipeInspectionPhotoDataSource::sourceObject() const
{
    // The position can lie outside the photos: open() sets it to 0 and last() to -1 when there are
    // none.
    if (!m_inspection || recno() < 0 || recno() >= m_inspection->photoCount())
        return {};
    return m_inspection->photo(recno());
}

QVariant CPipeInspectionPhotoDataSource::value(const QString &column, bool *ok, int role) const
{
    QVariant result = CGenericPhotoDataSource::value(column, ok, role);
    if (column.endsWith(QLatin1String("OBS_Distance"), Qt::CaseInsensitive))
        result = distanceText(result);
    if (column.endsWith(QLatin1String("OBS_Observation"), Qt::CaseInsensitive)) {
        QString remarkColumn = column;
        remarkColumn.remove(QStringLiteral("OBS_Observation"), Qt::CaseSensitive);
        remarkColumn += QLatin1String("OBS_Memo");
        const QString remark = CGenericPhotoDataSource::value(remarkColumn, ok, role).toString();
        QString addition;
        const QSharedPointer<Database::CDomainObject> photo = sourceObject();
        // The remark is left out if the photo's observation text already includes it, as it would
        // print twice. Otherwise "Crack" with the remark "wet" gives "Crack / wet"; an empty
        // remark adds no separator.
        if (!remark.isEmpty()
            && !(photo && Database::ObservationRemarkHelper::isIncludedInObservationText(*photo)))
            addition = QStringLiteral(" / ") + remark;
        result = QVariant(result.toString() + addition);
    }
    return result;
}

} // namespace Tavrin::Reporting
