/*
 * Presents the open continuous defects of an inspection as list rows, each backed by a loaded
 * observation object. setInspection asks the helper for the open defects, using the project's
 * database file, and then finds for each result the observation with the same id in the
 * inspection. data reads its values from those objects on each call, so the model stores only the
 * list of pointers.
 */
#include "libdbmodels/ccontinuousdefectmodel.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/models/continuousdefecthelper.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::DatabaseModels {

CContinuousDefectModel::CContinuousDefectModel() = default;

CContinuousDefectModel::~CContinuousDefectModel() = default;

int CContinuousDefectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_observations.size();
}

QVariant CContinuousDefectModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and drops out here as well. The pointers in the list are not
    // null, since setInspection appends no others.
    if (index.row() < 0 || index.row() >= m_observations.size())
        return QVariant();
    const auto &observation = m_observations.at(index.row());
    switch (role) {
    case SortOrderRole:
        return observation->readValue(QStringLiteral("OBS_SortOrder"));
    case DistanceRole:
        return observation->distanceValue();
    case ObservationCodeRole:
        return observation->code();
    case ContinuousDefectRole:
        return observation->readValue(QStringLiteral("OBS_CD_Code1"));
    case ObservationTextRole:
        return observation->text();
    default:
        return QVariant();
    }
}

Qt::ItemFlags CContinuousDefectModel::flags(const QModelIndex &index) const
{
    // Qt asks the root too: it has no flags.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> CContinuousDefectModel::roleNames() const
{
    return {{SortOrderRole, "modelData_SortOrder"},
            {DistanceRole, "modelData_Distance"},
            {ObservationCodeRole, "modelData_ObservationCode"},
            {ContinuousDefectRole, "modelData_ContinuousDefect"},
            {ObservationTextRole, "modelData_ObservationText"}};
}

void CContinuousDefectModel::setInspection(
        const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
        const QString &excludedObservationId)
{
    using Tavrin::Database::ContinuousDefectHelper;
    using Tavrin::Database::OpenContinuousDefectModelItem;
    beginResetModel();
    m_observations.clear();
    // A null inspection, or one for which no project is found, leaves the list empty; the end of
    // the reset and the signal still follow.
    const QSharedPointer<Tavrin::Database::CProjectObject> project =
            inspection ? Tavrin::Database::CDomainObject::projectFromObject(inspection)
                       : QSharedPointer<Tavrin::Database::CProjectObject>();
    if (project) {
        const QList<OpenContinuousDefectModelItem> open =
                ContinuousDefectHelper::getOpenContinuousDefects(
                        inspection->id(), excludedObservationId, project->databaseFileName());
        for (const OpenContinuousDefectModelItem &item : open) {
            // The rows come from the database; the objects from the loaded inspection.
            for (int i = 0; i < inspection->observationCount(); ++i) {
                const auto observation = inspection->observation(i);
                // A result whose id is not among the loaded observations gets no row: for results
                // A, B and C with only A and C loaded, the list holds A and C, in the helper's
                // order.
                if (observation && observation->id() == item.m_uniqueId) {
                    m_observations.append(observation);
                    break;
                }
            }
        }
    }
    endResetModel();
    // Sent after the reset has ended, so a listener that reads the model sees the new rows. It is
    // sent even if the list is the same as before.
    emit openContinousDefectsChanged();
}

} // namespace Tavrin::DatabaseModels
