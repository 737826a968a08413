/*
 * Sorts and filters a source model for QML with roles chosen by name. The base class works with
 * role numbers, so a name is stored and looked up in the source model's role table. For the filter
 * role this is repeated when the source is set, when it is reset and once more from the event
 * loop; the pattern setters pass straight on to the base class.
 */
#include "libuitools/cqmlsortfilterproxymodel.h"

#include <QStandardItemModel>
#include <QTimer>

namespace Tavrin::UiTools {

CQmlSortFilterProxyModel::CQmlSortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{ }

QHash<int, QByteArray> CQmlSortFilterProxyModel::roleNames() const
{
    if (sourceModel())
        return sourceModel()->roleNames();
    // With no source, the default names of an empty standard model stand in.
    return QStandardItemModel().roleNames();
}

void CQmlSortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // sourceModel() still returns the previous model here, so this must come before the base call.
    // It also keeps a model set twice from being connected twice.
    if (sourceModel())
        disconnect(sourceModel(), &QAbstractItemModel::modelReset, this,
                   &CQmlSortFilterProxyModel::applyFilterRoleName);
    QSortFilterProxyModel::setSourceModel(model);
    applyFilterRoleName();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this,
            &CQmlSortFilterProxyModel::applyFilterRoleName);
    // A filter role name QML assigns after the source in the same initialisation.
    QTimer::singleShot(0, this, &CQmlSortFilterProxyModel::applyFilterRoleName);
}

int CQmlSortFilterProxyModel::resolveRole(const QByteArray &roleName) const
{
    if (roleName.isEmpty() || !sourceModel())
        return 0;
    // Role 0 is Qt::DisplayRole, so an unknown name filters or sorts by the displayed text.
    return sourceModel()->roleNames().key(roleName, 0);
}

void CQmlSortFilterProxyModel::applyFilterRoleName()
{
    if (sourceModel())
        setFilterRole(resolveRole(m_filterRoleName));
}

void CQmlSortFilterProxyModel::setFilterRoleName(const QByteArray &filterRoleName)
{
    if (filterRoleName == m_filterRoleName)
        return;
    m_filterRoleName = filterRoleName;
    emit filterRoleNameChanged();
    applyFilterRoleName();
}

void CQmlSortFilterProxyModel::setSortRoleName(const QByteArray &sortRoleName)
{
    if (sortRoleName == m_sortRoleName)
        return;
    m_sortRoleName = sortRoleName;
    emit sortRoleNameChanged();
    if (sourceModel())
        setSortRole(resolveRole(m_sortRoleName));
}

bool CQmlSortFilterProxyModel::caseSensitiveFilter() const
{
    return filterCaseSensitivity() == Qt::CaseSensitive;
}

void CQmlSortFilterProxyModel::setCaseSensitiveFilter(bool caseSensitive)
{
    if (caseSensitive == caseSensitiveFilter())
        return;
    setFilterCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    emit caseSensitiveFilterChanged();
}

QString CQmlSortFilterProxyModel::getFilterFixedString() const
{
    const QRegExp filter = filterRegExp();
    if (filter.patternSyntax() == QRegExp::FixedString
        || filter.patternSyntax() == QRegExp::Wildcard
        || filter.patternSyntax() == QRegExp::WildcardUnix)
        return filter.pattern();
    return QString();
}

void CQmlSortFilterProxyModel::clear()
{
    // Sorts and filters the rows again; source, pattern and roles stay as they are.
    invalidate();
}

void CQmlSortFilterProxyModel::setFilterFixedString(const QString &pattern)
{
    // The class name is needed: this method hides the base one and would call itself.
    QSortFilterProxyModel::setFilterFixedString(pattern);
}

void CQmlSortFilterProxyModel::setFilterRegExp(const QString &pattern)
{
    QSortFilterProxyModel::setFilterRegExp(pattern);
}

void CQmlSortFilterProxyModel::setFilterWildcard(const QString &pattern)
{
    QSortFilterProxyModel::setFilterWildcard(pattern);
}

} // namespace Tavrin::UiTools
