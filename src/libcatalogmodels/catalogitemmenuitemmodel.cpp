/*
 * Serves a list of ListItems to a view as one column of selectable rows. setItems stores the list,
 * rowCount and index describe it, and data and getListItem read it by row, both behind the same
 * isRow check. The row number is all that tells one entry from another.
 */
#include "libcatalogmodels/catalogitemmenuitemmodel.h"

namespace Tavrin::CatalogModels {

CatalogItemMenuItemModel::CatalogItemMenuItemModel() = default;

CatalogItemMenuItemModel::~CatalogItemMenuItemModel() = default;

// A flat list: the entries have no children, else a tree view would descend forever.
QModelIndex CatalogItemMenuItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid())
        return QModelIndex();
    // Row and column go in unchecked; data tests the row before it reads.
    return createIndex(row, column);
}

QModelIndex CatalogItemMenuItemModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CatalogItemMenuItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int CatalogItemMenuItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

Qt::ItemFlags CatalogItemMenuItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant CatalogItemMenuItemModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, so this test turns it away too.
    if (!isRow(index.row()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case CaptionRole:
        return m_items.at(index.row()).text();
    // Both roles answer the row number, so an entry's unique id holds only within this list.
    case UniqueIdRole:
    case ModelIndexRole:
        return index.row();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CatalogItemMenuItemModel::roleNames() const
{
    return {{CaptionRole, "modelData_Caption"},
            {UniqueIdRole, "modelData_UniqueId"},
            {ModelIndexRole, "modelData_ModelIndex"}};
}

void CatalogItemMenuItemModel::setItems(QList<Tavrin::Shared::ListItem> items)
{
    // True when both lists use the same data block, so there is nothing to replace.
    if (items.isSharedWith(m_items))
        return;
    m_items = std::move(items);
}

Tavrin::Shared::ListItem CatalogItemMenuItemModel::getListItem(int row) const
{
    return isRow(row) ? m_items.at(row) : Tavrin::Shared::ListItem();
}

} // namespace Tavrin::CatalogModels
