/*
 * Copies logo files from a folder beside an imported file into the global logos folder and reports
 * what happened to the entries by name. The invokable method only works out the two folders; the
 * static one lists the source, sorts out unsuitable entries, leaves existing targets alone and
 * hands the rest to the copy function. That function checks each file again on its open
 * descriptor, because the listing may be outdated by then.
 */
#include "libprojectdb/io/contactlogoimporter.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libmisc/capplicationdirectories.h"
#include "libmisc/wholefile.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString logoImportLogSource = QStringLiteral("ContactLogoImporter");

// Opened without following a link and checked to be a regular file of bounded size on the
// descriptor itself, so a swap after listing cannot redirect the read.
bool copyRegularFile(const QString &source, const QString &target)
{
    // O_NOFOLLOW makes the open fail if the last path component has become a link since the
    // listing.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile in;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > ContactLogoImporter::MaximumLogoSize
        || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // The file may grow after fstat, so the size of what was actually read is checked too, before
    // anything is written.
    const QByteArray content = Misc::readBounded(in, ContactLogoImporter::MaximumLogoSize);
    if (content.size() > ContactLogoImporter::MaximumLogoSize || in.error() != QFile::NoError)
        return false;
    return bool(Misc::WholeFile::save(target, [&content, &target](QSaveFile &out) {
        // A logo that appeared meanwhile stays.
        return out.write(content) == qint64(content.size()) && !QFileInfo::exists(target);
    }));
}

} // namespace

ContactLogoImporter::ContactLogoImporter(QObject *parent) : QObject(parent) { }

ContactLogoImporter::~ContactLogoImporter() = default;

QVariantMap ContactLogoImporter::importLogosBeside(const QString &importedFile) const
{
    const QString logos = CApplicationDirectories::globalLogosDirectory();
    // Only the last component of the global folder is used: if that is "/x/Logos" and the file is
    // "/usb/book.xml", the source is "/usb/Logos".
    const QString source =
            QFileInfo(importedFile).absolutePath() + QLatin1Char('/') + QDir(logos).dirName();
    return importLogoFolder(source, logos);
}

QVariantMap ContactLogoImporter::importLogoFolder(const QString &sourceFolder,
                                                  const QString &targetFolder)
{
    QStringList copied;
    QStringList kept;
    QStringList refused;
    QStringList failed;
    const QFileInfo folder(sourceFolder);
    // A missing source folder, or one that is itself a link, gives four empty lists and no log
    // entry. The target folder is created only once the source has passed.
    if (folder.isDir() && !folder.isSymLink() && QDir().mkpath(targetFolder)) {
        // Hidden and system entries are listed too, so that links and devices show up as refused
        // instead of going unnoticed. Sorting by name makes it predictable which entries fall past
        // the count.
        const QFileInfoList entries =
                QDir(sourceFolder)
                        .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot,
                                       QDir::Name);
        const QString targetBase = QDir(targetFolder).absolutePath() + QLatin1Char('/');
        int taken = 0;
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (entry.isSymLink() || !entry.isFile() || entry.size() > MaximumLogoSize
                || taken >= MaximumLogoCount) {
                refused << name;
                continue;
            }
            // Counts entries that passed the checks, whether they end up copied, kept, failed or
            // identical; refused ones use up nothing.
            ++taken;
            const QString target = targetBase + name;
            // exists() follows links and is false for a dangling one, so the link test is needed
            // to treat that name as taken as well.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
                bool compared = true;
                // A logo identical to the existing one is left out of all four lists, as there is
                // nothing to copy or report.
                if (!Shared::CFileSystemHelper::compareFiles(entry.absoluteFilePath(), target,
                                                             compared)) {
                    kept << name;
                }
                continue;
            }
            if (copyRegularFile(entry.absoluteFilePath(), target))
                copied << name;
            else
                failed << name;
        }
    }
    if (!refused.isEmpty() || !failed.isEmpty() || !kept.isEmpty()) {
        CLogger::logMessage(CLogger::Warning, logoImportLogSource,
                            QStringLiteral("Logos not imported from %1: refused %2; failed %3; "
                                           "different logo kept %4")
                                    .arg(sourceFolder, refused.join(QLatin1Char(',')),
                                         failed.join(QLatin1Char(',')),
                                         kept.join(QLatin1Char(','))));
    }
    return {{QStringLiteral("copied"), copied},
            {QStringLiteral("kept"), kept},
            {QStringLiteral("refused"), refused},
            {QStringLiteral("failed"), failed}};
}

} // namespace Tavrin::Database
