/*
 * Orders the project list by the current sort role, with a direction of its own for each role.
 * toggleSortingOrder() only turns the stored direction; the rows move when sort() is called after
 * it.
 */
#include "libqmlbridge/cprojectmodel.h"

#include "libqmlbridge/cprojectlistmodel.h"

namespace Tavrin::QmlWrapper {

CProjectModel::CProjectModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // These are the four roles that lessThan() can compare.
    for (int role : {CProjectListModel::RoleProjectName, CProjectListModel::RoleClientName,
                     CProjectListModel::RoleCreationDateRaw, CProjectListModel::RoleProjectSizeRaw})
        m_sortOrders.insert(role, Qt::AscendingOrder);
}

CProjectModel::~CProjectModel() = default;

void CProjectModel::sort(int column, Qt::SortOrder)
{
    const Qt::SortOrder order = m_sortOrders.value(sortRole(), Qt::AscendingOrder);
    m_sortOrders.insert(sortRole(), order);
    QSortFilterProxyModel::sort(column, order);
}

void CProjectModel::toggleSortingOrder()
{
    const Qt::SortOrder order = m_sortOrders.value(sortRole(), Qt::AscendingOrder);
    m_sortOrders.insert(sortRole(),
                        order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool CProjectModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int role = sortRole();
    const QVariant a = left.data(role);
    const QVariant b = right.data(role);
    switch (role) {
    case CProjectListModel::RoleProjectName:
    case CProjectListModel::RoleClientName:
        // Compared in lower case, so "alpha" comes before "Beta".
        return a.toString().toLower() < b.toString().toLower();
    case CProjectListModel::RoleProjectSizeRaw:
        return a.toULongLong() < b.toULongLong();
    case CProjectListModel::RoleCreationDateRaw:
        // Only the day counts; projects created on the same day are equal here.
        return a.toDate() < b.toDate();
    default:
        // For any other role all rows count as equal, so sorting leaves them in the source's
        // order.
        return false;
    }
}

} // namespace Tavrin::QmlWrapper
