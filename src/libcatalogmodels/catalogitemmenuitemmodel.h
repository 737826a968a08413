#pragma once

#include "libcatalogmodels/libcatalogmodels_export.h"
#include "libsharedbase/types/listitem.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

namespace Tavrin::CatalogModels {

// One level of catalog navigation as a flat choice list with a title and the chosen row. Filled
// once by the data provider before it is handed out, so it announces no changes. GUI thread only.
class LIBCATALOGMODELS_EXPORT CatalogItemMenuItemModel : public QAbstractItemModel
{
    Q_OBJECT
    // The captions of the levels already chosen above this one, joined by " > ", so that a box
    // with nothing chosen yet still shows the operator's last choice.
    Q_PROPERTY(QString chosenPath READ chosenPath CONSTANT)

public:
    enum Roles { CaptionRole = 256, UniqueIdRole = 257, ModelIndexRole = 258 };

    CatalogItemMenuItemModel();
    ~CatalogItemMenuItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    int getSelectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    QString chosenPath() const { return m_chosenPath; }
    void setChosenPath(const QString &path) { m_chosenPath = path; }
    void setItems(QList<Tavrin::Shared::ListItem> items);
    Tavrin::Shared::ListItem getListItem(int row) const;

private:
    bool isRow(int row) const { return row >= 0 && row < m_items.size(); }

    QList<Tavrin::Shared::ListItem> m_items;
    QString m_caption;
    QString m_chosenPath;
    int m_selectedIndex = -1;
};

} // namespace Tavrin::CatalogModels
