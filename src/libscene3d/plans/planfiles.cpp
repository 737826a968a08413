#include "libscene3d/plans/planfiles.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"

#include <QDir>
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

QString PlanFiles::freeNameBeside(const QString &path)
{
    const QFileInfo file(path);
    const QString base = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    for (int i = 1;; ++i) {
        const QString candidate = file.dir().filePath(base + QStringLiteral("-%1").arg(i) + suffix);
        if (!QFileInfo::exists(candidate) && !QFileInfo::exists(candidate + QStringLiteral(".bak")))
            return candidate;
    }
}

// The project's plan.xml is the one step that takes the new plan: until it names the new file
// the old one stays whole where it lies, so a kill at any point leaves plan.xml naming a file
// that is there. The old file goes only once plan.xml names the new one (removeReplaced).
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
    QString destination = projectPath + Database::CFileSystemNames::documentationPathPart()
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
        if (QFileInfo::exists(destination))
            destination = freeNameBeside(destination);
        moveInto(newPlanPath, destination, result);
        return result;
    }

    const bool oldIsOurs = inDocuments(projectPath, oldPlanPath);
    if (sameFile) {
        // The new plan already lies in place; the old plan's own file goes after the save.
        const bool oldIsAnother = QFileInfo(oldPlanPath).canonicalFilePath()
                                  != QFileInfo(newPlanPath).canonicalFilePath();
        if (oldIsAnother && oldIsOurs)
            result.replacedFile = oldPlanPath;
        result.moved = true;
        return result;
    }

    // A file of the new plan's name stays: the old plan's until the save, somebody else's (or
    // one an interrupted swap left) for good. The new file lies beside it under a free name.
    if (QFileInfo::exists(destination))
        destination = freeNameBeside(destination);
    if (moveInto(newPlanPath, destination, result) && oldIsOurs)
        result.replacedFile = oldPlanPath;
    return result;
}

bool PlanFiles::removeReplaced(const QString &projectPath, const QString &path)
{
    // Only a file of the project's documents folder is the project's to delete.
    if (path.isEmpty() || !inDocuments(projectPath, path))
        return false;
    if (!QFile::remove(path)) {
        logSwap(QStringLiteral("Cannot remove the replaced plan file ") + path);
        return false;
    }
    return true;
}

bool PlanFiles::restoreInterruptedSwap(const QString &planPath)
{
    // An earlier swap set the old file aside as ".bak" and ended before the new one came.
    const QString backup = planPath + QStringLiteral(".bak");
    if (planPath.isEmpty() || QFileInfo::exists(planPath) || !QFileInfo::exists(backup))
        return false;
    if (!QFile::rename(backup, planPath)) {
        logSwap(QStringLiteral("Cannot restore the plan file %1 from %2").arg(planPath, backup));
        return false;
    }
    logSwap(QStringLiteral("Restored the plan file %1 from an interrupted swap").arg(planPath));
    return true;
}

} // namespace Tavrin::View3d
