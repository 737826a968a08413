#include "libdbmodels/cobjectlistmodel.h"

namespace Tavrin::DatabaseModels {

CObjectListModel::CObjectListModel(Tavrin::Database::CAsyncNotificationMapper &notificationMapper,
                                   QObject *parent)
    : QAbstractListModel(parent), m_mapper(new CFlatObjectListMapper(notificationMapper, *this))
{ }

CObjectListModel::~CObjectListModel()
{
    delete m_mapper;
}

// A flat list: rows have no children, and only the root fetches. Answering for any parent would
// let a view (or QAbstractItemModelTester) descend forever and fetch the root's pages for a row.
int CObjectListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_mapper->objectEntries().size();
}

Qt::ItemFlags CObjectListModel::flags(const QModelIndex &index) const
{
    // Qt asks the root too: it has no flags.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool CObjectListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_mapper->canFetchMore();
}

void CObjectListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        m_mapper->fetchMore();
}

Tavrin::Database::CDomainObjectPointer CObjectListModel::domainObject() const
{
    return m_mapper->domainObject();
}

void CObjectListModel::setDomainObject(const Tavrin::Database::CDomainObjectPointer &object)
{
    m_mapper->setDomainObject(object);
}

CObjectListModel::DisplayOptions CObjectListModel::displayOptions() const
{
    return DisplayOptions(QFlag(int(m_mapper->displayOptions())));
}

void CObjectListModel::setDisplayOptions(const DisplayOptions &options)
{
    const CFlatObjectListMapper::DisplayOptions mapped{QFlag(int(options))};
    if (mapped == m_mapper->displayOptions())
        return;
    m_mapper->setDisplayOptions(mapped);
    emit displayOptionsChanged();
}

void CObjectListModel::setSingularPipeInspectionsVisible(bool visible)
{
    m_mapper->setSingularPipeInspectionsVisible(visible);
}

void CObjectListModel::onItemChanged(int index)
{
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {});
}

void CObjectListModel::onBeginListReset()
{
    beginResetModel();
}

void CObjectListModel::onEndListReset()
{
    endResetModel();
}

void CObjectListModel::onBeginRemoveItems(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}

void CObjectListModel::onEndRemoveItems()
{
    endRemoveRows();
}

void CObjectListModel::onBeginInsertItems(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
}

void CObjectListModel::onEndInsertItems()
{
    endInsertRows();
}

// The mapper's target is the row's place afterwards; Qt's is the row it goes before.
bool CObjectListModel::onBeginMoveItem(int from, int to)
{
    return beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
}

void CObjectListModel::onEndMoveItem()
{
    endMoveRows();
}

} // namespace Tavrin::DatabaseModels
