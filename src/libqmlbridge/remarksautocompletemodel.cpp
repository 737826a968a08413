#include "libqmlbridge/remarksautocompletemodel.h"

#include "libmisc/capplicationdirectories.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

const QHash<int, QByteArray> &autocompleteRoleNames()
{
    static const QHash<int, QByteArray> names{{Qt::UserRole, "modelData_Name"},
                                              {Qt::UserRole + 1, "modelData_Id"}};
    return names;
}

QVariant autocompleteData(const QStringList &list, const QModelIndex &index, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= list.size())
        return QVariant();
    if (role == Qt::UserRole)
        return list.at(index.row());
    if (role == Qt::UserRole + 1)
        return index.row();
    return QVariant();
}

Qt::ItemFlags autocompleteFlags(const QModelIndex &index)
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void setFixedFilter(QSortFilterProxyModel &proxy, const QString &string)
{
    proxy.setFilterRole(Qt::UserRole);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterFixedString(string);
}

// The texts of a Qt data stream of texts, each length checked against what is left, so a
// damaged file neither allocates beyond its size nor yields a half text.
QStringList readStreamTexts(const QByteArray &data)
{
    QStringList texts;
    int at = 0;
    while (data.size() - at >= 4) {
        const quint32 bytes = qFromBigEndian<quint32>(data.constData() + at);
        at += 4;
        if (bytes == 0xFFFFFFFFu) {
            texts.append(QString());
            continue;
        }
        if (bytes % 2 != 0 || bytes > quint32(data.size() - at))
            break;
        QString text(int(bytes / 2), Qt::Uninitialized);
        for (int i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromBigEndian<quint16>(data.constData() + at + 2 * i));
        at += int(bytes);
        texts.append(text);
    }
    return texts;
}

} // namespace

namespace Tavrin::QmlWrapper {

RemarksAutocompleteModel::RemarksAutocompleteModel(QObject *parent) : QAbstractListModel(parent) { }

RemarksAutocompleteModel::~RemarksAutocompleteModel() = default;

QString RemarksAutocompleteModel::filePath() const
{
    if (!m_filePath.isEmpty())
        return m_filePath;
    return QDir(CApplicationDirectories::settingsDirectory())
            .filePath(QStringLiteral("favoriteRemarks.dat"));
}

int RemarksAutocompleteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_remarks.size();
}

QVariant RemarksAutocompleteModel::data(const QModelIndex &index, int role) const
{
    return autocompleteData(m_remarks, index, role);
}

Qt::ItemFlags RemarksAutocompleteModel::flags(const QModelIndex &index) const
{
    return autocompleteFlags(index);
}

QHash<int, QByteArray> RemarksAutocompleteModel::roleNames() const
{
    return autocompleteRoleNames();
}

bool RemarksAutocompleteModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_remarks.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_remarks.erase(m_remarks.begin() + row, m_remarks.begin() + row + count);
    endRemoveRows();
    return true;
}

void RemarksAutocompleteModel::loadSavedRemarks()
{
    beginResetModel();
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly) && file.size() <= maximumFileSize)
        m_remarks.append(readStreamTexts(file.readAll()));
    endResetModel();
    emit remarksLoaded();
}

void RemarksAutocompleteModel::appendToRemarks(const QString &remark)
{
    if (remark.isEmpty() || m_remarks.contains(remark))
        return;
    beginInsertRows(QModelIndex(), m_remarks.size(), m_remarks.size());
    m_remarks.append(remark);
    endInsertRows();
}

bool RemarksAutocompleteModel::saveRemarks()
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream stream(&file);
        for (const QString &remark : qAsConst(m_remarks))
            stream << remark;
        if (stream.status() == QDataStream::Ok && file.commit())
            return true;
    }
    emit remarksSaveFailed(file.errorString());
    return false;
}

void RemarksAutocompleteModel::deleteRemark(int remarkIndex)
{
    beginResetModel();
    if (remarkIndex >= 0 && remarkIndex < m_remarks.size())
        m_remarks.removeAt(remarkIndex);
    endResetModel();
}

RemarkFilterProxyModel::RemarkFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) { }

void RemarkFilterProxyModel::setFilterString(const QString &string)
{
    setFixedFilter(*this, string);
}

void RemarkFilterProxyModel::deleteAllFilteredRemarks()
{
    beginResetModel();
    removeRows(0, rowCount());
    endResetModel();
}

} // namespace Tavrin::QmlWrapper

ColumnAutocompleteModel::ColumnAutocompleteModel(QObject *parent) : QAbstractListModel(parent) { }

int ColumnAutocompleteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant ColumnAutocompleteModel::data(const QModelIndex &index, int role) const
{
    return autocompleteData(m_columns, index, role);
}

Qt::ItemFlags ColumnAutocompleteModel::flags(const QModelIndex &index) const
{
    return autocompleteFlags(index);
}

QHash<int, QByteArray> ColumnAutocompleteModel::roleNames() const
{
    return autocompleteRoleNames();
}

bool ColumnAutocompleteModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_columns.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_columns.erase(m_columns.begin() + row, m_columns.begin() + row + count);
    endRemoveRows();
    return true;
}

void ColumnAutocompleteModel::setColumnsList(const QStringList &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

bool ColumnAutocompleteModel::isCorrectColumn(const QString &column) const
{
    return m_columns.contains(column);
}

ColumnFilterProxyModel::ColumnFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) { }

void ColumnFilterProxyModel::setFilterString(const QString &string)
{
    setFixedFilter(*this, string);
}
