/*
 * Shows a folder or the drives by replacing all rows inside one model reset: beginListing clears
 * rows and check marks and stops the watcher, buildFilesList or buildLastItem fills m_entries and
 * m_currentPath, and endListing sizes the per-row caches and starts watching again. Navigation
 * works from m_directory, which keeps its value while the drives are shown. Facts that need the
 * disk, such as whether a row is a project folder, are looked up on first request and kept until
 * the next listing. Project sizes come later by signal from the enumerator and refresh just the
 * size of the matching row.
 */
#include "libqmlbridge/models/cfiledialoglistmodel.h"

#include "libapplogic/cprojectenumerator.h"
#include "libapplogic/sildratopdir.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libsharedbase/locale/sizeformater.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QRegularExpression>

namespace Tavrin::QmlWrapper {

using Database::CProjectXMLData;

namespace {

// A path that already ends in "/" is returned as it is, so the root stays "/" and "/mnt/usb"
// becomes "/mnt/usb/". Paths compared with each other must both have gone through here or end the
// same way.
QString withSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

CFileDialogListModel::CFileDialogListModel(QObject *parent)
    : QAbstractListModel(parent),
      m_directory(QDir::rootPath()),
      m_watcher(new QFileSystemWatcher(this)),
      m_enumerator(new AppLogic::CProjectEnumerator(this))
{
    // The watcher must exist by now, since beginListing and endListing use it. The selection flags
    // still have their defaults, so this first listing of the root holds folders only.
    buildFilesList(false);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &CFileDialogListModel::onFolderCreated);
    connect(m_enumerator, &AppLogic::CProjectEnumerator::projectSizeCalculated, this,
            &CFileDialogListModel::onProjectSizeCalculated);
}

CFileDialogListModel::~CFileDialogListModel() = default;

// Only stores the mode and signals it. The rows stay as they are until the next listing reads the
// flag, so set it before openFolder; the same goes for the name filters and for showing files in
// folder mode.
void CFileDialogListModel::setFileSelection(bool value)
{
    if (m_fileSelection == value)
        return;
    m_fileSelection = value;
    emit fileSelectionChanged(value);
}

// The text stands in for a path while the drives are shown: buildFilesList copies it to
// m_currentPath when it lists them, so a later change shows with the next drive listing.
void CFileDialogListModel::setRootItemText(const QString &value)
{
    if (m_rootItemText == value)
        return;
    m_rootItemText = value;
    emit rootItemTextChanged(value);
}

void CFileDialogListModel::setNameFilters(const QString &value)
{
    if (m_nameFilters == value)
        return;
    m_nameFilters = value;
    emit nameFiltersChanged(value);
}

void CFileDialogListModel::setShowFilesInFolderSelectionMode(bool value)
{
    if (m_showFilesInFolderSelectionMode == value)
        return;
    m_showFilesInFolderSelectionMode = value;
    emit showFilesInFolderSelectionModeChanged(value);
}

QStringList CFileDialogListModel::splitNameFilters(const QString &text)
{
    // The alternatives with ";" and "," come before plain blanks, so " ; " is one separator.
    // "*.jpg ; *.png,,*.bmp" gives three patterns, the empty part between the commas being
    // dropped. An empty text gives no patterns, and QDir then lists files of any name.
    static const QRegularExpression separators(QStringLiteral("\\s*;\\s*|\\s*,\\s*|\\s+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// Opens the model reset that endListing closes, so the two must be called as a pair with m_entries
// and m_currentPath set in between.
void CFileDialogListModel::beginListing()
{
    beginResetModel();
    m_entries.clear();
    // Check marks are stored by row number and mean nothing once the rows are replaced, so any new
    // listing drops them, one caused by the watcher included.
    m_selection.clear();
    const bool hadSelection = m_selectedCount != 0;
    m_selectedCount = 0;
    if (hadSelection)
        emit selectedNumChanged(0);
    // Must run before m_currentPath changes, as that is the only record of which folder is being
    // watched.
    if (!m_currentPath.isEmpty() && m_watcher->directories().contains(m_currentPath))
        m_watcher->removePath(m_currentPath);
}

void CFileDialogListModel::endListing()
{
    // fill with a size also resizes, so each cache has one slot per entry and forgets the previous
    // listing. Sizes start at -2 because -1 is already the answer for a folder.
    m_projectDir.fill(-1, m_entries.size());
    m_sildraDir.fill(-1, m_entries.size());
    m_sizes.fill(-2, m_entries.size());
    m_names.clear();
    m_sortNames.clear();
    m_names.reserve(m_entries.size());
    m_sortNames.reserve(m_entries.size());
    for (const QFileInfo &entry : qAsConst(m_entries)) {
        // The file name of a drive's root is empty, so drives go by their full path.
        m_names.append(m_drivesShown ? entry.absoluteFilePath() : entry.fileName());
        m_sortNames.append(m_names.constLast().toLower());
    }
    emit currentPathChanged(m_currentPath);
    // With the drives shown m_currentPath is the root item text and no folder, so there is nothing
    // to watch.
    if (!m_drivesShown && QFileInfo(m_currentPath).isDir())
        m_watcher->addPath(m_currentPath);
    m_count = m_entries.size();
    emit countChanged();
    endResetModel();
}

void CFileDialogListModel::buildFilesList(bool drives)
{
    beginListing();
    m_drivesShown = drives;
    if (drives) {
        m_entries = QDir::drives();
        m_currentPath = m_rootItemText;
        m_canNavigateUp = false;
        emit canNavigateUpChanged(false);
    } else {
        // One listing call: folders (never filtered by the patterns) first, then the files.
        QDir listing(m_directory);
        listing.setSorting(QDir::DirsFirst | QDir::Name);
        if (!m_fileSelection && !m_showFilesInFolderSelectionMode) {
            listing.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
        } else {
            // AllDirs exempts folders from the name filters; with Dirs, as in the branch above,
            // patterns would hide folders too, which is why none are set there.
            listing.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
            listing.setNameFilters(splitNameFilters(m_nameFilters));
        }
        m_entries = listing.entryInfoList();
        m_currentPath = m_directory.absolutePath();
    }
    endListing();
}

// Lists the parent folder with a single row, the folder just left. The parent is watched as usual,
// so a change in it replaces this row by the full listing.
void CFileDialogListModel::buildLastItem(const QFileInfo &leftFolder)
{
    beginListing();
    m_drivesShown = false;
    m_entries = {leftFolder};
    m_currentPath = m_directory.absolutePath();
    endListing();
}

void CFileDialogListModel::openFolder(const QString &folderName)
{
    // Works on a copy and takes it over only after cd succeeded, so a folder that cannot be
    // entered leaves rows, path and watcher untouched. From "/mnt", "usb" leads to "/mnt/usb"; an
    // absolute path, as a drive row has, replaces the folder altogether.
    QDir target(m_directory);
    // QDir takes an empty name for the current folder: an opener without a start folder (a
    // setting never written) would get the unit's root listed as if it had asked for it.
    if (folderName.isEmpty() || !target.cd(folderName))
        return;
    m_directory = target;
    m_canNavigateUp = true;
    emit canNavigateUpChanged(true);
    buildFilesList(false);
}

void CFileDialogListModel::navigateUp(bool lastItem)
{
    // Above a root come the drives. m_directory stays at that root, so a further call just lists
    // the drives again.
    if (m_directory.isRoot()) {
        buildFilesList(true);
        return;
    }
    // Taken before m_directory moves up, since it names the folder being left: from
    // "/mnt/usb/jobs" it keeps "jobs" for the one-row listing of "/mnt/usb".
    const QFileInfo left(m_directory.absolutePath());
    QDir target(m_directory);
    if (!target.cdUp())
        return;
    m_directory = target;
    if (lastItem)
        buildLastItem(left);
    else
        buildFilesList(false);
}

// Compares plain names, case included, and returns the first match: the row of "/mnt/usb" is found
// by "usb", not by its full path. An invalid index means no match.
QModelIndex CFileDialogListModel::indexOfPath(const QString &path) const
{
    if (path.isEmpty())
        return QModelIndex();
    for (int row = 0; row < m_entries.size(); ++row) {
        const QFileInfo &entry = m_entries.at(row);
        if (entry.fileName() == path || entry.dir().dirName() == path)
            return index(row);
    }
    return QModelIndex();
}

// Walks the rows rather than the hash, so the paths come in this model's row order, whatever the
// order of checking or the sorting of a view. getSelectedProjectsNames uses the same order, so the
// two lists match by position.
QStringList CFileDialogListModel::getSelectedProjectsPaths() const
{
    QStringList paths;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_selection.value(row, false))
            paths.append(m_entries.at(row).absoluteFilePath());
    }
    return paths;
}

QStringList CFileDialogListModel::getSelectedProjectsNames() const
{
    QStringList names;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_selection.value(row, false))
            names.append(m_entries.at(row).fileName());
    }
    return names;
}

