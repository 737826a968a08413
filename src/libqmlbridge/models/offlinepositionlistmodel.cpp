#include "libqmlbridge/models/offlinepositionlistmodel.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libmisc/capplicationdirectories.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::QmlWrapper {

namespace {

const QString positionsLogSource = QStringLiteral("OfflinePositions");
// Far above any real list; a larger file is read no further than this.
constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

bool toCoordinate(const QString &text, double limit, double *value)
{
    bool ok = false;
    *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(*value) && std::abs(*value) <= limit;
}

constexpr double latitudeLimit = 90.0;
constexpr double longitudeLimit = 180.0;

// A record the map can move to: a name to list and coordinates on the globe.
bool usable(const OfflinePosition &position)
{
    return !position.name.isEmpty() && std::isfinite(position.lat)
           && std::abs(position.lat) <= latitudeLimit && std::isfinite(position.longitude)
           && std::abs(position.longitude) <= longitudeLimit;
}

double readDouble(const char *data)
{
    const quint64 bits = qFromBigEndian<quint64>(data);
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// One record at `at`: a data stream text and two doubles; false for a record that does not fit
// in what is left or holds an odd byte count.
bool readRecord(const QByteArray &data, int &at, QList<OfflinePosition> &positions)
{
    const char *base = data.constData();
    int next = at;
    if (data.size() - next < 4)
        return false;
    const quint32 bytes = qFromBigEndian<quint32>(base + next);
    next += 4;
    QString name;
    if (bytes != 0xFFFFFFFFu) {
        if (bytes % 2 != 0 || bytes > quint32(data.size() - next))
            return false;
        name = QString(int(bytes / 2), Qt::Uninitialized);
        for (int i = 0; i < name.size(); ++i)
            name[i] = QChar(qFromBigEndian<quint16>(base + next + 2 * i));
        next += int(bytes);
    }
    if (data.size() - next < 16)
        return false;
    positions.append(OfflinePosition(name, readDouble(base + next), readDouble(base + next + 8)));
    at = next + 16;
    return true;
}

} // namespace

OfflinePositionListModel::OfflinePositionListModel(QObject *parent) : QAbstractListModel(parent) { }

OfflinePositionListModel::~OfflinePositionListModel() = default;

int OfflinePositionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_positions.size();
}

QVariant OfflinePositionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_positions.size())
        return QVariant();
    const OfflinePosition &position = m_positions.at(index.row());
    switch (role) {
    case RoleName:
        return position.name;
    case RoleId:
        return index.row();
    case RoleLat:
        return position.lat;
    case RoleLong:
        return position.longitude;
    case RoleSelected:
        return m_selection.value(index.row(), false);
    default:
        return QVariant();
    }
}

bool OfflinePositionListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_positions.size())
        return false;
    if (role != RoleSelected)
        return QAbstractListModel::setData(index, value, role);
    const bool selected = value.toBool();
    if (selected != m_selection.value(index.row(), false)) {
        m_selection.insert(index.row(), selected);
        m_selectedNum += selected ? 1 : -1;
        emit selectedNumChanged();
        emit dataChanged(index, index, {RoleSelected});
    }
    return true;
}

Qt::ItemFlags OfflinePositionListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

QHash<int, QByteArray> OfflinePositionListModel::roleNames() const
{
    return {{RoleName, "modelData_Name"},
            {RoleId, "modelData_Id"},
            {RoleLat, "modelData_Lat"},
            {RoleLong, "modelData_Long"},
            {RoleSelected, "modelData_Selected"}};
}

QString OfflinePositionListModel::filePath()
{
    return CApplicationDirectories::settingsDirectory() + QStringLiteral("offlinePosition.dat");
}

QList<OfflinePosition> OfflinePositionListModel::readPositions()
{
    QList<OfflinePosition> positions;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return positions;
    const QByteArray data = Misc::readBounded(file, maximumFileSize - 1);
    int at = 0;
    QList<OfflinePosition> records;
    while (at < data.size()) {
        if (!readRecord(data, at, records)) {
            CLogger::logMessage(CLogger::Warning, positionsLogSource,
                                QStringLiteral("Damaged record at offset %1 of %2; the rest of "
                                               "the file is not read.")
                                        .arg(at)
                                        .arg(file.fileName()));
            break;
        }
    }
    // A file of zeros reads as whole records without a name at 0, 0.
    for (const OfflinePosition &position : qAsConst(records)) {
        if (usable(position))
            positions.append(position);
    }
    if (positions.size() != records.size())
        CLogger::logMessage(CLogger::Warning, positionsLogSource,
                            QStringLiteral("%1 records of %2 have no name or no valid "
                                           "coordinates; they are skipped.")
                                    .arg(records.size() - positions.size())
                                    .arg(file.fileName()));
    return positions;
}

bool OfflinePositionListModel::writePositions(const QList<OfflinePosition> &positions,
                                              QString *error)
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream stream(&file);
        for (const OfflinePosition &position : positions)
            stream << position.name << position.lat << position.longitude;
        if (stream.status() == QDataStream::Ok && file.commit())
            return true;
    }
    *error = file.errorString();
    CLogger::logMessage(CLogger::Error, positionsLogSource,
                        QStringLiteral("Cannot write %1: %2").arg(path, *error));
    return false;
}

OfflinePositionListModel::AppendResults OfflinePositionListModel::appendToList(
        const QString &name, const QString &lat, const QString &longitude)
{
    double latitude = 0;
    double longitudeValue = 0;
    // What would be skipped when read is not stored.
    if (name.isEmpty())
        return POSITION_NAME_EMPTY;
    if (!toCoordinate(lat, latitudeLimit, &latitude)
        || !toCoordinate(longitude, longitudeLimit, &longitudeValue))
        return POSITION_INVALID_COORDINATES;
    if (m_positions.contains(OfflinePosition(name, 0, 0))) {
        emit positionNameDuplicates();
        return POSITION_NAME_DUPLICATES;
    }
    // The file as it is now, not the list shown, so that records stored meanwhile stay.
    QList<OfflinePosition> positions = readPositions();
    positions.append(OfflinePosition(name, latitude, longitudeValue));
    QString error;
    if (!writePositions(positions, &error)) {
        emit positionsWriteFailed(error);
        return POSITION_WRITE_FAILED;
    }
    return SUCCESS;
}

void OfflinePositionListModel::loadOfflinePositions()
{
    beginResetModel();
    m_positions.append(readPositions());
    endResetModel();
    emit positionsLoaded();
}

bool OfflinePositionListModel::deleteSelectedPositions()
{
    QList<OfflinePosition> kept;
    for (int row = 0; row < m_positions.size(); ++row) {
        if (!m_selection.value(row, false))
            kept.append(m_positions.at(row));
    }
    QString error;
    if (!writePositions(kept, &error)) {
        emit positionsWriteFailed(error);
        emit positionsLoaded();
        return false;
    }
    beginResetModel();
    m_positions = kept;
    m_selection.clear();
    m_selectedNum = 0;
    endResetModel();
    emit selectedNumChanged();
    emit positionsLoaded();
    return true;
}

void OfflinePositionListModel::selectAllItems(bool check)
{
    for (int row = 0; row < m_positions.size(); ++row)
        m_selection.insert(row, check);
    m_selectedNum = check ? m_positions.size() : 0;
    if (!m_positions.isEmpty())
        emit dataChanged(index(0), index(m_positions.size() - 1), {RoleSelected});
    emit selectedNumChanged();
}

} // namespace Tavrin::QmlWrapper
