#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/sqlite3tool.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "projectfolders.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

using ProjectFolders::writeFile;

namespace {

const QString source = QStringLiteral("Tavrin::ContactManagementController");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestContactDatabase : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCopiesThePrototype();
    void laterStartsKeepTheDatabase();
    void unwritableProjectsFolder();
    void missingPrototype();
    void startUpInTheProjectsFolder();

private:
    QTemporaryDir m_dir;
};

void TestContactDatabase::firstStartCopiesThePrototype()
{
    const QString root = m_dir.filePath("first/");
    const QByteArray prototype = QByteArray("SQLite format 3\0", 16) + QByteArray(5000, '\x5a');
    QVERIFY(writeFile(m_dir.filePath("prototype/DB/ProjectPrototype_Meta.db3"), prototype));
    QVERIFY(QDir().mkpath(root));
    LogCapture log;
    QVERIFY(ContactManagementController::copyContactDatabase(
            root, root + "Logos/", m_dir.filePath("prototype/DB/ProjectPrototype_Meta.db3")));
    QVERIFY(QFileInfo(root + "Logos").isDir());
    QCOMPARE(contents(root + "Meta.db3"), prototype);
    QCOMPARE(QDir(root).entryList(QDir::Files), QStringList{"Meta.db3"});
    QVERIFY(log.texts("[Log][error  ]", source).isEmpty());
}

void TestContactDatabase::laterStartsKeepTheDatabase()
{
    const QString root = m_dir.filePath("second/");
    QVERIFY(writeFile(root + "Meta.db3", "the operator's contacts"));
    QVERIFY(writeFile(m_dir.filePath("other.db3"), "a newer prototype"));
    for (int start = 0; start < 2; ++start)
        QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                                 m_dir.filePath("other.db3")));
    QCOMPARE(contents(root + "Meta.db3"), QByteArray("the operator's contacts"));
}

void TestContactDatabase::unwritableProjectsFolder()
{
    // Below a regular file nothing can be created, not even by root.
    QVERIFY(writeFile(m_dir.filePath("plainfile"), "x"));
    QVERIFY(writeFile(m_dir.filePath("proto.db3"), "prototype"));
    const QString root = m_dir.filePath("plainfile/projects/");
    LogCapture log;
    QVERIFY(!ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                              m_dir.filePath("proto.db3")));
    QCOMPARE(log.texts("[Log][error  ]", source),
             QStringList{"Could not create global [projects]/Logos directory. "});
    QVERIFY(!QFileInfo::exists(root + "Meta.db3"));
}

void TestContactDatabase::missingPrototype()
{
    const QString root = m_dir.filePath("third/");
    QVERIFY(QDir().mkpath(root));
    LogCapture log;
    QVERIFY(!ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                              m_dir.filePath("nothing.db3")));
    QCOMPARE(log.texts("[Log][error  ]", source),
             QStringList{"Could not copy metadatabase prototype file. "});
    QVERIFY(QFileInfo(root + "Logos").isDir());
    QCOMPARE(QDir(root).entryList(QDir::Files), QStringList());
    // Once the prototype is there, the next start copies it.
    QVERIFY(writeFile(m_dir.filePath("nothing.db3"), "now present"));
    QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                             m_dir.filePath("nothing.db3")));
    QCOMPARE(contents(root + "Meta.db3"), QByteArray("now present"));
}

void TestContactDatabase::startUpInTheProjectsFolder()
{
    CApplicationDirectories::setProjectDir(m_dir.filePath("home"));
    QVERIFY(Tavrin::Database::ProjectPrototypeCreator::create());
    QVERIFY(ContactManagementController::initialize());
    const QString database = CApplicationDirectories::projectDirectory() + "Meta.db3";
    QVERIFY(QFileInfo(CApplicationDirectories::globalLogosDirectory()).isDir());
    QCOMPARE(contents(database),
             contents(Tavrin::Database::ProjectPrototypeCreator::prototypePath() + "DB/"
                      + Tavrin::Database::ProjectPrototypeCreator::prototypeMetaDbName()));
    bool ok = false;
    QCOMPARE(runSqlite3(database, "SELECT count(*) FROM PARTICIPANT;", &ok), QStringLiteral("0"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TestContactDatabase)
#include "tst_contactdatabase.moc"
