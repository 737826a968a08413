/*
 * Builds the path of a legend file from a template id and does the file work around it: moving a
 * damaged file aside, writing bytes under a size bound, making the folder. The functions share no
 * state; the path that filePath returns is what the others are given. Failures to store go through
 * refuse, which both logs and tells the operator, while write's return value tells the caller
 * whether the file now holds the bytes.
 */
#include "libreporting/legend/legendprofilefiles.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libmisc/wholefile.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tavrin::Reporting::LegendProfileFiles {

namespace {

const QString messageContext = QStringLiteral("Tavrin.Reporting.LegendProfiles");

bool isSafeFileName(const QString &templateId)
{
    if (templateId.contains(QLatin1Char('/')) || templateId.contains(QLatin1Char('\\'))
        || templateId.contains(QLatin1String("..")))
        return false;
    // The control category covers line breaks, tabs and the null character, which the substring
    // tests above let through.
    for (const QChar c : templateId) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString filePath(const QString &folderName, const QString &templateId, const QString &suffix,
                 const QString &logSource)
{
    if (!isSafeFileName(templateId)) {
        // The id is logged percent-encoded, so a line break in it cannot start a log line of its
        // own: "a/b" appears as a%2Fb, while spaces and braces stay readable.
        Logging::CLogger::logMessage(Logging::CLogger::Error, logSource,
                                     QStringLiteral("Template id refused as a legend file name: ")
                                             + templateId.toUtf8().toPercentEncoding(" {}-_"));
        return QString();
    }
    return CApplicationDirectories::settingsDirectory() + folderName + QDir::separator()
           + templateId + suffix;
}

bool setAside(const QString &path, const QString &reason, const QString &logSource)
{
    // For x.json the names tried are x.json.bad, x.json.1.bad and so on up to x.json.99.bad. The
    // first free one gets the single rename attempt; if that fails the loop ends, and with all
    // hundred taken it runs out, both leading to the error below with the file still in place.
    for (int n = 0; n < 100; ++n) {
        const QString target =
                n == 0 ? path + QStringLiteral(".bad")
                       : path + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bad");
        if (QFileInfo::exists(target))
            continue;
        if (QFile::rename(path, target)) {
            Logging::CLogger::logMessage(Logging::CLogger::Warning, logSource,
                                         QStringLiteral("Damaged legend file (") + reason
                                                 + QStringLiteral(") moved to ") + target);
            return true;
        }
        break;
    }
    Logging::CLogger::logMessage(Logging::CLogger::Error, logSource,
                                 QStringLiteral("Damaged legend file (") + reason
                                         + QStringLiteral(") cannot be moved aside, kept: ")
                                         + path);
    return false;
}

void refuse(const QString &path, const QString &reason, const QString &messageKey,
            const QString &message, const QString &logSource)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, logSource,
                                 QStringLiteral("Legend profile not saved: ") + path
                                         + QStringLiteral(": ") + reason);
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    UiMessenger::UiMessenger::instance()->error(
            translator->msg(messageContext, QStringLiteral("LegendProfileNotSavedCaption"),
                            QStringLiteral("Legend profile not saved")),
            translator->msg(messageContext, messageKey, message));
}

bool write(const QString &path, const QByteArray &bytes, qint64 maximumBytes,
           const QString &logSource)
{
    // A size equal to the bound passes, as it does in the reader, which sets a file aside only
    // above it. Returning here leaves the old file untouched.
    if (bytes.size() > maximumBytes) {
        refuse(path,
               QStringLiteral("%1 bytes, more than the %2 a legend file may hold")
                       .arg(bytes.size())
                       .arg(maximumBytes),
               QStringLiteral("LegendProfilesTooLarge"),
               QStringLiteral("The legend profiles of this template would be larger than a "
                              "legend file may hold (%1 MB). Remove legend items or profiles "
                              "and save again.")
                       .arg(maximumBytes >> 20),
               logSource);
        return false;
    }
    const Misc::WholeFile::Result result = Misc::WholeFile::write(path, bytes);
    // The screens close on their Ok either way: a write that failed must not pass as stored.
    if (!result)
        refuse(path, QStringLiteral("not written: ") + result.reason,
               QStringLiteral("LegendProfilesNotWritten"),
               QStringLiteral("The legend profiles could not be written to the unit's storage. "
                              "Check the free space and save again."),
               logSource);
    return result.written;
}

void createFolderOf(const QString &path)
{
    // filePath puts this separator right before the id and refuses ids holding a separator, so the
    // last one ends the folder: cutting there gives settings directory plus folder name.
    const QString folder = path.left(path.lastIndexOf(QDir::separator()));
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
}

} // namespace Tavrin::Reporting::LegendProfileFiles
