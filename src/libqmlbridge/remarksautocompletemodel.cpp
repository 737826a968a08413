/*
 * Holds flat lists of texts for type-ahead picking and narrows them through proxies that match a
 * filter string. Remarks come from the file into m_texts when loaded, change in memory through
 * append and delete, and reach the disk again only when saveRemarks is called. Column names take a
 * shorter way: the caller replaces the whole list at once. Changes to m_texts sit between the
 * matching begin and end calls, since views and proxies rely on those to keep their rows right.
 */
#include "libqmlbridge/remarksautocompletemodel.h"

#include "libmisc/capplicationdirectories.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

// The texts of a Qt data stream of texts, each length checked against what is left, so a
// damaged file neither allocates beyond its size nor yields a half text.
QStringList readStreamTexts(const QByteArray &data)
{
    QStringList texts;
    int at = 0;
    // The layout is a big-endian 32-bit byte count, then UTF-16 units. "AB" is 00 00 00 04 00 41
    // 00 42: bytes is 4, the text gets 2 characters and at ends on 8. Fewer than 4 bytes left
    // cannot hold a count and end the reading.
    while (data.size() - at >= 4) {
        const quint32 bytes = qFromBigEndian<quint32>(data.constData() + at);
        at += 4;
        // QDataStream writes this count for a null QString, and no text bytes follow it.
        if (bytes == 0xFFFFFFFFu) {
            texts.append(QString());
            continue;
        }
        // An odd count cannot be UTF-16, and one beyond the rest means a cut file; the texts read
        // so far are kept.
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

AutocompleteListModel::AutocompleteListModel(QObject *parent) : QAbstractListModel(parent) { }

int AutocompleteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_texts.size();
}

QVariant AutocompleteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_texts.size())
        return QVariant();
    if (role == RoleName)
        return m_texts.at(index.row());
    if (role == RoleId)
        return index.row();
    return QVariant();
}

Qt::ItemFlags AutocompleteListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

QHash<int, QByteArray> AutocompleteListModel::roleNames() const
{
    return {{RoleName, "modelData_Name"}, {RoleId, "modelData_Id"}};
}

bool AutocompleteListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 texts, row 3 and count 2 reach exactly 5 and pass; count 3 is refused whole, with
    // nothing removed.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_texts.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_texts.erase(m_texts.begin() + row, m_texts.begin() + row + count);
    endRemoveRows();
    return true;
}

AutocompleteFilterProxyModel::AutocompleteFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void AutocompleteFilterProxyModel::setFilterString(const QString &string)
{
    // The default filter role is the display role, for which data() gives an invalid variant, so
    // the text role must be set for the texts to be matched.
    setFilterRole(AutocompleteListModel::RoleName);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterFixedString(string);
}

RemarksAutocompleteModel::RemarksAutocompleteModel(QObject *parent) : AutocompleteListModel(parent)
{ }

RemarksAutocompleteModel::~RemarksAutocompleteModel() = default;

QString RemarksAutocompleteModel::filePath() const
{
    if (!m_filePath.isEmpty())
        return m_filePath;
    return QDir(CApplicationDirectories::settingsDirectory())
            .filePath(QStringLiteral("favoriteRemarks.dat"));
}

void RemarksAutocompleteModel::loadSavedRemarks()
{
    beginResetModel();
    QFile file(filePath());
    // A missing or oversized file leaves the list as it is, and remarksLoaded still follows.
    if (file.open(QIODevice::ReadOnly) && file.size() <= maximumFileSize)
        m_texts.append(readStreamTexts(file.readAll()));
    endResetModel();
    emit remarksLoaded();
}

void RemarksAutocompleteModel::appendToRemarks(const QString &remark)
{
    if (remark.isEmpty() || m_texts.contains(remark))
        return;
    beginInsertRows(QModelIndex(), m_texts.size(), m_texts.size());
    m_texts.append(remark);
    endInsertRows();
}

bool RemarksAutocompleteModel::saveRemarks()
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile collects the texts in a temporary file and puts it in place at commit; leaving
    // before that discards it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream stream(&file);
        for (const QString &remark : qAsConst(m_texts))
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
    if (remarkIndex >= 0 && remarkIndex < m_texts.size())
        m_texts.removeAt(remarkIndex);
    endResetModel();
}

RemarkFilterProxyModel::RemarkFilterProxyModel(QObject *parent)
    : AutocompleteFilterProxyModel(parent)
{ }

void RemarkFilterProxyModel::deleteAllFilteredRemarks()
{
    beginResetModel();
    // rowCount() here counts only the rows the filter lets through, so the source keeps the
    // remarks that do not match.
    removeRows(0, rowCount());
    endResetModel();
}

} // namespace Tavrin::QmlWrapper

ColumnAutocompleteModel::ColumnAutocompleteModel(QObject *parent)
    : Tavrin::QmlWrapper::AutocompleteListModel(parent)
{ }

void ColumnAutocompleteModel::setColumnsList(const QStringList &columns)
{
    beginResetModel();
    m_texts = columns;
    endResetModel();
}

bool ColumnAutocompleteModel::isCorrectColumn(const QString &column) const
{
    return m_texts.contains(column);
}

ColumnFilterProxyModel::ColumnFilterProxyModel(QObject *parent)
    : Tavrin::QmlWrapper::AutocompleteFilterProxyModel(parent)
{ }
