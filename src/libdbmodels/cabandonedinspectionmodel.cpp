/*
 * Lists those inspections of a pipe that have a control flag set and lets the user mark a pair for
 * combining. setPipeObject runs buildModelData inside a model reset, which creates one row object
 * per accepted inspection. Marks arrive through setData; a changed mark and a rebuild both end in
 * updateSelectionReadyForCombining, which rescans the rows and caches the chosen pair and a ready
 * flag. queryInspectionsForCombination reads only that cache, so new code that alters marks or
 * rows has to rescan as well.
 */
#include "libdbmodels/cabandonedinspectionmodel.h"

#include "libdbmodels/cabandonedinspectionmodeldata.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

namespace Tavrin::DatabaseModels {

CAbandonedInspectionModel::CAbandonedInspectionModel(QObject *parent) : QAbstractListModel(parent)
{ }

CAbandonedInspectionModel::~CAbandonedInspectionModel()
{
    qDeleteAll(m_rows);
}

int CAbandonedInspectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

Qt::ItemFlags CAbandonedInspectionModel::flags(const QModelIndex &index) const
{
    // Qt asks the root too: it has no flags.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QVariant CAbandonedInspectionModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and is caught here too. The row's inspection is not null,
    // because buildModelData skips null ones.
    if (index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const CAbandonedInspectionModelData &row = *m_rows.at(index.row());
    switch (role) {
    case InspectionNameRole:
        return row.inspection()->name();
    case InspectionDateRole:
        return row.inspectionDate();
    case InspectionDirectionRole:
        return row.inspectionDirection();
    case MarkedToCombineRole:
        return row.markedToCombine();
    default:
        return QVariant();
    }
}

bool CAbandonedInspectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != MarkedToCombineRole || index.row() < 0 || index.row() >= m_rows.size())
        return false;
    CAbandonedInspectionModelData &row = *m_rows.at(index.row());
    const bool marked = value.toBool();
    // Setting the value a row already has returns false, with no signal and no rescan.
    if (marked == row.markedToCombine())
        return false;
    row.setMarkedToCombine(marked);
    // The empty role list tells views that any role may have changed.
    emit dataChanged(index, index, {});
    updateSelectionReadyForCombining();
    return true;
}

QHash<int, QByteArray> CAbandonedInspectionModel::roleNames() const
{
    return {{InspectionNameRole, "modelData_InspectionName"},
            {InspectionDateRole, "modelData_InspectionDate"},
            {InspectionDirectionRole, "modelData_InspectionDirection"},
            {MarkedToCombineRole, "modelData_MarkedToCombine"}};
}

void CAbandonedInspectionModel::setPipeObject(
        const QSharedPointer<Tavrin::Database::CGenericPipeObject> &pipe)
{
    beginResetModel();
    if (pipe != m_pipeObject)
        m_pipeObject = pipe;
    // Runs even when the pipe is the same object, so setting it again picks up inspections added
    // or changed since.
    buildModelData();
    endResetModel();
}

void CAbandonedInspectionModel::buildModelData()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    // Both pointers refer to rows just deleted, so they are cleared before anything can read them.
    m_downstreamSelection = nullptr;
    m_upstreamSelection = nullptr;
    if (m_pipeObject) {
        for (int i = 0; i < m_pipeObject->inspectionCount(); ++i) {
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> inspection =
                    m_pipeObject->inspection(i);
            // Only bit 0 of the flags counts: a value of 3 passes, a value of 2 is skipped.
            if (!inspection || (inspection->controlFlags() & 1) == 0)
                continue;
            QString direction;
            switch (inspection->inspectionDirection()) {
            case 1:
                direction = QStringLiteral("downstream");
                break;
            case 2:
                direction = QStringLiteral("upstream");
                break;
            default:
                direction = QStringLiteral("?");
                break;
            }
            m_rows.append(new CAbandonedInspectionModelData(
                    inspection, inspection->inspectionDateTime().toString(Qt::TextDate), direction,
                    false));
        }
    }
    updateSelectionReadyForCombining();
}

void CAbandonedInspectionModel::updateSelectionReadyForCombining()
{
    int count = 0;
    CAbandonedInspectionModelData *downstream = nullptr;
    CAbandonedInspectionModelData *upstream = nullptr;
    for (CAbandonedInspectionModelData *row : qAsConst(m_rows)) {
        if (!row->markedToCombine())
            continue;
        switch (row->inspection()->inspectionDirection()) {
        case 1:
            ++count;
            downstream = row;
            break;
        case 2:
            ++count;
            upstream = row;
            break;
        default:
            break;
        }
    }
    m_downstreamSelection = downstream;
    m_upstreamSelection = upstream;
    // The count rules out extra marks and the pointers rule out two of a kind: two downstream rows
    // give a count of 2 but no upstream, and two downstream with one upstream give 3.
    const bool ready = count == 2 && downstream && upstream;
    if (ready != m_selectionReadyForCombining) {
        m_selectionReadyForCombining = ready;
        emit selectionReadyForCombiningChanged();
    }
}

bool CAbandonedInspectionModel::queryInspectionsForCombination(
        QSharedPointer<Tavrin::Database::CPipeInspectionObject> &first,
        QSharedPointer<Tavrin::Database::CPipeInspectionObject> &second)
{
    if (!m_selectionReadyForCombining) {
        first.reset();
        second.reset();
        return false;
    }
    // The ready flag is true only when both pointers are set, so neither is null here. The shared
    // pointers handed out keep the inspections alive even after the rows are rebuilt.
    first = m_downstreamSelection->inspection();
    second = m_upstreamSelection->inspection();
    return true;
}

} // namespace Tavrin::DatabaseModels
