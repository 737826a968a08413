/*
 * Filters and sorts the file listing for display. A caller sets the sort role, may flip its
 * direction with toggleSortingOrder and then calls sort, which applies the direction stored for
 * that role; toggling alone moves no row. Comparisons go straight to the listing model when it is
 * the source and through data for any other model.
 */
#include "libqmlbridge/models/cfiledialogmodel.h"

#include "libqmlbridge/models/cfiledialoglistmodel.h"

#include <QDateTime>

namespace Tavrin::QmlWrapper {

namespace {

using Roles = CFileDialogListModel::Roles;

// The date part of a listing's date text; invalid for "N/A".
QDate listedDate(const QModelIndex &index)
{
    return QDateTime::fromString(index.data(Roles::RoleLastModDate).toString(), Qt::TextDate)
            .date();
}

} // namespace

// A proxy's default sort role is Qt::DisplayRole, number 0 like RoleItemName, so sorting is by
// name until a role is set.
CFileDialogModel::CFileDialogModel(QObject *parent)
    : QSortFilterProxyModel(parent),
      m_sortOrders{{Roles::RoleItemName, Qt::AscendingOrder},
                   {Roles::RoleItemSizeRaw, Qt::AscendingOrder}}
{ }

CFileDialogModel::~CFileDialogModel() = default;

void CFileDialogModel::setSourceModel(QAbstractItemModel *model)
{
    // Set before the base class takes the model, so that filtering or comparing never asks the
    // previous listing about rows of the new one.
    m_listing = qobject_cast<CFileDialogListModel *>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

bool CFileDialogModel::namesLess(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_listing)
        return m_listing->sortName(left.row()) < m_listing->sortName(right.row());
    return left.data(Roles::RoleItemName).toString().toLower()
           < right.data(Roles::RoleItemName).toString().toLower();
}

void CFileDialogModel::sort(int column, Qt::SortOrder order)
{
    Q_UNUSED(order)
    const int role = sortRole();
    if (!m_sortOrders.contains(role))
        m_sortOrders.insert(role, Qt::AscendingOrder);
    QSortFilterProxyModel::sort(column, m_sortOrders.value(role));
}

void CFileDialogModel::toggleSortingOrder()
{
    const int role = sortRole();
    const auto stored = m_sortOrders.constFind(role);
    // A role with no stored direction counts as ascending, so its first toggle gives descending.
    m_sortOrders[role] = stored == m_sortOrders.constEnd() || *stored == Qt::AscendingOrder
                                 ? Qt::DescendingOrder
                                 : Qt::AscendingOrder;
}

bool CFileDialogModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    static const QString systemFolder = QStringLiteral("System Volume Information");
    if (m_listing)
        return m_listing->itemName(sourceRow) != systemFolder;
    return sourceModel()->index(sourceRow, 0, sourceParent).data(Roles::RoleItemName).toString()
           != systemFolder;
}

bool CFileDialogModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    switch (sortRole()) {
    case Roles::RoleItemName:
        return namesLess(left, right);
    case Roles::RoleItemSizeRaw: {
        const qint64 leftSize = m_listing ? m_listing->sortSize(left.row())
                                          : left.data(Roles::RoleItemSizeRaw).toLongLong();
        const qint64 rightSize = m_listing ? m_listing->sortSize(right.row())
                                           : right.data(Roles::RoleItemSizeRaw).toLongLong();
        // Folders have size -1 and so come before even an empty file when ascending; being equal
        // among themselves, they are ordered by name.
        return leftSize != rightSize ? leftSize < rightSize : namesLess(left, right);
    }
    case Roles::RoleLastModDate: {
        const QDate leftDate = listedDate(left);
        const QDate rightDate = listedDate(right);
        // Missing dates come first, and two of them count as equal, as a consistent ordering
        // requires. Only the day is compared, so times within one day make no difference.
        if (!leftDate.isValid())
            return rightDate.isValid();
        return rightDate.isValid() && leftDate < rightDate;
    }
    default:
        return false;
    }
}

} // namespace Tavrin::QmlWrapper
