/*
 * Presents a flat list of profile names to Qt views, one name per row, and wraps each change in a
 * model reset, so views drop their old indexes and read the rows again.
 */
#include "libreporting/legend/legendprofilesmodel.h"

namespace Tavrin::Reporting {

LegendProfilesModel::LegendProfilesModel(QObject *parent) : QAbstractListModel(parent) { }

LegendProfilesModel::~LegendProfilesModel() = default;

int LegendProfilesModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : m_profiles.size();
}

QVariant LegendProfilesModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and is caught here as well.
    if (index.row() < 0 || index.row() >= m_profiles.size())
        return QVariant();
    if (role == RoleLabel)
        return m_profiles.at(index.row());
    if (role == RoleIndex)
        return index.row();
    return QVariant();
}

QHash<int, QByteArray> LegendProfilesModel::roleNames() const
{
    return {{RoleLabel, QByteArrayLiteral("model_label")}, {RoleIndex, QByteArrayLiteral("index")}};
}

int LegendProfilesModel::profileIndex(const QString &name) const
{
    // Answers the first match, or -1 for an unknown name.
    return m_profiles.indexOf(name);
}

QString LegendProfilesModel::getProfileFromIndex(int row) const
{
    // value() answers an empty text for a row out of range, where at() would assert.
    return m_profiles.value(row);
}

void LegendProfilesModel::deleteProfile(int row)
{
    beginResetModel();
    // A row out of range removes nothing, but the reset is still announced.
    if (row >= 0 && row < m_profiles.size())
        m_profiles.removeAt(row);
    endResetModel();
}

void LegendProfilesModel::resetModel()
{
    beginResetModel();
    m_profiles.clear();
    endResetModel();
}

QStringList LegendProfilesModel::getProfilesList() const
{
    return m_profiles;
}

void LegendProfilesModel::setProfileList(const QStringList &profiles)
{
    beginResetModel();
    m_profiles = profiles;
    endResetModel();
}

} // namespace Tavrin::Reporting
