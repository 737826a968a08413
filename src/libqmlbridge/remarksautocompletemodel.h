#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace Tavrin::QmlWrapper {

// A plain list of texts for a type-ahead pick list: the text and its row. GUI thread only.
class LIBQMLBRIDGE_EXPORT AutocompleteListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { RoleName = Qt::UserRole, RoleId };
    Q_ENUM(Roles)

    explicit AutocompleteListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Q_INVOKABLE bool removeRow(int row, const QModelIndex &parent = QModelIndex())
    {
        return removeRows(row, 1, parent);
    }

protected:
    QStringList m_texts;
};

// Rows whose text holds the filter string, in any case; list order kept.
class LIBQMLBRIDGE_EXPORT AutocompleteFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AutocompleteFilterProxyModel(QObject *parent = nullptr);
    Q_INVOKABLE void setFilterString(const QString &string);
};

// The operator's favourite remarks, kept in "favoriteRemarks.dat" of the settings directory as
// Qt data stream texts one after another. GUI thread only.
class LIBQMLBRIDGE_EXPORT RemarksAutocompleteModel : public AutocompleteListModel
{
    Q_OBJECT

public:
    // A remarks file beyond this size is not read: it is no file this model wrote.
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

    explicit RemarksAutocompleteModel(QObject *parent = nullptr);
    ~RemarksAutocompleteModel() override;

    Q_INVOKABLE void loadSavedRemarks();
    Q_INVOKABLE void appendToRemarks(const QString &remark);
    // False, with remarksSaveFailed, when the file could not be written whole; the old file
    // then stays as it was.
    Q_INVOKABLE bool saveRemarks();
    Q_INVOKABLE void deleteRemark(int remarkIndex);

    QStringList remarks() const { return m_texts; }
    // The file; the settings directory's unless set.
    QString filePath() const;
    void setFilePath(const QString &path) { m_filePath = path; }

signals:
    void remarksLoaded();
    void remarksSaveFailed(QString error);

private:
    QString m_filePath;
};

class LIBQMLBRIDGE_EXPORT RemarkFilterProxyModel : public AutocompleteFilterProxyModel
{
    Q_OBJECT

public:
    explicit RemarkFilterProxyModel(QObject *parent = nullptr);
    Q_INVOKABLE void deleteAllFilteredRemarks();
};

} // namespace Tavrin::QmlWrapper

// The column names a caller hands in, for picking one by type-ahead. GUI thread only.
class LIBQMLBRIDGE_EXPORT ColumnAutocompleteModel : public Tavrin::QmlWrapper::AutocompleteListModel
{
    Q_OBJECT

public:
    explicit ColumnAutocompleteModel(QObject *parent = nullptr);

    Q_INVOKABLE void setColumnsList(const QStringList &columns);
    Q_INVOKABLE bool isCorrectColumn(const QString &column) const;
};

class LIBQMLBRIDGE_EXPORT ColumnFilterProxyModel
    : public Tavrin::QmlWrapper::AutocompleteFilterProxyModel
{
    Q_OBJECT

public:
    explicit ColumnFilterProxyModel(QObject *parent = nullptr);
};
