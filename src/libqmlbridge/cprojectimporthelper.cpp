/*
 * Answers the import screen's questions about a set of picked folders before they are copied.
 * setImportProjectPaths() has to come first: it stores the picks and, in the same order, their
 * folder names and target paths, and the checks pair these by index. The checks on databases and
 * names pass each pick through resolve() again on every call, so they see the disk as it is at
 * that moment. Sizes come from FileTree and the free space provider, both measured for the disk of
 * the projects root.
 */
#include "libqmlbridge/cprojectimporthelper.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectenumerator.h"
#include "libapplogic/sildratopdir.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectloadcommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libqmlbridge/cexporthelper.h"
#include "libqmlbridge/filetree.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tavrin::QmlWrapper {

using Shared::CFileSystemHelper;

namespace {

QString importProjectsRoot()
{
    const auto *core = AppLogic::CoreApplication::instance();
    // Without a core application the root is an empty string.
    return core ? core->projectsRootPath() : QString();
}

AppLogic::CProjectEnumerator *importEnumerator()
{
    const auto *core = AppLogic::CoreApplication::instance();
    // May be null; updateProjectsList() tests for it.
    return core ? core->projectEnumerator() : nullptr;
}

} // namespace

CProjectImportHelper::CProjectImportHelper(QObject *parent)
    : CProjectImportHelper(importProjectsRoot(), importEnumerator(), IFreeSpaceProvider::system(),
                           parent)
{ }

CProjectImportHelper::CProjectImportHelper(const QString &projectsRootPath,
                                           AppLogic::CProjectEnumerator *enumerator,
                                           const IFreeSpaceProvider *freeSpace, QObject *parent)
    : QObject(parent),
      m_projectsRootPath(projectsRootPath),
      m_enumerator(enumerator),
      m_freeSpace(freeSpace)
{ }

CProjectImportHelper::~CProjectImportHelper() = default;

void CProjectImportHelper::setImportProjectPaths(const QStringList &sourcePaths)
{
    // The three lists are replaced together, as entry i of each must belong to the same pick.
    m_sourcePaths = sourcePaths;
    m_projectNames.clear();
    for (const QString &path : sourcePaths)
        m_projectNames.append(CFileSystemHelper::extractDirectoryName(path));
    m_newProjectPaths = getNewProjectsPaths(sourcePaths);
}

// An ordinary folder stands for itself. For a viewer export the project is the first folder inside
// its "Projects" folder: a pick "Stick" holding "Projects/Main" gives the path
// "Stick/Projects/Main" and the name "Main".
CProjectImportHelper::Resolved CProjectImportHelper::resolve(const QString &path)
{
    if (!Sildra::isSildraTopDir(path))
        return {path, CFileSystemHelper::extractDirectoryName(path)};
    const QString projects = CFileSystemHelper::buildPath(path, QStringLiteral("Projects"));
    const QStringList inner =
            QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Both fields stay empty here; callers recognise an export without a project by that.
    if (inner.isEmpty())
        return {};
    return {CFileSystemHelper::buildPath(projects, inner.first()), inner.first()};
}

QStringList CProjectImportHelper::getRealProjectsPaths(const QStringList &paths) const
{
    QStringList resolved;
    for (const QString &path : paths) {
        const QString folder = resolve(path).path;
        // Exports without a project drop out, so the result can be shorter than the input and must
        // not be paired with it by index.
        if (!folder.isEmpty())
            resolved.append(folder);
    }
    return resolved;
}

QStringList CProjectImportHelper::getRealProjectsNames(const QStringList &paths) const
{
    QStringList names;
    // An export without a project keeps its place as an empty name, since the checks below pair
    // this list with m_projectNames by index.
    for (const QString &path : paths)
        names.append(resolve(path).name);
    return names;
}

QStringList CProjectImportHelper::getNewProjectsPaths(const QStringList &paths) const
{
    QStringList newPaths;
    // A pick ending in "/" keeps its folder name: it must never stand for the root itself.
    for (const QString &path : paths)
        newPaths.append(CFileSystemHelper::buildPath(
                m_projectsRootPath, CFileSystemHelper::extractDirectoryName(path)));
    return newPaths;
}

// The database the project would load after the copy: inside the project's database folder
// (never by a relative or absolute path out of it), a file that is there and is SQLite.
bool CProjectImportHelper::hasDatabase(const QString &projectPath)
{
    // The empty path is what resolve() gives for an export without a project.
    if (projectPath.isEmpty() || !QFileInfo(projectPath).isDir())
        return false;
    Database::CProjectXMLData data;
    // The project's XML file names the database, so a folder whose XML cannot be read counts as
    // one without a database.
    if (!Database::CProjectXMLReader().readFile(
                Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(projectPath), data))
        return false;
    const QString file =
            Database::CProjectLoadCommand::databaseFileInProject(projectPath, data.dataFilePath());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    QFile database(file);
    // The length is given because the header's sixteenth byte is the zero at the end; measured as
    // a C string it would stop at 15 bytes.
    static const QByteArray header("SQLite format 3\0", 16);
    // An empty or shorter file gives fewer than 16 bytes and so compares unequal. Only the header
    // is read, not the tables.
    return database.open(QIODevice::ReadOnly) && database.read(header.size()) == header;
}

