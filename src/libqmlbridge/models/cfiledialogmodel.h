#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace Tavrin::QmlWrapper {

class CFileDialogListModel;

// The file dialog's listing as shown: without the drives' "System Volume Information" folder,
// sorted by name, size or date with one remembered direction per sort role. The dialog sets the
// sort role, toggles its direction and sorts. GUI thread.
class LIBQMLBRIDGE_EXPORT CFileDialogModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CFileDialogModel(QObject *parent = nullptr);
    ~CFileDialogModel() override;

    // The order argument is not used: the stored direction of the sort role holds.
    Q_INVOKABLE void sort(int column = 0, Qt::SortOrder order = Qt::AscendingOrder) override;
    Q_INVOKABLE void toggleSortingOrder();
    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool namesLess(const QModelIndex &left, const QModelIndex &right) const;

    QHash<int, Qt::SortOrder> m_sortOrders;
    // The listing itself when it is the source: its sort keys spare a QVariant per comparison.
    QPointer<CFileDialogListModel> m_listing;
};

} // namespace Tavrin::QmlWrapper
