/*
 * Answers questions about an export from the path and mode set beforehand, asking the drive again
 * at each call and writing nothing to it. A path's file system is looked up among the mounted USB
 * drives, and for space and name checks the free-space provider fills in when none matches. That
 * type and the drive's block size form a layout, with which FileTree turns folders into the bytes
 * their copies take. Decisions compare bytes, while the megabyte figures are only returned to the
 * caller.
 */
#include "libqmlbridge/cexporthelper.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libqmlbridge/filetree.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libqmlbridge/iusbmounttable.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace Tavrin::QmlWrapper {

using Shared::CFileSystemHelper;

namespace {

const QString globalContactsDatabaseName =
        QString(Tavrin::Database::GLOBAL_META_DATABASE_FILE_NAME);
// Both the check for taken names and the check for names FAT cannot store build the folder name
// from this prefix, so the two look at the same folder.
const QString viewerExportPrefix = QStringLiteral("Sildra_");

qint64 toMegabytes(qint64 bytes)
{
    // Rounds down: 1,572,864 bytes give 1, and anything below 1,048,576 gives 0, so a small file
    // is reported as 0 megabytes.
    return bytes >> 20;
}

// Whole path components: the drive at /media/usb1 does not hold /media/usb10.
bool isBelow(const QString &path, const QString &mountPoint)
{
    // Cleaning drops a trailing slash and resolves "..", so "/media/usb1/" equals the mount point
    // "/media/usb1". It works on the text alone and follows no symbolic links.
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanMount = QDir::cleanPath(mountPoint);
    // The root keeps its slash when cleaned. Without this case the test below would look for paths
    // starting with "//", and nothing would lie below a root mount.
    if (cleanMount == QLatin1String("/"))
        return cleanPath.startsWith(QLatin1Char('/'));
    return cleanPath == cleanMount || cleanPath.startsWith(cleanMount + QLatin1Char('/'));
}

// The viewer export writes a project under its name without trailing blanks.
QString withoutTrailingBlanks(QString name)
{
    static const QRegularExpression trailingBlanks(QStringLiteral("[ \t]+$"));
    return name.remove(trailingBlanks);
}

// The first name FAT cannot store of those the project's export makes: the names it builds
// from the folder's name (the copy, or the viewer export's folder and its project folder, both
// without trailing blanks), then the names below the folder.
QString firstExportNameFatCannotStore(const QString &projectPath, bool viewerExport)
{
    QString name = CFileSystemHelper::projectNameFromPath(projectPath);
    QStringList made{name};
    if (viewerExport) {
        name = withoutTrailingBlanks(name);
        // The project "B " makes the folders "Sildra_B" and "B", so its trailing blank cannot fail
        // the check here, as it could in a plain copy.
        made = QStringList{viewerExportPrefix + name, name};
    }
    for (const QString &madeName : qAsConst(made)) {
        if (!FileTree::fatCanStore(madeName))
            return madeName;
    }
    // The caller takes an empty answer to mean that every name can be stored.
    return FileTree::firstNameFatCannotStore(projectPath);
}

} // namespace

CExportHelper::CExportHelper(QObject *parent)
    : CExportHelper(IUsbMountTable::system(), IFreeSpaceProvider::system(), parent)
{ }

// Both pointers are used later without a null test, so neither may be null.
CExportHelper::CExportHelper(const IUsbMountTable *mountTable, const IFreeSpaceProvider *freeSpace,
                             QObject *parent)
    : QObject(parent),
      m_mountTable(mountTable),
      m_freeSpace(freeSpace),
      m_viewerProgramDirectory(CApplicationDirectories::sildraDirectory()),
      m_viewerLauncherDirectory(CApplicationDirectories::sildraLauncherDirectory())
{ }

CExportHelper::~CExportHelper() = default;

// Nothing derived from the path is cached, so a new path counts from the next query on.
void CExportHelper::setExportPath(const QString &path)
{
    m_exportPath = path;
}

// Changes three answers: the space projects need, the names that conflict and the names FAT cannot
// store.
void CExportHelper::setSildraExportMode(bool mode)
{
    m_sildraExportMode = mode;
}

void CExportHelper::setViewerDirectories(const QString &programDirectory,
                                         const QString &launcherDirectory)
{
    m_viewerProgramDirectory = programDirectory;
    m_viewerLauncherDirectory = launcherDirectory;
}

qint64 CExportHelper::exportSpaceAvailable() const
{
    return toMegabytes(m_freeSpace->freeBytes(m_exportPath));
}

