/*
 * Serves the open continuous defects to Qt views and QML as a flat list with one column.
 * setOpenDefects swaps the whole list inside a model reset and puts an empty item at row 0, so the
 * real defects start at row 1. data and the lookups by row share one range check, and a row
 * outside the list gives an empty value or item, not an error. The finders lead from an
 * observation key or a code ending back to a row or an item.
 */
#include "libprojectdb/models/opencontinuousdefectmodel.h"

#include "libsharedbase/locale/clocalesupport.h"

namespace Tavrin::Database {

QModelIndex OpenContinuousDefectModel::index(int row, int column, const QModelIndex &parent) const
{
    // Views and the model tester rely on an invalid index outside the rows.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex OpenContinuousDefectModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int OpenContinuousDefectModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: the rows belong to the root alone.
    return parent.isValid() ? 0 : m_items.size();
}

int OpenContinuousDefectModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant OpenContinuousDefectModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index.row()))
        return QVariant();
    const OpenContinuousDefectModelItem &item = m_items.at(index.row());
    switch (role) {
    case CaptionRole:
        // Row 0 has no observation code, so it gets a blank caption instead of zeros and commas.
        if (item.m_observationCode.isEmpty())
            return QString();
        // This arg overload fills the markers in one pass, so a "%1" inside the observation text
        // stays as it is.
        return QStringLiteral("%1, %2, %3, %4, %5")
                .arg(QString::number(item.m_sortOrder),
                     Shared::CLocaleSupport::distanceValueToLocalizedString(item.m_distance, true,
                                                                            true),
                     item.m_observationCode, item.m_continuousDefectCode, item.m_observationText);
    case UniqueIdRole:
        return item.m_uniqueId;
    case ModelIndexRole:
        return index.row();
    default:
        return QVariant();
    }
}

Qt::ItemFlags OpenContinuousDefectModel::flags(const QModelIndex &index) const
{
    // The root is no item: views and the model tester expect no flags for it.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> OpenContinuousDefectModel::roleNames() const
{
    // These names replace the default ones of the base, so delegates cannot use "display" here.
    return {{CaptionRole, "modelData_Caption"},
            {UniqueIdRole, "modelData_UniqueId"},
            {ModelIndexRole, "modelData_ModelIndex"}};
}

void OpenContinuousDefectModel::setOpenDefects(QList<OpenContinuousDefectModelItem> items)
{
    beginResetModel();
    m_items.clear();
    m_items = std::move(items);
    // Three defects give four rows; an empty list stays at zero rows, without an empty choice.
    if (!m_items.isEmpty())
        m_items.prepend(OpenContinuousDefectModelItem());
    endResetModel();
}

OpenContinuousDefectModelItem OpenContinuousDefectModel::getOpenDefectItem(int row) const
{
    return isRow(row) ? m_items.at(row) : OpenContinuousDefectModelItem();
}

int OpenContinuousDefectModel::getOpenDefectItemIndex(const QString &observationKey) const
{
    // Starts at 1 because 0 is the answer for "not found"; even an empty key is not compared with
    // the empty choice.
    for (int row = 1; row < m_items.size(); ++row) {
        if (m_items.at(row).m_uniqueId == observationKey)
            return row;
    }
    return 0;
}

OpenContinuousDefectModelItem OpenContinuousDefectModel::getOpenDefectItemByNumber(
        const QString &number) const
{
    for (const OpenContinuousDefectModelItem &item : m_items) {
        if (item.m_continuousDefectCode.endsWith(number))
            return item;
    }
    return OpenContinuousDefectModelItem();
}

QVariant OpenContinuousDefectModel::observationCode(int row) const
{
    return isRow(row) ? QVariant(m_items.at(row).m_observationCode) : QVariant();
}

} // namespace Tavrin::Database
