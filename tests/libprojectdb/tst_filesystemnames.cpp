/*
 * Checks the fixed folder and file names of a project, the rules that turn one path into another,
 * and the form of generated keys. The names and path rules are driven by data tables, and an extra
 * test joins several names to show that they fit together. The path rules run against a temporary
 * folder, since one of them depends on what exists on disk. Keys are checked twice, by a pattern
 * here and by Python's uuid module where Python is installed.
 */
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/project/cdbfilesystemhelper.h"
#include "libprojectdb/project/cprojectloadcommand.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Database::CFileSystemNames;
using Tavrin::Database::CGuidHelper;

class TestFileSystemNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void pathsJoinWithOneSeparator();
    void projectAndDatabaseFolders_data();
    void projectAndDatabaseFolders();
    void guidForm();
    void guidsAreVersion4UuidsForPython();
};

// Folder parts end in a slash and don't begin with one, so that they can be appended to each
// other. The last two entries have no slash because they are pieces of a file name.
void TestFileSystemNames::names_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project file") << CFileSystemNames::projectXMLFileName() << "project.zd";
    QTest::newRow("database") << CFileSystemNames::databasePathPart() << "DB/";
    QTest::newRow("picture") << CFileSystemNames::picturePathPart() << "Picture/";
    QTest::newRow("video") << CFileSystemNames::videoPathPart() << "Video/";
    QTest::newRow("torvik") << CFileSystemNames::torvikPathPart() << "Torvik/";
    QTest::newRow("node") << CFileSystemNames::nodePathPart() << "Nod/";
    QTest::newRow("section") << CFileSystemNames::sectionPathPart() << "Sec/";
    QTest::newRow("docu") << CFileSystemNames::documentationPathPart() << "Misc/Docu/";
    QTest::newRow("3d photos") << CFileSystemNames::documentation3DPhotosPart()
                               << "Picture/Project/";
    QTest::newRow("backup") << CFileSystemNames::backupPathPart() << "Misc/Backup/";
    QTest::newRow("exchange") << CFileSystemNames::exchangePathPart() << "Misc/Exchange/";
    QTest::newRow("report") << CFileSystemNames::reportPathPart() << "Misc/Report/";
    QTest::newRow("transfer") << CFileSystemNames::transferPathPart() << "Misc/Transfer/";
    QTest::newRow("logo") << CFileSystemNames::logoPathPart() << "Misc/Logo/";
    QTest::newRow("3d") << CFileSystemNames::graphics3DPathPart() << "Module/3D/";
    QTest::newRow("inclination") << CFileSystemNames::inclinationPathPart()
                                 << "Module/Inclination/";
    QTest::newRow("laser") << CFileSystemNames::laserPathPart() << "Module/Laser/";
    QTest::newRow("pressure") << CFileSystemNames::pressurePathPart() << "Module/Pressure/";
    QTest::newRow("vozera") << CFileSystemNames::vozeRaPathPart() << "Module/VozeRa/";
    QTest::newRow("temperature") << CFileSystemNames::temperaturePathPart()
                                 << "Module/Temperature/";
    QTest::newRow("meta") << CFileSystemNames::metaDatabasePart() << "_Meta";
    QTest::newRow("extension") << CFileSystemNames::sqLiteDatabaseFileExtension() << ".db3";
}

void TestFileSystemNames::names()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    // The comparison is exact, including case: "Nod/" and "nod/" are different folders on a
    // case-sensitive file system.
    QCOMPARE(actual.toUtf8(), expected.toUtf8());
}

// Joining is plain concatenation, so it works only while each part brings its own closing slash
// and no opening one. A part without its slash would give "PictureSec/", and an extra one would
// give "//".
void TestFileSystemNames::pathsJoinWithOneSeparator()
{
    const QString path = QStringLiteral("/data/Projects/North/")
                         + CFileSystemNames::picturePathPart() + CFileSystemNames::sectionPathPart()
                         + QStringLiteral("P_001.jpg");
    QCOMPARE(path, QStringLiteral("/data/Projects/North/Picture/Sec/P_001.jpg"));
    QVERIFY(!path.contains(QStringLiteral("//")));
    // The meta database is named after its project: "Job1", "_Meta" and ".db3" make Job1_Meta.db3.
    const QString meta = QStringLiteral("Job1") + CFileSystemNames::metaDatabasePart()
                         + CFileSystemNames::sqLiteDatabaseFileExtension();
    QCOMPARE(meta, QStringLiteral("Job1_Meta.db3"));
}