qint64 CExportHelper::projectsCumulativeSize(const QStringList &projectPaths) const
{
    // The sum is divided once at the end, so rounding loses less than one megabyte in total and
    // not up to one per project.
    return toMegabytes(projectsCumulativeBytes(projectPaths));
}

// What the copies take on the drive, not what the files hold: every file in whole clusters and
// every folder its entries. A project of 2,000 small files needs many times its bytes on FAT.
qint64 CExportHelper::projectsCumulativeBytes(const QStringList &projectPaths) const
{
    const FileTree::Layout layout = destinationLayout();
    qint64 viewerBytes = 0;
    if (m_sildraExportMode && !projectPaths.isEmpty())
        // The viewer folders, and the export's own folder with its "Projects" folder.
        viewerBytes = FileTree::spaceNeeded(m_viewerProgramDirectory, layout)
                      + FileTree::spaceNeeded(m_viewerLauncherDirectory, layout)
                      + 2 * layout.blockSize;
    qint64 bytes = 0;
    // Each project carries its own copy of the viewer. With projects of 10 and 20 MiB and a viewer
    // part of 5 MiB the sum is 40 MiB.
    for (const QString &path : projectPaths)
        bytes += FileTree::spaceNeeded(path, layout) + viewerBytes;
    return bytes;
}

QString CExportHelper::destinationType() const
{
    const QString type = getFileSystemTypeForMountPath(m_exportPath);
    // The mount table covers USB drives only; for a destination elsewhere the provider names the
    // file system.
    return type.isEmpty() ? m_freeSpace->fileSystemType(m_exportPath) : type;
}

FileTree::Layout CExportHelper::destinationLayout() const
{
    FileTree::Layout layout;
    layout.fat = isFatType(destinationType());
    // The block size is used as a divisor, so zero or a negative answer becomes 1, which counts
    // plain bytes.
    layout.blockSize = qMax<qint64>(1, m_freeSpace->blockSize(m_exportPath));
    return layout;
}

bool CExportHelper::isFatType(const QString &fileSystemType)
{
    // The comparison is case-sensitive, so types must arrive in lower case. exFAT is absent
    // because its layout is not treated as FAT; the name check adds it separately.
    static const QStringList fat{QStringLiteral("fat12"), QStringLiteral("fat16"),
                                 QStringLiteral("fat32"), QStringLiteral("vfat"),
                                 QStringLiteral("msdos")};
    return fat.contains(fileSystemType);
}

bool CExportHelper::isEnoughSpaceToExportProjects(const QStringList &projectPaths) const
{
    // Megabytes would be too coarse here: 1,900,000 needed and 1,100,000 free bytes both round to
    // 1. An exact fit counts as enough, and an empty list needs 0 bytes.
    return projectsCumulativeBytes(projectPaths) <= m_freeSpace->freeBytes(m_exportPath);
}

QStringList CExportHelper::listProjectsWithConflictingNames(const QStringList &names) const
{
    QStringList conflicting;
    for (const QString &name : names) {
        // The folder the viewer export replaces: "Sildra_B" for the project "B ".
        const QString candidate =
                m_sildraExportMode ? viewerExportPrefix + withoutTrailingBlanks(name) : name;
        // The caller gets its own spelling back, not the folder found: "B " is listed when
        // "Sildra_B" exists.
        if (QFileInfo::exists(CFileSystemHelper::buildPath(m_exportPath, candidate)))
            conflicting.append(name);
    }
    return conflicting;
}

QStringList CExportHelper::destinationPaths(const QStringList &paths) const
{
    // Keeps the order and length of the input, so entry i is the destination of path i.
    QStringList destinations;
    destinations.reserve(paths.size());
    for (const QString &path : paths)
        destinations.append(CFileSystemHelper::buildPath(
                m_exportPath, CFileSystemHelper::extractDirectoryName(path)));
    return destinations;
}