QString CFileDialogListModel::itemName(int row) const
{
    // value gives an empty string for a row out of range, so no check is needed here or in
    // sortName.
    return m_names.value(row);
}

QString CFileDialogListModel::sortName(int row) const
{
    return m_sortNames.value(row);
}

qint64 CFileDialogListModel::sortSize(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return -1;
    // A reference into the cache, so the assignment below stores the result and later comparisons
    // of the same row skip the file system.
    qint64 &size = m_sizes[row];
    if (size == -2) {
        const QFileInfo &entry = m_entries.at(row);
        size = entry.isDir() ? qint64(-1) : entry.size();
    }
    return size;
}

int CFileDialogListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

// The row must be valid, as at() does not tolerate others; data checks it first. A folder counts
// as a project when it directly holds the project XML file. Drives are answered with no without
// looking at their contents.
bool CFileDialogListModel::isItemProjectDir(int row) const
{
    if (m_projectDir.at(row) < 0) {
        const QFileInfo &entry = m_entries.at(row);
        m_projectDir[row] = !m_drivesShown && entry.isDir()
                            && QFileInfo(withSeparator(entry.absoluteFilePath())
                                         + Database::CFileSystemNames::projectXMLFileName())
                                       .isFile();
    }
    return m_projectDir.at(row) > 0;
}

