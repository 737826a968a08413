/*
 * Derives the program's folders from three roots: the parent of the executable's folder, an
 * optional user directory and an optional project directory. The two optional roots live in
 * function-local statics that the setters assign through a reference; while one is empty, a
 * fallback takes its place. Paths are put together as text and no folder is created here, so a
 * returned path need not exist.
 */
#include "libmisc/capplicationdirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString &getUserDir()
{
    static QString userDir;
    return userDir;
}

QString &getProjectDir()
{
    static QString projectDir;
    return projectDir;
}

void CApplicationDirectories::setUserDir(const QString &dir)
{
    getUserDir() = dir;
}

void CApplicationDirectories::setProjectDir(const QString &dir)
{
    getProjectDir() = dir;
}

// Looks at the last character only: "/a" becomes "/a/", "/a/" stays, and an empty path becomes
// "/".
QString CApplicationDirectories::withTrailingSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString CApplicationDirectories::applicationDirectoryFor(const QString &executableDir)
{
    QDir dir(executableDir);
    // Goes from the executable's folder to its parent: "/opt/app/bin" gives "/opt/app/". cdUp()
    // leaves the path as it is when the parent does not exist.
    dir.cdUp();
    return withTrailingSlash(QDir::fromNativeSeparators(dir.absolutePath()));
}

QString CApplicationDirectories::applicationDirectory()
{
    return applicationDirectoryFor(QCoreApplication::applicationDirPath());
}

// The folder templates_new/ wins as soon as it holds an entry. This is looked up on each call, so
// the answer can change while the program runs.
QString CApplicationDirectories::templateDirectory()
{
    const QString app = applicationDirectory();
    const QString newTemplates = app + QStringLiteral("templates_new/");
    const QDir dir(newTemplates);
    // Hidden entries do not count: a folder with only ".keep" is empty.
    if (dir.exists() && !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        return newTemplates;
    return app + QStringLiteral("templates/");
}

QString CApplicationDirectories::catalogDirectory()
{
    return applicationDirectory() + QStringLiteral("catalogs/");
}

QString CApplicationDirectories::dataValidatorDirectory()
{
    return applicationDirectory() + QStringLiteral("validator/");
}

QString CApplicationDirectories::readonlyConfigDirectory()
{
    return applicationDirectory() + QStringLiteral("config/");
}

QString CApplicationDirectories::defaultReportLayoutDirectory()
{
    return applicationDirectory() + QStringLiteral("report-layouts/");
}

QString CApplicationDirectories::translationDirectory()
{
    return applicationDirectory() + QStringLiteral("translation/");
}

QString CApplicationDirectories::sildraDirectory()
{
    return applicationDirectory() + QStringLiteral("sildra/");
}

QString CApplicationDirectories::sildraLauncherDirectory()
{
    return applicationDirectory() + QStringLiteral("sildra-launcher/");
}

// A user directory is itself the settings folder, without a settings/ level: "/u" gives "/u/".
// Logs do get their own level below it, "/u/logs/".
QString CApplicationDirectories::settingsDirectory()
{
    const QString &userDir = getUserDir();
    if (userDir.isEmpty())
        return withTrailingSlash(applicationDirectory()) + QStringLiteral("settings/");
    return withTrailingSlash(userDir);
}

QString CApplicationDirectories::logsDirectory()
{
    const QString &userDir = getUserDir();
    const QString base = userDir.isEmpty() ? applicationDirectory() : withTrailingSlash(userDir);
    return base + QStringLiteral("logs/");
}

QString CApplicationDirectories::projectDirectory()
{
    const QString &projectDir = getProjectDir();
    // Without a project directory the projects lie in the home folder; "/data" as project
    // directory gives "/data/Tavrin-Projects/".
    const QString base = projectDir.isEmpty() ? QDir::homePath() : projectDir;
    return withTrailingSlash(base) + QStringLiteral("Tavrin-Projects/");
}

QString CApplicationDirectories::globalLogosDirectory()
{
    return projectDirectory() + QStringLiteral("Logos") + QDir::separator();
}

QString CApplicationDirectories::tempDirectory()
{
    return withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}
