#include "libdevicesystem/cvelkfilehandler.h"

#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velk::Library {

const QString CVelkFileHandler::rt850SettingsDir = QStringLiteral("RT850_settings");
const QString CVelkFileHandler::osdSettingsFile = QStringLiteral("OsdSettings.xml");
const QString CVelkFileHandler::sdCardDir = QStringLiteral("sdcard");
const QString CVelkFileHandler::userDataDir = QStringLiteral("userdata");
const QString CVelkFileHandler::projectLogosDir = QStringLiteral("Logos");
const QString CVelkFileHandler::contactbookFile = QStringLiteral("Meta.db3");
const QString CVelkFileHandler::usbDirPath = QStringLiteral("/media/usbdrive");
const QString CVelkFileHandler::cameraProfilePath = QStringLiteral("/media/userdata/camera");

namespace {

constexpr QDir::Filters VisibleFiles = QDir::Files | QDir::NoDotAndDotDot;
constexpr QDir::Filters VisibleDirs = QDir::Dirs | QDir::NoDotAndDotDot;

const QString ListsExportDir = QStringLiteral("RT850_mdb_lists");
const QString ListsDir = QStringLiteral("lists");
const QString ListsFilter = QStringLiteral("*.mdb");

QString joined(const QString &dir, const QString &name)
{
    return dir + QDir::separator() + name;
}

// One file into a new one, in large chunks: the kernel copies where it can, reading and writing
// takes over where it cannot (another file system). A target that is not whole is removed.
bool copyFileContents(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    constexpr size_t Chunk = size_t(4) << 20;
    std::unique_ptr<char[]> buffer;
    bool kernelCopy = true;
    bool whole = true;
    for (;;) {
        ssize_t count = -1;
        if (kernelCopy) {
            count = ::copy_file_range(in, nullptr, out, nullptr, Chunk, 0);
            if (count < 0) {
                if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
                    whole = false;
                    break;
                }
                kernelCopy = false;
            }
        }
        if (!kernelCopy) {
            if (!buffer)
                buffer.reset(new char[Chunk]);
            count = ::read(in, buffer.get(), Chunk);
            if (count < 0) {
                whole = false;
                break;
            }
            for (ssize_t done = 0; done < count;) {
                const ssize_t n = ::write(out, buffer.get() + done, size_t(count - done));
                if (n <= 0) {
                    whole = false;
                    break;
                }
                done += n;
            }
            if (!whole)
                break;
        }
        if (count == 0)
            break;
    }
    whole = ::fchmod(out, info.st_mode & 07777) == 0 && whole;
    whole = ::close(out) == 0 && whole;
    ::close(in);
    if (!whole)
        ::unlink(target.constData());
    return whole;
}

// Replaces a file with a copy of another one: the copy is made beside it under a hidden name and
// renamed over it once whole, so a failed read or a kill leaves the old file as it was.
bool replaceFile(const QString &from, const QString &to)
{
    const QFileInfo target(to);
    const QString part =
            target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
    const QByteArray partName = QFile::encodeName(part);
    ::unlink(partName.constData());
    if (!copyFileContents(from, part))
        return false;
    if (::rename(partName.constData(), QFile::encodeName(to).constData()) != 0) {
        ::unlink(partName.constData());
        return false;
    }
    return true;
}

QStringList mdbFiles(const QString &dir)
{
    return QDir(dir).entryList({ListsFilter}, VisibleFiles, QDir::Name);
}

QString settingsListsDir()
{
    return CApplicationDirectories::settingsDirectory() + ListsDir;
}

// The read-only configuration decides which lists take part; the user's settings hold them.
QStringList knownListFiles()
{
    QStringList names =
            mdbFiles(QDir(CApplicationDirectories::readonlyConfigDirectory()).filePath(ListsDir));
    if (names.isEmpty())
        names = mdbFiles(settingsListsDir());
    names.removeDuplicates();
    return names;
}

