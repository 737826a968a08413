/*
 * Copies shipped files into the subfolders "osd", "camera" and "asBuiltPlanLegendProfiles" of the
 * settings folder. Each copying function creates its target folder first and gives up quietly when
 * that fails. None of them consults isDisabled, so the caller has to do that.
 */
#include "overlaysetup.h"

#include "libmisc/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace OverlaySetUp {

namespace {

const QStringList defaultOverlayProfiles = {
        QStringLiteral("Velk crawler system - default.xml"),
        QStringLiteral("Velk push camera system - default.xml")};

// Adds the separator itself, unlike the plain joins with configDir and settingsDir, which rely on
// their trailing "/".
QString pathIn(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

} // namespace

bool isDisabled()
{
    // Any non-empty text counts, so "0" disables the set-up as well; an unset variable does not.
    return !qEnvironmentVariableIsEmpty("QJ2_DISABLE_OSD_INIT");
}

void refreshDefaultOverlayProfiles(const QString &configDir, const QString &settingsDir)
{
    // With settingsDir "/data/" this gives "/data/osd"; without the final slash it would be
    // "/dataosd".
    const QString folder = settingsDir + QStringLiteral("osd");
    if (!QDir().mkpath(folder))
        return;
    // Replaced in one rename each: a failed copy keeps the file that was there.
    for (const QString &name : defaultOverlayProfiles)
        Tavrin::Misc::WholeFile::copy(configDir + name, pathIn(folder, name));
}

void provideDefaultCameraProfile(const QString &configDir, const QString &settingsDir)
{
    const QString name = QStringLiteral("VelkCameraSystemDefault.xml");
    const QString folder = settingsDir + QStringLiteral("camera");
    // mkpath also succeeds for a folder that is already there, so the existence test decides in
    // the usual case.
    if (!QDir().mkpath(folder) || QFileInfo::exists(pathIn(folder, name)))
        return;
    Tavrin::Misc::WholeFile::copy(configDir + name, pathIn(folder, name));
}

void copyLegendProfiles(const QString &configDir, const QString &settingsDir)
{
    const QString folderName = QStringLiteral("asBuiltPlanLegendProfiles");
    const QString target = settingsDir + folderName;
    if (!QDir().mkpath(target))
        return;
    const QDir source(configDir + folderName);
    // A missing source folder gives an empty list, and the loop then does nothing.
    const QStringList names = source.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : names) {
        // A name already present in the target is skipped whatever its content, so a changed
        // shipped legend does not replace it.
        if (!name.endsWith(QLatin1String(".json")) || QFileInfo::exists(pathIn(target, name)))
            continue;
        Tavrin::Misc::WholeFile::copy(source.filePath(name), pathIn(target, name));
    }
}

} // namespace OverlaySetUp
