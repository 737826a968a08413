#pragma once

#include "libreporting/legend/profileitem.h"
#include "libreporting/libreporting_export.h"

#include <QAbstractListModel>
#include <QStringList>

namespace Tavrin::Reporting {

// The legend items of the one profile being edited; the rows show the item names. Every change
// of the rows is announced as a model reset. GUI thread only.
class LIBREPORTING_EXPORT SingleProfileModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { RoleLabel = Qt::DisplayRole, RoleIndex = Qt::UserRole };
    Q_ENUM(Roles)

    explicit SingleProfileModel(QObject *parent = nullptr);
    ~SingleProfileModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    void initModel(const QList<ProfileItem> &items);
    void resetModel();
    QList<ProfileItem> getProfilesItem() const;
    // Appends an item with one value and a colour drawn from the current second.
    void insertNewItem(const QString &itemName, const QString &valueCaption,
                       const QString &databaseValue);
    bool isItemsNameNotUsed(const QString &name) const;
    QString getItemName(int row) const;
    QStringList getItemValuesCaptionsList(int row) const;
    void updateProfilesItem(int row, const QString &itemName, const QList<ItemSingleValue> &values);
    void deleteProfilesItem(int row);

private:
    QList<ProfileItem> m_items;
};

} // namespace Tavrin::Reporting