// The column rule selects the function under test: "project" goes from a database file to its
// project folder, "database" from a project folder to its DB folder, and "clean" settles the
// closing slash.
void TestFileSystemNames::projectAndDatabaseFolders_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    // "<root>" is a folder that exists, with "P1/DB" in it.
    QTest::newRow("database file to its project") << "project"
                                                  << "<root>/P1/DB/Project.db3"
                                                  << "<root>/P1/";
    QTest::newRow("database outside a DB folder") << "project"
                                                  << "<root>/P1/Other/Project.db3"
                                                  << "";
    // This rule looks at the disk: the path has the right shape, but its folder doesn't exist, so
    // the result is empty. The database file itself is never created, not even for the row that
    // succeeds.
    QTest::newRow("DB folder whose parent is missing") << "project"
                                                       << "<root>/missing/DB/Project.db3"
                                                       << "";
    QTest::newRow("no database file") << "project"
                                      << ""
                                      << "";
    // The test doesn't create /data/P1, so this rule and the "clean" rows have to work on the text
    // of the path alone.
    QTest::newRow("project without slash to its DB folder") << "database"
                                                            << "/data/P1"
                                                            << "/data/P1/DB/";
    QTest::newRow("project with slash to its DB folder") << "database"
                                                         << "/data/P1/"
                                                         << "/data/P1/DB/";
    QTest::newRow("no project folder") << "database"
                                       << ""
                                       << "";
    QTest::newRow("project folder gets its slash") << "clean"
                                                   << "/data/P1"
                                                   << "/data/P1/";
    QTest::newRow("project folder keeps its slash") << "clean"
                                                    << "/data/P1/"
                                                    << "/data/P1/";
    // Several closing slashes shrink to one.
    QTest::newRow("project folder keeps one slash") << "clean"
                                                    << "/data/P1//"
                                                    << "/data/P1/";
}

void TestFileSystemNames::projectAndDatabaseFolders()
{
    QFETCH(QString, rule);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    // A new folder for each data row, removed again when the test function returns.
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/P1/DB")));
    // QFETCH gives local copies, so the placeholder can be replaced in place. The temporary path
    // has no closing slash, which is why the table writes "<root>/P1".
    given.replace(QLatin1String("<root>"), root.path());
    expected.replace(QLatin1String("<root>"), root.path());
    using Tavrin::Database::CDBFileSystemHelper;
    // A rule that is neither "project" nor "database" falls through to cleanProjectPath(), so a
    // misspelled name in the table would test the wrong function.
    const QString actual = rule == QLatin1String("project")
                                   ? CDBFileSystemHelper::projectPathFromDatabaseFileName(given)
                           : rule == QLatin1String("database")
                                   ? CDBFileSystemHelper::projectDatabasePathFromProjectPath(given)
                                   : Tavrin::Database::CProjectLoadCommand::cleanProjectPath(given);
    QCOMPARE(actual, expected);
}

void TestFileSystemNames::guidForm()
{
    // The third group must begin with 4, the version, and the fourth with 8, 9, a or b, the
    // variant. Upper-case digits and braces don't match.
    const QRegularExpression form(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString guid = CGuidHelper::createGuid();
        // 32 digits and 4 hyphens. The pattern alone would accept a trailing line break, because $
        // also matches just before one, so the length is checked as well.
        QCOMPARE(guid.size(), 36);
        QVERIFY2(form.match(guid).hasMatch(), qPrintable(guid));
        // Checked before the insertion, or each key would find itself in the set.
        QVERIFY2(!seen.contains(guid), qPrintable(guid));
        seen.insert(guid);
    }
}

// Another implementation must agree that these are canonical version 4 UUIDs.
void TestFileSystemNames::guidsAreVersion4UuidsForPython()
{
    QStringList guids;
    for (int i = 0; i < 50; ++i)
        guids << CGuidHelper::createGuid();
    QProcess python;
    // uuid.UUID() also accepts upper case, braces and missing hyphens, so the script compares the
    // parsed value's text with the input to insist on the canonical form. A failed assertion ends
    // Python with a non-zero exit code and without the "ok".
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, uuid\n"
                                 "for line in sys.stdin.read().split():\n"
                                 "    u = uuid.UUID(line)\n"
                                 "    assert str(u) == line and u.version == 4, line\n"
                                 "print('ok')\n")});
    // A machine without python3 skips the test and doesn't fail it.
    if (!python.waitForStarted())
        QSKIP("python3 is not available");
    python.write(guids.join(QLatin1Char('\n')).toLatin1());
    // The script reads its input to the end before it does anything. Without closing the channel
    // it would wait for more, and waitForFinished() would run into its 30 seconds.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    // The output ends in a line break, which trimmed() removes before the comparison.
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("ok"));
}

// Starts the tests with a core application, since none of them needs a window.
QTEST_GUILESS_MAIN(TestFileSystemNames)
#include "tst_filesystemnames.moc"