QStringList CProjectImportHelper::projectPathsWithoutDatabaseFiles() const
{
    QStringList missing;
    for (int i = 0; i < m_sourcePaths.size(); ++i) {
        const Resolved project = resolve(m_sourcePaths.at(i));
        if (!hasDatabase(project.path))
            // A viewer export without a project has no name of its own inside.
            missing.append(project.name.isEmpty() ? m_projectNames.at(i) : project.name);
    }
    return missing;
}

bool CProjectImportHelper::isEnoughSpaceToImportProjects() const
{
    // Compares bytes, not the rounded megabytes of the getters below. A need exactly as large as
    // the free space is refused.
    return quint64(m_freeSpace->freeBytes(m_projectsRootPath)) > quint64(sourceBytes());
}

QStringList CProjectImportHelper::listProjectsWithConflictingNames() const
{
    QStringList conflicting;
    const QStringList names = getRealProjectsNames(m_sourcePaths);
    for (int i = 0; i < names.size(); ++i) {
        // The clash is looked for under the name inside the pick but reported under the picked
        // folder's name: "Stick" holding "Main" is listed as "Stick" when the root already has a
        // folder "Main".
        if (!names.at(i).isEmpty()
            && QFileInfo(CFileSystemHelper::buildPath(m_projectsRootPath, names.at(i))).isDir())
            conflicting.append(m_projectNames.at(i));
    }
    return conflicting;
}

QStringList CProjectImportHelper::getProjectNames() const
{
    return m_projectNames;
}

QStringList CProjectImportHelper::getNewProjectPaths() const
{
    return m_newProjectPaths;
}

void CProjectImportHelper::updateProjectsList()
{
    // The QPointer turns null by itself when the enumerator is destroyed, so a late call does
    // nothing.
    if (m_enumerator)
        m_enumerator->buildProjectList();
}

qint64 CProjectImportHelper::projectsCumulativeSize() const
{
    // Whole megabytes of 1,048,576 bytes, rounded down: 5,767,168 bytes are 5.5 of them and give
    // 5.
    return sourceBytes() >> 20;
}

qint64 CProjectImportHelper::importSpaceAvailable() const
{
    return m_freeSpace->freeBytes(m_projectsRootPath) >> 20;
}

QStringList CProjectImportHelper::listUncopyableProjects() const
{
    return {};
}

QStringList CProjectImportHelper::listProjectsWithInvalidNames() const
{
    // The name of the copy is the resolved one: a viewer export's project folder, not the
    // export's own folder (the import screen copies into the projects root under it).
    QStringList invalid;
    const QStringList names = getRealProjectsNames(m_sourcePaths);
    for (int i = 0; i < names.size(); ++i) {
        // An export without a project has no inner name and is judged by its own folder name.
        const QString &name = names.at(i).isEmpty() ? m_projectNames.at(i) : names.at(i);
        if (!Database::CDBFileSystemUtils::isValidNewProjectName(name))
            invalid.append(name);
    }
    return invalid;
}

QStringList CProjectImportHelper::listProjectsWithConflictingInterNames() const
{
    // Groups in the order of their first pick, so that the message reads like the selection.
    QStringList order;
    QHash<QString, QStringList> groups;
    const QStringList names = getRealProjectsNames(m_sourcePaths);
    for (int i = 0; i < names.size(); ++i) {
        // Has to be asked before the append below, because operator[] creates the group and the
        // name would then never enter the order.
        if (!groups.contains(names.at(i)))
            order.append(names.at(i));
        // The key is the name inside the pick, the entry the picked folder's name: picks "A" and
        // "B" that both hold "Main" form one group and are reported as "A/B".
        groups[names.at(i)].append(m_projectNames.at(i));
    }
    QStringList conflicting;
    for (const QString &name : order) {
        if (groups.value(name).size() > 1)
            conflicting.append(groups.value(name).join(QLatin1Char('/')));
    }
    return conflicting;
}

// What the copies take on the unit's disk: whole blocks per file and the folders' entries.
qint64 CProjectImportHelper::sourceBytes() const
{
    FileTree::Layout layout;
    // The block size is kept at 1 or more, whatever the provider reports. It and the file system
    // type are those of the projects root, because the copies land there.
    layout.blockSize = qMax<qint64>(1, m_freeSpace->blockSize(m_projectsRootPath));
    layout.fat = CExportHelper::isFatType(m_freeSpace->fileSystemType(m_projectsRootPath));
    qint64 bytes = 0;
    for (const QString &path : m_sourcePaths)
        bytes += FileTree::spaceNeeded(path, layout);
    return bytes;
}

} // namespace Tavrin::QmlWrapper
