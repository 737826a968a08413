/*
 * Checks the paths that CApplicationDirectories derives from three roots: the folder above the
 * executable, the user directory and the project directory. The last two are static settings
 * shared by the whole process, so init() empties them before a test sets its own. The tests then
 * compare complete strings, including the closing slash that lets callers append a file name
 * directly. Most tests touch no files; templateSwitch() creates a folder, because the answer it
 * checks depends on what the disk holds.
 */
#include "libmisc/capplicationdirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDirectories : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void applicationDirectoryFor_data();
    void applicationDirectoryFor();
    void fixedFolders_data();
    void fixedFolders();
    void userDirectory_data();
    void userDirectory();
    void projectDirectory_data();
    void projectDirectory();
    void templateSwitch();
};

// QtTest calls this before each test function and, in a data-driven one, before each row, so a
// directory set by one row cannot leak into the next. An empty string means not set and brings
// back the default locations.
void TestDirectories::init()
{
    CApplicationDirectories::setUserDir(QString());
    CApplicationDirectories::setProjectDir(QString());
}

// The result is the parent of the executable's folder and ends in one slash, whether or not the
// input had one: /usr/bin and /usr/bin/ both give /usr/. The root has no parent and stays the
// root.
void TestDirectories::applicationDirectoryFor_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bin folder") << "/usr/bin"
                                << "/usr/";
    QTest::newRow("trailing slash") << "/usr/bin/"
                                    << "/usr/";
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("one level") << "/bin"
                               << "/";
}

void TestDirectories::applicationDirectoryFor()
{
    QFETCH(QString, executableDir);
    QFETCH(QString, expected);
    QCOMPARE(CApplicationDirectories::applicationDirectoryFor(executableDir), expected);
}

void TestDirectories::fixedFolders_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("suffix");
    // The directory functions are called while the table is being filled, so a row carries the
    // finished path and not a function to call later.
    QTest::newRow("catalogs") << CApplicationDirectories::catalogDirectory() << "catalogs/";
    QTest::newRow("validator") << CApplicationDirectories::dataValidatorDirectory() << "validator/";
    QTest::newRow("config") << CApplicationDirectories::readonlyConfigDirectory() << "config/";
    QTest::newRow("report layouts")
            << CApplicationDirectories::defaultReportLayoutDirectory() << "report-layouts/";
    QTest::newRow("translation") << CApplicationDirectories::translationDirectory()
                                 << "translation/";
    QTest::newRow("sildra") << CApplicationDirectories::sildraDirectory() << "sildra/";
    QTest::newRow("sildra launcher")
            << CApplicationDirectories::sildraLauncherDirectory() << "sildra-launcher/";
}

void TestDirectories::fixedFolders()
{
    QFETCH(QString, actual);
    QFETCH(QString, suffix);
    const QString app = CApplicationDirectories::applicationDirectory();
    QVERIFY(app.endsWith(QLatin1Char('/')));
    // Ties the value to the running executable; without this, the check below would compare paths
    // only with each other's prefix.
    QCOMPARE(app, CApplicationDirectories::applicationDirectoryFor(
                          QCoreApplication::applicationDirPath()));
    QCOMPARE(actual, app + suffix);
}

void TestDirectories::userDirectory_data()
{
    QTest::addColumn<QString>("userDir");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("logs");
    const QString app = CApplicationDirectories::applicationDirectory();
    // The two cases differ in shape. Without a user directory, settings and logs are sibling
    // folders below the application directory; with one, the settings lie directly in it and only
    // the logs get a subfolder.
    QTest::newRow("not set") << QString() << app + "settings/" << app + "logs/";
    QTest::newRow("no slash") << "/media/userdata"
                              << "/media/userdata/"
                              << "/media/userdata/logs/";
    QTest::newRow("with slash") << "/media/userdata/"
                                << "/media/userdata/"
                                << "/media/userdata/logs/";
    // The path is taken as given: the .. part stays in the result, and only the slash is added.
    QTest::newRow("not normalised") << "/a/../b"
                                    << "/a/../b/"
                                    << "/a/../b/logs/";
}

void TestDirectories::userDirectory()
{
    QFETCH(QString, userDir);
    QFETCH(QString, settings);
    QFETCH(QString, logs);
    CApplicationDirectories::setUserDir(userDir);
    QCOMPARE(CApplicationDirectories::settingsDirectory(), settings);
    QCOMPARE(CApplicationDirectories::logsDirectory(), logs);
}

void TestDirectories::projectDirectory_data()
{
    QTest::addColumn<QString>("projectDir");
    QTest::addColumn<QString>("projects");
    QTest::addColumn<QString>("logos");
    const QString home = CApplicationDirectories::withTrailingSlash(QDir::homePath());
    QTest::newRow("sd card") << "/media/sdcard"
                             << "/media/sdcard/Tavrin-Projects/"
                             << "/media/sdcard/Tavrin-Projects/Logos/";
    QTest::newRow("sd card with slash") << "/media/sdcard/"
                                        << "/media/sdcard/Tavrin-Projects/"
                                        << "/media/sdcard/Tavrin-Projects/Logos/";
    // An empty project directory falls back to the home folder, with the same subfolders as on a
    // card.
    QTest::newRow("home") << QString() << home + "Tavrin-Projects/"
                          << home + "Tavrin-Projects/Logos/";
}

void TestDirectories::projectDirectory()
{
    QFETCH(QString, projectDir);
    QFETCH(QString, projects);
    QFETCH(QString, logos);
    CApplicationDirectories::setProjectDir(projectDir);
    QCOMPARE(CApplicationDirectories::projectDirectory(), projects);
    QCOMPARE(CApplicationDirectories::globalLogosDirectory(), logos);
}

void TestDirectories::templateSwitch()
{
    // The test binary's application directory is the build's tests/ folder; it is ours to change.
    const QString app = CApplicationDirectories::applicationDirectory();
    const QString newDir = app + QStringLiteral("templates_new/");
    // Removes what an interrupted earlier run may have left, since a filled folder would make the
    // first check fail.
    QDir(newDir).removeRecursively();
    // QVERIFY and QCOMPARE return from the function when they fail, so the folder is removed by a
    // guard and not by a last statement. The guard uses newDir by reference, which works because
    // newDir is declared first and destroyed later.
    auto cleanup = qScopeGuard([&] { QDir(newDir).removeRecursively(); });

    QCOMPARE(CApplicationDirectories::templateDirectory(), app + "templates/");
    // The new folder has to win only once it holds a visible file. It is therefore checked while
    // missing, empty, holding just a hidden file, and finally holding template.xml.
    QVERIFY(QDir().mkpath(newDir));
    QCOMPARE(CApplicationDirectories::templateDirectory(), app + "templates/");
    QFile hidden(newDir + QStringLiteral(".hidden"));
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    QCOMPARE(CApplicationDirectories::templateDirectory(), app + "templates/");
    QFile plain(newDir + QStringLiteral("template.xml"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QCOMPARE(CApplicationDirectories::templateDirectory(), newDir);
    QCOMPARE(CApplicationDirectories::tempDirectory().right(1), QStringLiteral("/"));
}

QTEST_GUILESS_MAIN(TestDirectories)
#include "tst_directories.moc"
