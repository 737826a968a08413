/*
 * Keeps a flat list of heap-allocated project items, exposes each as a pointer through a single
 * role, and merges fresh lists into it. A fresh list enters through updateModel, which matches by
 * project id, drops the rows that are gone and hands the rest to insertProjectsRange. Adding,
 * removing and resetting end with selectedCountChanged, and an inserted item's own selection
 * signal is forwarded to it. The count itself is not stored but recomputed on each read.
 */
#include "libcloudclient/projectlistmodel.h"

#include "libcloudclient/projectlistitem.h"

#include <algorithm>

namespace Tavrin::Web {

ProjectListModel::ProjectListModel(QObject *parent) : QAbstractListModel(parent) { }

ProjectListModel::~ProjectListModel()
{
    qDeleteAll(m_items);
}

int ProjectListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant ProjectListModel::data(const QModelIndex &index, int role) const
{
    if (role != ItemRole || !index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> ProjectListModel::roleNames() const
{
    return {{ItemRole, QByteArrayLiteral("modelData_ProjectItem")}};
}

// The root is no item of the list.
Qt::ItemFlags ProjectListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// Existing objects win over fresh ones: with rows 1, 2, 3 and fresh ids 2, 3, 4, the fresh 2 and 3
// are deleted, row 1 is removed and 4 is appended.
void ProjectListModel::updateModel(QList<ProjectListItem *> items)
{
    // Runs backwards because removing a row shifts only the rows after it, which have been visited
    // already.
    for (int row = m_items.size() - 1; row >= 0; --row) {
        if (items.isEmpty()) {
            removeProjectRow(row);
            continue;
        }
        bool matched = false;
        for (int i = items.size() - 1; i >= 0; --i) {
            if (items.at(i)->projectId() == m_items.at(row)->projectId()) {
                delete items.takeAt(i);
                matched = true;
            }
        }
        if (!matched)
            removeProjectRow(row);
    }
    if (!items.isEmpty())
        insertProjectsRange(items);
}

void ProjectListModel::resetProjectModel()
{
    beginResetModel();
    const QList<ProjectListItem *> old = m_items;
    m_items.clear();
    endResetModel();
    // Deletion waits until the list is empty and the reset announced, so views can no longer fetch
    // these pointers from the model.
    qDeleteAll(old);
    emit selectedCountChanged();
}

int ProjectListModel::selectedCount() const
{
    return int(std::count_if(m_items.cbegin(), m_items.cend(),
                             [](const ProjectListItem *item) { return item->projectSelected(); }));
}

QList<ProjectListItem *> ProjectListModel::getSelectedProjects() const
{
    QList<ProjectListItem *> selected;
    for (ProjectListItem *item : m_items) {
        if (item->projectSelected())
            selected.append(item);
    }
    return selected;
}

void ProjectListModel::insertProjectsRange(const QList<ProjectListItem *> &items)
{
    if (items.isEmpty())
        return;
    // With 3 rows and 2 new items this announces rows 3 to 4; an empty list would put the last row
    // before the first, hence the early return.
    beginInsertRows(QModelIndex(), m_items.size(), m_items.size() + items.size() - 1);
    m_items.append(items);
    endInsertRows();
    for (ProjectListItem *item : items) {
        connect(item, &ProjectListItem::projectSelectedChanged, this,
                &ProjectListModel::selectedCountChanged);
    }
    emit selectedCountChanged();
}

void ProjectListModel::removeProjectRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginResetModel();
    ProjectListItem *item = m_items.takeAt(row);
    endResetModel();
    delete item;
    emit selectedCountChanged();
}

void ProjectListModel::onGotSizeOfPath(const QString &path, qulonglong size)
{
    for (ProjectListItem *item : qAsConst(m_items)) {
        if (item->projectPath() == path)
            item->setDiskUsageLocal(size);
    }
}

} // namespace Tavrin::Web
