#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QHash>
#include <QSortFilterProxyModel>

namespace Tavrin::QmlWrapper {

// Sorts the local project list and remembers one direction per sort key: the screen sets the
// sort role, toggles its direction and sorts. GUI thread.
class LIBQMLBRIDGE_EXPORT CProjectModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CProjectModel(QObject *parent = nullptr);
    ~CProjectModel() override;

    // The order argument is not used: the stored direction of the sort role holds.
    Q_INVOKABLE void sort(int column = 0, Qt::SortOrder order = Qt::AscendingOrder) override;
    Q_INVOKABLE void toggleSortingOrder();

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QHash<int, Qt::SortOrder> m_sortOrders;
};

} // namespace Tavrin::QmlWrapper