// Points the enumerator at the shown folder only when that differs from last time, then searches
// its projects by path, both sides ending in "/". Null means it has no such project, and data then
// falls back to the folder's own date or size.
const CProjectXMLData *CFileDialogListModel::getProjectData(int row, const QString &path) const
{
    Q_UNUSED(row)
    const QString root = withSeparator(m_directory.absolutePath());
    if (root != m_enumeratorRoot) {
        m_enumerator->setProjectsRootPath(root);
        m_enumeratorRoot = root;
    }
    const QString folder = withSeparator(path);
    for (int i = 0; i < m_enumerator->projectCount(); ++i) {
        if (m_enumerator->projectPath(i) == folder)
            return m_enumerator->projectXMLData(i);
    }
    return nullptr;
}

QVariant CFileDialogListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_entries.size())
        return QVariant();
    const QFileInfo &entry = m_entries.at(row);
    switch (role) {
    case RoleItemName:
        return itemName(row);
    case RoleIsFile:
        return entry.isFile();
    case RoleFullPath:
        return entry.absoluteFilePath();
    // The date text is parsed again by the sorting proxy with Qt::TextDate, so a change of format
    // has to be made in both places. A project without a valid creation date gives "N/A", which
    // the proxy takes as no date.
    case RoleLastModDate: {
        if (isItemProjectDir(row)) {
            if (const CProjectXMLData *project = getProjectData(row, entry.absoluteFilePath())) {
                const QDateTime created = project->projectCreationDate();
                return created.isValid() ? created.toString(Qt::TextDate) : QStringLiteral("N/A");
            }
        }
        return entry.lastModified().toString(Qt::TextDate);
    }
    case RoleItemSize: {
        if (isItemProjectDir(row)) {
            if (const CProjectXMLData *project = getProjectData(row, entry.absoluteFilePath()))
                return Shared::SizeFormater::toString(qint64(project->projectSize()));
        }
        return Shared::SizeFormater::toString(entry.size());
    }
    case RoleItemSizeRaw:
        return sortSize(row);
    case RoleItemIsProjectDir:
        return isItemProjectDir(row);
    case RoleItemIsSildraDir:
        if (m_sildraDir.at(row) < 0)
            m_sildraDir[row] = !m_drivesShown && entry.isDir()
                               && Sildra::isSildraTopDir(entry.absoluteFilePath());
        return m_sildraDir.at(row) > 0;
    case RoleItemSelected:
        return m_selection.value(row, false);
    case RoleItemExtension:
        return entry.isFile() ? entry.suffix() : QString();
    default:
        return QVariant();
    }
}

// Only the check mark can be written. Setting the value a row already has succeeds without a
// signal, which keeps m_selectedCount equal to the number of checked rows.
bool CFileDialogListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row();
    if (role != RoleItemSelected || !index.isValid() || row < 0 || row >= m_entries.size())
        return false;
    const bool checked = value.toBool();
    if (m_selection.value(row, false) == checked)
        return true;
    m_selection[row] = checked;
    m_selectedCount += checked ? 1 : -1;
    emit selectedNumChanged(m_selectedCount);
    emit dataChanged(index, index, {RoleItemSelected});
    return true;
}

Qt::ItemFlags CFileDialogListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// RoleItemSizeRaw has no name here, so QML delegates cannot reach it; it serves the sorting proxy.
QHash<int, QByteArray> CFileDialogListModel::roleNames() const
{
    return {
            {RoleItemName, "modelData_ItemName"},
            {RoleIsFile, "modelData_IsFile"},
            {RoleFullPath, "modelData_ItemPath"},
            {RoleLastModDate, "modelData_LastModDate"},
            {RoleItemSize, "modelData_ItemSize"},
            {RoleItemIsProjectDir, "modelData_IsProjectDir"},
            {RoleItemIsSildraDir, "modelData_IsSildraDir"},
            {RoleItemSelected, "modelData_Selected"},
            {RoleItemExtension, "modelData_FileExtension"},
    };
}

// Runs on any change the watcher reports in the shown folder, removals and renames included, and
// lists it anew.
void CFileDialogListModel::onFolderCreated(const QString &newFolderName)
{
    if (!newFolderName.isEmpty())
        buildFilesList(false);
}

// The answer may concern a folder no longer shown; then no row matches and nothing is signalled.
// sortSize still gives -1 for a project folder, so its place in a sort by size does not move.
void CFileDialogListModel::onProjectSizeCalculated(int projectIndex)
{
    const QString folder = m_enumerator->projectPath(projectIndex);
    if (folder.isEmpty())
        return;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (withSeparator(m_entries.at(row).absoluteFilePath()) == folder) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {RoleItemSize});
            return;
        }
    }
}

} // namespace Tavrin::QmlWrapper
