#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QSortFilterProxyModel>

// The sort proxy the cloud screen puts in front of each project list. GUI thread only.
class LIBCLOUDCLIENT_EXPORT ProjectModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum Roles {
        RoleProjectName = 256,
        RoleCreationDate = 257,
        RoleProjectSizeLocal = 258,
        RoleProjectSizeWeb = 259,
        RoleSelected = 260
    };
    Q_ENUM(Roles)

    explicit ProjectModel(QObject *parent = nullptr);

    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
