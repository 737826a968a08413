#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/models/opencontinuousdefectmodelitem.h"

#include <QAbstractItemModel>
#include <QList>

namespace Tavrin::Database {

// The open continuous defects of an inspection as a choice list: row 0 is the empty choice, the
// defects follow. GUI thread only.
class LIBPROJECTDB_EXPORT OpenContinuousDefectModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Roles { CaptionRole = Qt::UserRole, UniqueIdRole, ModelIndexRole };

    OpenContinuousDefectModel() = default;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent) const override;
    int rowCount() const { return m_items.size(); }
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // An empty item goes before a non-empty list, as the empty choice.
    void setOpenDefects(QList<OpenContinuousDefectModelItem> items);
    OpenContinuousDefectModelItem getOpenDefectItem(int row) const;
    // The first row from 1 with the observation key; 0, the empty choice, when none has it.
    int getOpenDefectItemIndex(const QString &observationKey) const;
    // The first item whose continuous-defect code ends with the number text.
    OpenContinuousDefectModelItem getOpenDefectItemByNumber(const QString &number) const;

    Q_INVOKABLE QVariant observationCode(int row) const;

private:
    bool isRow(int row) const { return row >= 0 && row < m_items.size(); }

    QList<OpenContinuousDefectModelItem> m_items;
};

} // namespace Tavrin::Database