// A file too large for the drive's file system, or on FAT and exFAT a name they cannot store:
// the copy would stop part way, so the project is named before anything is written.
QStringList CExportHelper::listUncopyableProjects(const QStringList &projectPaths) const
{
    const quint64 maximum = getMaxFileSizeForLocation(m_exportPath);
    const QString type = destinationType();
    const bool fat = isFatType(type) || type == QLatin1String("exfat");
    QStringList uncopyable;
    for (const QString &projectPath : projectPaths) {
        // Without a limit the project's tree is not searched for large files. A project that fails
        // here skips the name check, so it is listed only once.
        if (maximum != NoLimit && FileTree::holdsFileLargerThan(projectPath, maximum)) {
            uncopyable.append(projectPath);
            continue;
        }
        const QString name =
                fat ? firstExportNameFatCannotStore(projectPath, m_sildraExportMode) : QString();
        if (!name.isEmpty()) {
            // The returned list holds only project paths, so the log is where the offending name
            // can be found. Passing all three values in one arg() call keeps a "%1" inside a
            // folder name from being replaced in turn.
            Logging::CLogger::logMessage(
                    Logging::CLogger::Warning, QStringLiteral("ExportHelper"),
                    QStringLiteral("%1 cannot store \"%2\" of %3").arg(type, name, projectPath));
            uncopyable.append(projectPath);
        }
    }
    return uncopyable;
}

bool CExportHelper::isTooLargeForFS(const QString &filePath) const
{
    // On FAT32 a file of 4,294,967,295 bytes passes and one byte more is too large. NoLimit is the
    // largest quint64, so no size exceeds it.
    return quint64(CFileSystemHelper::getFileSize(filePath))
           > getMaxFileSizeForLocation(m_exportPath);
}

QString CExportHelper::getFileSystemTypeForMountPath(const QString &path) const
{
    const QList<QList<UsbMount>> drives = m_mountTable->mountedUsbDrives();
    for (const QList<UsbMount> &mounts : drives) {
        for (const UsbMount &mount : mounts) {
            // The first matching mount decides, in the table's order. The path is compared as
            // given, so a relative one matches no mount and yields an empty type.
            if (isBelow(path, QFileInfo(mount.mountPoint).absoluteFilePath()))
                return mount.fileSystemType;
        }
    }
    return QString();
}

qint64 CExportHelper::pdfFileSize(const QString &pdfFilePath) const
{
    return toMegabytes(CFileSystemHelper::getFileSize(pdfFilePath));
}

bool CExportHelper::isEnoughSpaceToExportFile(const QString &filePath) const
{
    const qint64 block = destinationLayout().blockSize;
    const qint64 bytes = CFileSystemHelper::getFileSize(filePath);
    // Rounds up to whole blocks: with blocks of 4,096 bytes, a file of 5,000 takes (5,000 + 4,095)
    // / 4,096 = 2 blocks, or 8,192 bytes. An empty file needs 0.
    const qint64 needed = (bytes + block - 1) / block * block;
    return needed <= m_freeSpace->freeBytes(m_exportPath);
}

qint64 CExportHelper::logosDirectorySize() const
{
    return toMegabytes(FileTree::totalBytes(CApplicationDirectories::globalLogosDirectory()));
}

QString CExportHelper::globalContactsDBFileName() const
{
    return globalContactsDatabaseName;
}

QString CExportHelper::globalContactsDBPath() const
{
    // The parts are joined without a separator, so this relies on projectDirectory() ending in
    // one.
    return CApplicationDirectories::projectDirectory() + globalContactsDatabaseName;
}

qint64 CExportHelper::globalContactsDBSize() const
{
    return toMegabytes(CFileSystemHelper::getFileSize(globalContactsDBPath()));
}

bool CExportHelper::isEnoughSpaceToExportContactBook() const
{
    const qint64 needed = CFileSystemHelper::getFileSize(globalContactsDBPath())
                          + FileTree::totalBytes(CApplicationDirectories::globalLogosDirectory());
    return needed <= m_freeSpace->freeBytes(m_exportPath);
}

quint64 CExportHelper::getMaxFileSizeForLocation(const QString &path) const
{
    return maxFileSizeOf(getFileSystemTypeForMountPath(path));
}

quint64 CExportHelper::maxFileSizeOf(const QString &fileSystemType)
{
    // FAT keeps a file's size in 32 bits: 4 GiB itself does not fit.
    static const QHash<QString, quint64> limits{
            {QStringLiteral("fat12"), 32ull << 20},   {QStringLiteral("fat16"), 0xFFFFFFFFull},
            {QStringLiteral("fat32"), 0xFFFFFFFFull}, {QStringLiteral("vfat"), 0xFFFFFFFFull},
            {QStringLiteral("msdos"), 0xFFFFFFFFull}, {QStringLiteral("ntfs"), 16ull << 40},
            {QStringLiteral("exfat"), NoLimit}};
    // A type not in the table, the empty one included, counts as unlimited, so an unrecognised
    // file system does not block an export by file size.
    return limits.value(fileSystemType, NoLimit);
}

} // namespace Tavrin::QmlWrapper
