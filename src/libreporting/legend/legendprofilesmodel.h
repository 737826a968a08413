#pragma once

#include "libreporting/libreporting_export.h"

#include <QAbstractListModel>
#include <QStringList>

namespace Tavrin::Reporting {

// The names of the stored legend profiles of the active project's template. Every change is
// announced as a model reset. GUI thread only.
class LIBREPORTING_EXPORT LegendProfilesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { RoleLabel = Qt::DisplayRole, RoleIndex = Qt::UserRole };
    Q_ENUM(Roles)

    explicit LegendProfilesModel(QObject *parent = nullptr);
    ~LegendProfilesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int profileIndex(const QString &name) const;
    QString getProfileFromIndex(int row) const;
    void deleteProfile(int row);
    void resetModel();
    QStringList getProfilesList() const;
    void setProfileList(const QStringList &profiles);

private:
    QStringList m_profiles;
};

} // namespace Tavrin::Reporting
