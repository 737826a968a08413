#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFileInfoList>
#include <QHash>
#include <QVector>

class QFileSystemWatcher;

namespace Tavrin::Database {
class CProjectXMLData;
}

namespace Tavrin::AppLogic {
class CProjectEnumerator;
}

namespace Tavrin::QmlWrapper {

// One folder of the unit's file system, or the list of its drives, for the file dialog: folders
// and (where asked for) files, project folders with their project's date and size, the check
// marks of an import of several projects. The shown folder is watched and listed again whole on
// every change. GUI thread.
class LIBQMLBRIDGE_EXPORT CFileDialogListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool fileSelection READ fileSelection WRITE setFileSelection NOTIFY
                       fileSelectionChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY currentPathChanged)
    Q_PROPERTY(bool canNavigateUp READ canNavigateUp NOTIFY canNavigateUpChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(
            QString rootItemText READ rootItemText WRITE setRootItemText NOTIFY rootItemTextChanged)
    Q_PROPERTY(int selectedNum READ selectedNum NOTIFY selectedNumChanged)
    Q_PROPERTY(QString nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(
            bool showFilesInFolderSelectionMode READ showFilesInFolderSelectionMode WRITE
                    setShowFilesInFolderSelectionMode NOTIFY showFilesInFolderSelectionModeChanged)

public:
    // Numbered from 0, sharing their numbers with the standard item roles.
    enum Roles {
        RoleItemName = 0,
        RoleIsFile,
        RoleFullPath,
        RoleLastModDate,
        RoleItemSize,
        RoleItemSizeRaw,
        RoleItemIsProjectDir,
        RoleItemIsSildraDir,
        RoleItemSelected,
        RoleItemExtension,
    };
    Q_ENUM(Roles)

    explicit CFileDialogListModel(QObject *parent = nullptr);
    ~CFileDialogListModel() override;

    bool fileSelection() const { return m_fileSelection; }
    void setFileSelection(bool value);
    QString currentPath() const { return m_currentPath; }
    bool canNavigateUp() const { return m_canNavigateUp; }
    int count() const { return m_count; }
    QString rootItemText() const { return m_rootItemText; }
    void setRootItemText(const QString &value);
    int selectedNum() const { return m_selectedCount; }
    QString nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QString &value);
    bool showFilesInFolderSelectionMode() const { return m_showFilesInFolderSelectionMode; }
    void setShowFilesInFolderSelectionMode(bool value);

    // A row's name and its sort keys for the sorted view, without a QVariant per comparison:
    // the name and its lower case made once per listing, the size in bytes (-1 for a folder)
    // read once per row.
    QString itemName(int row) const;
    QString sortName(int row) const;
    qint64 sortSize(int row) const;

    // The patterns of a filter text: split on ";" or "," with blanks around them, or on blanks.
    static QStringList splitNameFilters(const QString &text);

    Q_INVOKABLE void openFolder(const QString &folderName);
    Q_INVOKABLE void navigateUp(bool lastItem = false);
    Q_INVOKABLE QModelIndex indexOfPath(const QString &path) const;
    Q_INVOKABLE QStringList getSelectedProjectsPaths() const;
    Q_INVOKABLE QStringList getSelectedProjectsNames() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void onFolderCreated(const QString &newFolderName);

signals:
    void fileSelectionChanged(bool fileSelection);
    void currentPathChanged(const QString &currentPath);
    void canNavigateUpChanged(bool canNavigateUp);
    void countChanged();
    void rootItemTextChanged(const QString &rootItemText);
    void selectedNumChanged(int selectedNum);
    void nameFiltersChanged(const QString &nameFilters);
    void showFilesInFolderSelectionModeChanged(bool showFilesInFolderSelectionMode);

private slots:
    void onProjectSizeCalculated(int projectIndex);

private:
    void beginListing();
    void endListing();
    void buildFilesList(bool drives);
    void buildLastItem(const QFileInfo &leftFolder);
    bool isItemProjectDir(int row) const;
    const Database::CProjectXMLData *getProjectData(int row, const QString &path) const;

    QDir m_directory;
    QString m_currentPath;
    QFileInfoList m_entries;
    // Per row: -1 not known yet, else 0 or 1; filled on first request.
    mutable QVector<qint8> m_projectDir;
    mutable QVector<qint8> m_sildraDir;
    QVector<QString> m_names;
    QVector<QString> m_sortNames;
    // -2 while not read yet.
    mutable QVector<qint64> m_sizes;
    int m_count = 0;
    bool m_drivesShown = false;
    bool m_canNavigateUp = false;
    bool m_fileSelection = false;
    bool m_showFilesInFolderSelectionMode = false;
    QString m_nameFilters;
    QString m_rootItemText;
    QHash<int, bool> m_selection;
    int m_selectedCount = 0;
    QFileSystemWatcher *m_watcher = nullptr;
    AppLogic::CProjectEnumerator *m_enumerator = nullptr;
    mutable QString m_enumeratorRoot;
};

} // namespace Tavrin::QmlWrapper
