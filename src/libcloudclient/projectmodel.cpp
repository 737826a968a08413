/*
 * Sorts project rows by comparing the item objects behind them, with the sort role choosing which
 * property counts.
 */
#include "libcloudclient/projectmodel.h"

#include "libcloudclient/projectlistitem.h"
#include "libcloudclient/projectlistmodel.h"

using Tavrin::Web::ProjectListItem;
using Tavrin::Web::ProjectListModel;

ProjectModel::ProjectModel(QObject *parent) : QSortFilterProxyModel(parent) { }

void ProjectModel::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
}

bool ProjectModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Both sides are fetched with ItemRole, not with the sort role; RoleProjectName has the same
    // number, 256, but here it only selects a case below.
    const auto *a =
            sourceModel()->data(left, ProjectListModel::ItemRole).value<ProjectListItem *>();
    const auto *b =
            sourceModel()->data(right, ProjectListModel::ItemRole).value<ProjectListItem *>();
    if (!a || !b)
        return false;
    switch (sortRole()) {
    case RoleProjectName:
        return a->projectName().toLower() < b->projectName().toLower();
    case RoleCreationDate:
        return a->creationDate() < b->creationDate();
    case RoleProjectSizeLocal:
        return a->diskUsageLocal() < b->diskUsageLocal();
    case RoleProjectSizeWeb:
        return a->diskUsageWeb() < b->diskUsageWeb();
    // Other roles, RoleSelected among them, make two rows compare as equal.
    default:
        return false;
    }
}
