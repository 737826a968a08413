#include "libsharedbase/types/qmlstringlistmodel.h"

namespace Tavrin::Shared {

QmlStringListModel::QmlStringListModel() : QStringListModel(nullptr) { }

void QmlStringListModel::setMaxLineNumber(int maxLineNumber)
{
    if (maxLineNumber == m_maxLineNumber)
        return;
    m_maxLineNumber = maxLineNumber >= m_maxLineNumberAllFavorites
                              ? m_maxLineNumberAllFavorites
                              : qMax(maxLineNumber, m_lowestLineNumber);
    emit maxLineNumberChanged();
}

void QmlStringListModel::setMaxLineNumberAllFavorites(int maxLineNumberAllFavorites)
{
    if (maxLineNumberAllFavorites <= m_maxLineNumberAllFavorites)
        return;
    m_maxLineNumberAllFavorites = maxLineNumberAllFavorites;
    emit maxLineNumberAllFavoritesChanged();
}

void QmlStringListModel::push_front(QString str)
{
    beginResetModel();
    insertRows(0, 1);
    QStringListModel::setData(index(0), str, Qt::EditRole);
    endResetModel();
}

void QmlStringListModel::push_back(QString str)
{
    const int row = rowCount();
    insertRows(row, 1);
    QStringListModel::setData(index(row), str, Qt::EditRole);
}

bool QmlStringListModel::remove(int index)
{
    return removeRows(index, 1);
}

bool QmlStringListModel::contains(QString str, Qt::CaseSensitivity cs) const
{
    return stringList().contains(str, cs);
}

bool QmlStringListModel::contains(QString str) const
{
    return contains(str, Qt::CaseSensitive);
}

bool QmlStringListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    beginResetModel();
    const bool result = QStringListModel::setData(index, value, role);
    endResetModel();
    return result;
}

bool QmlStringListModel::setData(const QModelIndex &index, const QVariant &value)
{
    return setData(index, value, Qt::EditRole);
}

} // namespace Tavrin::Shared
