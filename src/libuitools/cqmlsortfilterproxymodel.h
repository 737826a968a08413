/*
 * Declares a proxy that keeps role names beside the role numbers of its base class. Names come in
 * through setters, are resolved against the source model and end up as the base class's filter and
 * sort role. The three pattern properties share one filter and one getter, so the one written last
 * decides what all three read.
 */
#pragma once

#include "libuitools/libuitools_export.h"

#include <QByteArray>
#include <QSortFilterProxyModel>

namespace Tavrin::UiTools {

// A sort and filter proxy for QML whose filter and sort roles are given by role name and
// resolved against the source model's role names (an unknown name selects role 0).
class LIBUITOOLS_EXPORT CQmlSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QByteArray filterRoleName READ filterRoleName WRITE setFilterRoleName NOTIFY
                       filterRoleNameChanged)
    Q_PROPERTY(QByteArray sortRoleName READ sortRoleName WRITE setSortRoleName NOTIFY
                       sortRoleNameChanged)
    Q_PROPERTY(bool caseSensitiveFilter READ caseSensitiveFilter WRITE setCaseSensitiveFilter NOTIFY
                       caseSensitiveFilterChanged)
    Q_PROPERTY(QString filterFixedString READ getFilterFixedString WRITE setFilterFixedString)
    Q_PROPERTY(QString filterRegExp READ getFilterFixedString WRITE setFilterRegExp)
    Q_PROPERTY(QString filterWildcard READ getFilterFixedString WRITE setFilterWildcard)

public:
    explicit CQmlSortFilterProxyModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;

    QByteArray filterRoleName() const { return m_filterRoleName; }
    void setFilterRoleName(const QByteArray &filterRoleName);
    QByteArray sortRoleName() const { return m_sortRoleName; }
    bool caseSensitiveFilter() const;
    void setCaseSensitiveFilter(bool caseSensitive);
    // The pattern of a fixed string or wildcard filter; empty when the filter is a regular
    // expression.
    QString getFilterFixedString() const;

    Q_INVOKABLE void clear();
    Q_INVOKABLE void setFilterFixedString(const QString &pattern);
    Q_INVOKABLE void setFilterRegExp(const QString &pattern);
    Q_INVOKABLE void setFilterWildcard(const QString &pattern);

signals:
    void caseSensitiveFilterChanged();
    void filterRoleNameChanged();
    void sortRoleNameChanged();

public slots:
    void setSortRoleName(const QByteArray &sortRoleName);

private:
    void applyFilterRoleName();
    // Gives 0 for an empty name and when there is no source model.
    int resolveRole(const QByteArray &roleName) const;

    // Kept because the role number belongs to one source model and is looked up again when that
    // changes.
    QByteArray m_filterRoleName;
    QByteArray m_sortRoleName;
};

} // namespace Tavrin::UiTools
