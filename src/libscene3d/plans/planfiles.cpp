#include "libscene3d/plans/planfiles.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"

#include <QFile>
#include <QFileInfo>

namespace Tavrin::View3d {

namespace {

void logSwap(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("Tavrin::PlanLoader"),
                                 text);
}

// Renames the new plan's file into place and tells the result where it now lies.
bool moveInto(const QString &from, const QString &to, PlanFiles::SwapResult &result)
{
    if (!QFile::rename(from, to)) {
        logSwap(QStringLiteral("Cannot move the plan file %1 to %2").arg(from, to));
        return false;
    }
    result.moved = true;
    result.newPlanPath = to;
    return true;
}

} // namespace

qlonglong PlanFiles::getPlanFileSizeLimit(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("dxf"))
        return 52428800;
    if (lower == QLatin1String("dwg"))
        return 10485760;
    return 0;
}

bool PlanFiles::validFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const qlonglong limit = getPlanFileSizeLimit(file.suffix());
    return limit <= 0 || file.size() <= limit;
}

bool PlanFiles::pathEndsWithExtention(const QString &path, const QStringList &endings)
{
    const QString lower = path.toLower();
    for (const QString &ending : endings) {
        if (lower.endsWith(ending))
            return true;
    }
    return false;
}

PlanFiles::Kind PlanFiles::kindOf(const QString &path)
{
    if (pathEndsWithExtention(path, {QStringLiteral(".dxf"), QStringLiteral(".dwg")}))
        return Drawing;
    if (pathEndsWithExtention(path, {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                     QStringLiteral(".gif"), QStringLiteral(".exif"),
                                     QStringLiteral(".tiff"), QStringLiteral(".bmp"),
                                     QStringLiteral(".png")}))
        return Image;
    if (pathEndsWithExtention(path, {QStringLiteral(".pdf")}))
        return Pdf;
    return NoPlan;
}

bool PlanFiles::isDwg(const QString &path)
{
    return pathEndsWithExtention(path, {QStringLiteral(".dwg")});
}

bool PlanFiles::inDocuments(const QString &projectPath, const QString &path)
{
    if (projectPath.isEmpty())
        return false;
    const QString documents =
            QFileInfo(projectPath + Database::CFileSystemNames::documentationPathPart())
                    .canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !documents.isEmpty() && canonical.startsWith(documents + QLatin1Char('/'));
}

PlanFiles::SwapResult PlanFiles::swapPlanFiles(const QString &projectPath,
                                               const QString &newPlanPath,
                                               const QString &oldPlanPath)
{
    SwapResult result;
    result.newPlanPath = newPlanPath;
    if (projectPath.isEmpty()) {
        logSwap(QStringLiteral("No active project to keep the plan file ") + newPlanPath);
        return result;
    }
    const QString destination = projectPath + Database::CFileSystemNames::documentationPathPart()
                                + QFileInfo(newPlanPath).fileName();
    const bool sameFile = [&] {
        const QString a = QFileInfo(newPlanPath).canonicalFilePath();
        return !a.isEmpty() && a == QFileInfo(destination).canonicalFilePath();
    }();

    if (oldPlanPath.isEmpty()) {
        if (sameFile) {
            result.moved = true;
            return result;
        }
        moveInto(newPlanPath, destination, result);
        return result;
    }

    const bool oldIsOurs = inDocuments(projectPath, oldPlanPath);
    if (sameFile) {
        // The new plan already lies in place; the old plan's own file goes.
        const bool oldIsAnother = QFileInfo(oldPlanPath).canonicalFilePath()
                                  != QFileInfo(newPlanPath).canonicalFilePath();
        if (oldIsAnother && oldIsOurs)
            QFile::remove(oldPlanPath);
        result.moved = true;
        return result;
    }

    // A file of the new plan's name that is not the old plan's belongs to somebody else.
    const bool destinationIsOld = QFileInfo(destination).canonicalFilePath()
                                  == QFileInfo(oldPlanPath).canonicalFilePath();
    if (QFileInfo::exists(destination) && !destinationIsOld) {
        logSwap(QStringLiteral("Keeping %1: it is not the plan's file").arg(destination));
        return result;
    }
    if (!oldIsOurs) {
        // Nothing of the old plan to set aside; the new file just moves in.
        moveInto(newPlanPath, destination, result);
        return result;
    }

    const QString backup = oldPlanPath + QStringLiteral(".bak");
    if (!QFile::rename(oldPlanPath, backup)) {
        logSwap(QStringLiteral("Cannot set the old plan file %1 aside").arg(oldPlanPath));
        return result;
    }
    if (!QFile::rename(newPlanPath, destination)) {
        QFile::rename(backup, oldPlanPath);
        logSwap(QStringLiteral("Cannot move the plan file %1 to %2").arg(newPlanPath, destination));
        // The project keeps naming a file that is there: the old one.
        result.newPlanPath = oldPlanPath;
        return result;
    }
    QFile::remove(backup);
    result.moved = true;
    result.newPlanPath = destination;
    return result;
}

} // namespace Tavrin::View3d
