/*
 * Holds the items of one profile as a flat list and shows them to views by name and row number.
 * Readers get copies, or empty results for a bad row, so edits have to go through the methods
 * here. Those wrap their change in a model reset, except setData(), which reports just the row it
 * renamed. None of them refuses a duplicate name, so isItemsNameNotUsed() has to be asked
 * beforehand.
 */
#include "libreporting/legend/singleprofilemodel.h"

#include <QDateTime>

#include <cstdlib>

namespace Tavrin::Reporting {

SingleProfileModel::SingleProfileModel(QObject *parent) : QAbstractListModel(parent) { }

SingleProfileModel::~SingleProfileModel() = default;

int SingleProfileModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : m_items.size();
}

QVariant SingleProfileModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and ends here too.
    if (index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    if (role == RoleLabel)
        return m_items.at(index.row()).name;
    if (role == RoleIndex)
        return index.row();
    return QVariant();
}

bool SingleProfileModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // RoleLabel equals Qt::DisplayRole, so a call with the default Qt::EditRole returns false and
    // changes nothing.
    if (role != RoleLabel || index.row() < 0 || index.row() >= m_items.size())
        return false;
    m_items[index.row()].name = value.toString();
    emit dataChanged(index, index);
    return true;
}

QHash<int, QByteArray> SingleProfileModel::roleNames() const
{
    return {{RoleLabel, QByteArrayLiteral("model_label")}, {RoleIndex, QByteArrayLiteral("index")}};
}

void SingleProfileModel::initModel(const QList<ProfileItem> &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void SingleProfileModel::resetModel()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

QList<ProfileItem> SingleProfileModel::getProfilesItem() const
{
    return m_items;
}

void SingleProfileModel::insertNewItem(const QString &itemName, const QString &valueCaption,
                                       const QString &databaseValue)
{
    // Seeded by the second, so items made within one second share a colour.
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
    // Each channel lies in 0 to 254 and is written as two hex digits padded with 0: 10, 200 and 7
    // give "#0ac807".
    const int red = std::rand() % 255;
    const int green = std::rand() % 255;
    const int blue = std::rand() % 255;
    ProfileItem item;
    item.name = itemName;
    item.defaultColor = QStringLiteral("#%1%2%3")
                                .arg(red, 2, 16, QLatin1Char('0'))
                                .arg(green, 2, 16, QLatin1Char('0'))
                                .arg(blue, 2, 16, QLatin1Char('0'));
    item.values.append({valueCaption, databaseValue});
    beginResetModel();
    m_items.append(item);
    endResetModel();
}

// The comparison is exact and case-sensitive and covers the item being edited as well, so its own
// current name counts as used.
bool SingleProfileModel::isItemsNameNotUsed(const QString &name) const
{
    for (const ProfileItem &item : m_items) {
        if (item.name == name)
            return false;
    }
    return true;
}

QString SingleProfileModel::getItemName(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row).name : QString();
}

QStringList SingleProfileModel::getItemValuesCaptionsList(int row) const
{
    QStringList captions;
    if (row < 0 || row >= m_items.size())
        return captions;
    for (const ItemSingleValue &value : m_items.at(row).values)
        captions.append(value.caption);
    return captions;
}

void SingleProfileModel::updateProfilesItem(int row, const QString &itemName,
                                            const QList<ItemSingleValue> &values)
{
    if (row < 0 || row >= m_items.size())
        return;
    // The colour is not touched, so an item keeps it through renames and value changes.
    beginResetModel();
    m_items[row].name = itemName;
    m_items[row].values = values;
    endResetModel();
}

void SingleProfileModel::deleteProfilesItem(int row)
{
    // A row out of range removes nothing, yet views still see a reset.
    beginResetModel();
    if (row >= 0 && row < m_items.size())
        m_items.removeAt(row);
    endResetModel();
}

} // namespace Tavrin::Reporting