bool copyLists(const QStringList &names, const QString &source, const QString &target)
{
    if (names.isEmpty() || target.isEmpty() || !QDir().mkpath(target))
        return false;
    if (!QDir(source).exists())
        return false;
    // A list that fails does not keep the others from travelling.
    int copied = 0;
    bool whole = true;
    for (const QString &name : names) {
        const QString from = QDir(source).filePath(name);
        if (!QFile::exists(from))
            continue;
        if (replaceFile(from, QDir(target).filePath(name)))
            ++copied;
        else
            whole = false;
    }
    return whole && copied > 0;
}

// A link goes, never what it points to.
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

QString CVelkFileHandler::rootPrefix()
{
    const QString root = qEnvironmentVariable("CORVANE_ROOT");
    if (root.isEmpty())
        return QStringLiteral("/");
    return QDir::cleanPath(QDir(root).absolutePath());
}

QString CVelkFileHandler::unitPath(const QString &path)
{
    const QString root = rootPrefix();
    if (root == QLatin1String("/"))
        return QDir::cleanPath(path);
    return QDir::cleanPath(root + QLatin1Char('/') + path);
}

QString CVelkFileHandler::userDataDirPath()
{
    return unitPath(QStringLiteral("/media/userdata"));
}

QString CVelkFileHandler::sdCardDirPath()
{
    return unitPath(QStringLiteral("/media/sdcard"));
}

QString CVelkFileHandler::corvaneDir()
{
    return unitPath(QStringLiteral("/usr/local/corvane2"));
}

bool CVelkFileHandler::copyFile(const QString &fileName, const QString &sourceDir,
                                const QString &targetDir, bool overwrite)
{
    if (!QDir(sourceDir).exists())
        return false;
    if (!QDir().mkpath(targetDir))
        return false;
    const QString source = joined(sourceDir, fileName);
    const QString target = joined(targetDir, fileName);
    return overwrite ? replaceFile(source, target) : copyFileContents(source, target);
}

void CVelkFileHandler::clearDir(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        return;
    // Links of every kind (to folders, dangling ones too) go with the files.
    for (const QString &entry : dir.entryList(VisibleFiles | QDir::Dirs | QDir::System)) {
        const QString entryPath = dir.filePath(entry);
        if (QFileInfo(entryPath).isSymLink() || !QFileInfo(entryPath).isDir())
            QFile::remove(entryPath);
    }
    for (const QString &sub : dir.entryList(VisibleDirs | QDir::NoSymLinks))
        removeEntry(dir.filePath(sub));
}

bool CVelkFileHandler::copyDirRecursively(const QString &source, const QString &target,
                                          bool clearTarget)
{
    const QDir from(source);
    if (!from.exists())
        return true;
    // A link in the target's place goes, not what it points to; a file there stays in the way.
    if (clearTarget && (QFileInfo(target).isSymLink() || QFileInfo(target).isDir()))
        removeEntry(target);
    if (!QDir().mkpath(target))
        return false;
    bool whole = true;
    // A link to a folder is not followed: it may lead out of the source, or back into it.
    for (const QString &sub : from.entryList(VisibleDirs | QDir::NoSymLinks)) {
        const QString into = joined(target, sub);
        whole = QDir().mkpath(into) && whole;
        whole = copyDirRecursively(joined(source, sub), into, false) && whole;
    }
    for (const QString &file : from.entryList(VisibleFiles))
        whole = copyFileContents(joined(source, file), joined(target, file)) && whole;
    return whole;
}

QString CExternalListsTransferHelper::prepareExportDirectory(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString target = QFileInfo(path).fileName() == ListsExportDir
                                   ? path
                                   : QDir(path).filePath(ListsExportDir);
    if (!QDir().mkpath(target))
        return QString();
    return target;
}

bool CExternalListsTransferHelper::exportToDirectory(const QString &path)
{
    return copyLists(knownListFiles(), settingsListsDir(), path);
}

bool CExternalListsTransferHelper::importFromDirectory(const QString &path)
{
    const QStringList known = knownListFiles();
    QStringList offered;
    for (const QString &name : mdbFiles(path)) {
        if (known.contains(name))
            offered << name;
    }
    return copyLists(offered, path, settingsListsDir());
}

} // namespace Velk::Library
