#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>

namespace Tavrin::QmlWrapper {

// A map position stored under a name; two are equal when their names are.
struct LIBQMLBRIDGE_EXPORT OfflinePosition
{
    OfflinePosition(const QString &name, double lat, double longitude)
        : name(name), lat(lat), longitude(longitude)
    { }
    bool operator==(const OfflinePosition &other) const { return name == other.name; }

    QString name;
    double lat;
    double longitude;
};

// The saved map positions of "offlinePosition.dat" in the settings directory, in file order,
// with a check box per row. Every write replaces the file whole, so a failed or interrupted
// write leaves the previous file. GUI thread only.
class LIBQMLBRIDGE_EXPORT OfflinePositionListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedNum READ selectedNum NOTIFY selectedNumChanged)

public:
    enum Roles { RoleName = Qt::UserRole, RoleId, RoleLat, RoleLong, RoleSelected };
    Q_ENUM(Roles)

    enum AppendResults {
        SUCCESS = 0,
        POSITION_NAME_DUPLICATES = 1,
        // The file could not be written; nothing was stored.
        POSITION_WRITE_FAILED = 2,
        // A coordinate is no number within the globe's range; nothing was stored.
        POSITION_INVALID_COORDINATES = 3,
        // The name is empty; nothing was stored.
        POSITION_NAME_EMPTY = 4
    };
    Q_ENUM(AppendResults)

    explicit OfflinePositionListModel(QObject *parent = nullptr);
    ~OfflinePositionListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int selectedNum() const { return m_selectedNum; }

    Q_INVOKABLE Tavrin::QmlWrapper::OfflinePositionListModel::AppendResults appendToList(
            const QString &name, const QString &lat, const QString &longitude);
    Q_INVOKABLE void loadOfflinePositions();
    // False, with the file, the list and the selection as they were, when the rewrite fails.
    Q_INVOKABLE bool deleteSelectedPositions();
    Q_INVOKABLE void selectAllItems(bool check = true);

    static QString filePath();
    // The records of the file before the first damaged one.
    static QList<OfflinePosition> readPositions();
    static bool writePositions(const QList<OfflinePosition> &positions, QString *error);

signals:
    void selectedNumChanged();
    void positionsLoaded();
    void positionNameDuplicates();
    void positionsWriteFailed(const QString &error);

private:
    QList<OfflinePosition> m_positions;
    QMap<int, bool> m_selection;
    int m_selectedNum = 0;
};

} // namespace Tavrin::QmlWrapper
