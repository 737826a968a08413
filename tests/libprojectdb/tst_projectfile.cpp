/*
 * Checks that project files survive a write and a read, a refused or failed write, a malformed
 * input, a partial update and a leftover lock file. Most tests fill a CProjectXMLData with the
 * same sample values, let CProjectXMLWriter put it on disk, then compare the raw text or read it
 * back with CProjectXMLReader. The tests share one temporary directory and keep apart by using
 * their own file or folder names in it. The tokenizer is initialized before the first test and
 * finalized after the last.
 */
#include "domaintestsupport.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/project/cprojecttokenizer.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "testsupport/filesizelimit.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Tavrin::Database;

namespace {

// The values are picked to strain the format: markup characters in the name, outer blanks and a
// line break in the description, null user and contractor names. The project path and the custom
// node format are left unset, and the round trip expects them back empty.
void fillProjectFile(CProjectXMLData &data)
{
    data.setApplicationName(QStringLiteral("corvane2"));
    data.setApplicationVersion(QStringLiteral("2.0.0"));
    data.setMachineName(QStringLiteral("unit"));
    data.setUserName(QString());
    data.setFileType(QStringLiteral("TavrinZDProjectfile"));
    data.setFileCreationDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    data.setProjectName(QStringLiteral("North & <South>"));
    data.setProjectId(QStringLiteral("5c7e0a5e-0000-4000-8000-000000000001"));
    data.setDescription(QStringLiteral("  two lines\nand blanks  "));
    data.setClientName(QStringLiteral("Client Ltd"));
    data.setContractorName(QString());
    data.setDataFilePath(QStringLiteral("DB\\North.db3"));
    data.setProjectVersion(QStringLiteral("3"));
    data.setAutoNamingFormat(QStringLiteral("99"));
    data.setAutonamingCustomSectionFormat(QStringLiteral("%1-%2"));
    data.setProjectCreationDate(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    data.setProjectSize(1234);
}

// A file that cannot be opened gives a null string, which compares equal to the text of an empty
// file.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. The write() helper sits outside the slots section so
// that it is not run as a test.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writtenFileReadsBackUnchanged();
    void newFileIsWrittenInPlaceOnlyOnce();
    void readerCases_data();
    void readerCases();
    void failedWriteKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void rewritesAfterAChange();
    void emptyLockFile_data();
    void emptyLockFile();

private:
    QString write(const QString &name, const QString &text);

    // Lives as long as the test object, so files from one test are still there in the next; a new
    // test needs a name of its own.
    QTemporaryDir m_dir;
};

void TestProjectFile::initTestCase()
{
    // A failure here leaves the function at once and Qt Test then runs none of the test functions,
    // which all depend on this directory.
    QVERIFY(m_dir.isValid());
    CProjectTokenizer::initialize();
}

void TestProjectFile::cleanupTestCase()
{
    CProjectTokenizer::finalize();
}

// Replaces whatever the file held, so the reader rows can all use case.zd without seeing text of
// the row before. The local QFile is closed and flushed as the function returns, before the caller
// opens the path.
QString TestProjectFile::write(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return path;
}

void TestProjectFile::writtenFileReadsBackUnchanged()
{
    CProjectXMLData data;
    fillProjectFile(data);
    const QString path = m_dir.filePath(QStringLiteral("project.zd"));
    QVERIFY(CProjectXMLWriter().writeFile(path, data));
    const QString text = readText(path);
    // Pins the exact start of the document: declaration, root, two blanks of indent per level and
    // an ISO date without a zone.
    QVERIFY(text.startsWith(QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<ktfile>\n"
            "  <created>\n    <date>2026-01-02T03:04:05</date>\n")));
    // A null string is written as an empty pair of tags; the element is neither left out nor
    // self-closed.
    QVERIFY(text.contains(QStringLiteral("    <contractor></contractor>\n")));
    // The project id has no element of its own but travels as an attribute of the name, whose
    // markup characters must be escaped.
    QVERIFY(text.contains(QStringLiteral("<name id=\"5c7e0a5e-0000-4000-8000-000000000001\">"
                                         "North &amp; &lt;South&gt;</name>")));

    CProjectXMLData back;
    back.setProjectSize(77);
    QVERIFY(CProjectXMLReader().readFile(path, back));
    QCOMPARE(back.projectSize(), quint64(77)); // not in the file, kept by the read
    QCOMPARE(back.applicationName(), data.applicationName());
    QCOMPARE(back.applicationVersion(), data.applicationVersion());
    QCOMPARE(back.machineName(), data.machineName());
    QCOMPARE(back.userName(), QString());
    QCOMPARE(back.fileType(), data.fileType());
    QCOMPARE(back.fileCreationDate(), data.fileCreationDate());
    QCOMPARE(back.projectName(), data.projectName());
    QCOMPARE(back.projectId(), data.projectId());
    QCOMPARE(back.description(), data.description());
    QCOMPARE(back.clientName(), data.clientName());
    QCOMPARE(back.contractorName(), QString());
    QCOMPARE(back.dataFilePath(), data.dataFilePath());
    QCOMPARE(back.projectPath(), QString());
    QCOMPARE(back.projectVersion(), data.projectVersion());
    QCOMPARE(back.autoNamingFormat(), data.autoNamingFormat());
    QCOMPARE(back.autonamingCustomSectionFormat(), data.autonamingCustomSectionFormat());
    QCOMPARE(back.autonamingCustomNodeFormat(), QString());
    QCOMPARE(back.projectCreationDate(), data.projectCreationDate());
}

// Covers both sides of writeNewFile: it produces the same text as writeFile when the path is free,
// and fails without touching the file when the path is taken.
void TestProjectFile::newFileIsWrittenInPlaceOnlyOnce()
{
    CProjectXMLData data;
    fillProjectFile(data);
    const QString saved = m_dir.filePath(QStringLiteral("saved.zd"));
    const QString created = m_dir.filePath(QStringLiteral("created.zd"));
    QVERIFY(CProjectXMLWriter().writeFile(saved, data));
    QVERIFY(CProjectXMLWriter().writeNewFile(created, data));
    QCOMPARE(readText(created), readText(saved));
    // Never over an existing file.
    data.setProjectName(QStringLiteral("Changed"));
    // The name was changed first so that an overwrite would show up as a difference from saved.zd
    // in the next compare.
    QVERIFY(!CProjectXMLWriter().writeNewFile(created, data));
    QCOMPARE(readText(created), readText(saved));
}

// The result flag and the values are separate columns because a read that fails can still have
// filled in part of the data.
void TestProjectFile::readerCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<QString>("projectVersion");
    QTest::addColumn<bool>("creationDateValid");
    // Marks whether the created section was read: the application version comes out as 9 if it was
    // and empty if not.
    const QString created = QStringLiteral("<created><version>9</version></created>");
    // The skipped element holds a name with id x; getting P and p shows that nothing inside it
    // leaked into the project.
    QTest::newRow("unknown top element skipped whole")
            << "<ktfile><other><name id=\"x\">no</name></other>" + created
                       + "<ktproject><name id=\"p\">P</name><version>3</version></ktproject>"
                         "</ktfile>"
            << true << "P"
            << "p"
            << "9"
            << "3" << false;
    QTest::newRow("other root fails, skipped whole")
            << "<other>" + created + "<ktproject/></other>" << false << QString() << QString()
            << QString() << QString() << false;
    // The missing section alone turns the result to false; the project after it is still read, so
    // name and id are filled.
    QTest::newRow("no created section fails, project read")
            << "<ktfile><ktproject><name id=\"p\">P</name></ktproject></ktfile>" << false << "P"
            << "p"
            << ""
            << "" << false;
    // Here q stands on the description, so the project id stays empty.
    QTest::newRow("id on another element is ignored")
            << "<ktfile>" + created
                       + "<ktproject><description id=\"q\">d</description><name>P</name>"
                         "</ktproject></ktfile>"
            << true << "P"
            << ""
            << "9"
            << "" << false;
    // Unlike an unknown element directly under the root, one inside a section is not skipped with
    // its content: the nested name and id still count.
    QTest::newRow("unknown element inside a section")
            << "<ktfile>" + created
                       + "<ktproject><extra><name id=\"p\">P</name></extra></ktproject></ktfile>"
            << true << "P"
            << "p"
            << "9"
            << "" << false;
    // An unreadable date does not fail the read, it only leaves the date invalid.
    QTest::newRow("creation date not ISO")
            << "<ktfile>" + created
                       + "<ktproject><creationdate>yesterday</creationdate></ktproject></ktfile>"
            << true << ""
            << ""
            << "9"
            << "" << false;
    QTest::newRow("ISO creation date")
            << "<ktfile>" + created
                       + "<ktproject><creationdate>2026-05-06T07:08:09</creationdate></ktproject>"
                         "</ktfile>"
            << true << ""
            << ""
            << "9"
            << "" << true;
    // The declaration comes before the root, so the read stops before the created section and even
    // the application version stays empty.
    QTest::newRow("document type declaration refused")
            << "<?xml version=\"1.0\"?><!DOCTYPE ktfile [<!ENTITY a \"x\">]><ktfile>" + created
                       + "<ktproject><name id=\"p\">&a;</name></ktproject></ktfile>"
            << false << ""
            << ""
            << ""
            << "" << false;
    // Only the first piece of text after the start tag is the value.
    QTest::newRow("comment before the text")
            << "<ktfile>" + created
                       + "<ktproject><name id=\"p\"><!--c-->P</name></ktproject></ktfile>"
            << true << "P"
            << "p"
            << "9"
            << "" << false;
    // The comment splits the content into P and Q, and only P is kept.
    QTest::newRow("text after a comment is not the value")
            << "<ktfile>" + created
                       + "<ktproject><name id=\"p\">P<!--c-->Q</name></ktproject></ktfile>"
            << true << "P"
            << "p"
            << "9"
            << "" << false;
    QTest::newRow("character data section after the text is not the value")
            << "<ktfile>" + created
                       + "<ktproject><name id=\"p\">P<![CDATA[Q]]></name></ktproject></ktfile>"
            << true << "P"
            << "p"
            << "9"
            << "" << false;
    // VERSION, Name and ID all miss by case: the version stays empty, the first name is passed
    // over together with its id p, and Q is taken without an id. The result is still true because
    // the created element itself matches.
    QTest::newRow("names match with their case")
            << "<ktfile><created><VERSION>9</VERSION></created><ktproject><Name id=\"p\">P</Name>"
               "<name ID=\"q\">Q</name></ktproject></ktfile>"
            << true << "Q"
            << ""
            << ""
            << "" << false;
    QTest::newRow("root name with another case fails")
            << "<KTFILE>" + created + "<ktproject><name id=\"p\">P</name></ktproject></KTFILE>"
            << false << QString() << QString() << QString() << QString() << false;
    // The closing tag does not match the open name, but P and version 9 were stored before the
    // parser got to the error.
    QTest::newRow("malformed keeps what was read")
            << "<ktfile>" + created + "<ktproject><name>P</ktproject>" << false << "P" << QString()
            << "9" << QString() << false;
}

// Each row starts from fresh data, and the values are compared even where the read is expected to
// fail.
void TestProjectFile::readerCases()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, projectName);
    QFETCH(QString, projectId);
    QFETCH(QString, appVersion);
    QFETCH(QString, projectVersion);
    QFETCH(bool, creationDateValid);
    CProjectXMLData data;
    QCOMPARE(CProjectXMLReader().readFile(write(QStringLiteral("case.zd"), text), data), ok);
    QCOMPARE(data.projectName(), projectName);
    QCOMPARE(data.projectId(), projectId);
    QCOMPARE(data.applicationVersion(), appVersion);
    QCOMPARE(data.projectVersion(), projectVersion);
    QCOMPARE(data.projectCreationDate().isValid(), creationDateValid);
}

void TestProjectFile::failedWriteKeepsTheOldFile()
{
    CProjectXMLData data;
    fillProjectFile(data);
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/project.zd");
    QVERIFY(CProjectXMLWriter().writeFile(path, data));
    const QString before = readText(path);
    // A folder that takes no new file: the temporary file cannot be made, the old one stays.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Permission bits do not stop a privileged user such as root, so a real attempt decides
    // whether the case can be tested here.
    if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) {
        QFile::remove(folder + QStringLiteral("/probe"));
        // Write permission is given back before the skip leaves the function, so that the
        // temporary directory can be cleared later.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
        QSKIP("the file system lets this user write into a read-only folder");
    }
    data.setProjectName(QStringLiteral("Changed"));
    QVERIFY(!CProjectXMLWriter().writeFile(path, data));
    // Restored ahead of the compare, since a mismatch there returns at once and would leave a
    // folder that cannot be emptied.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(readText(path), before);
}

// The document fits the write buffer, so its bytes reach the disk only when the file is
// committed: a write failing there must not rename a cut file over the project file.
void TestProjectFile::fullDiskKeepsTheOldFile()
{
    CProjectXMLData data;
    fillProjectFile(data);
    const QString path = m_dir.filePath(QStringLiteral("full.zd"));
    QVERIFY(CProjectXMLWriter().writeFile(path, data));
    const QString before = readText(path);
    // Makes sure the limit of 100 below really cuts the write. The new name saves 18 characters (7
    // in place of 25 once escaped), so even a text of 201 would stay well above 100.
    QVERIFY(before.size() > 200);
    data.setProjectName(QStringLiteral("Changed"));
    {
        // The inner block ends the limit before the old text is compared and the write is
        // repeated.
        const FileSizeLimit limit(100);
        QVERIFY(limit.active());
        QVERIFY(!CProjectXMLWriter().writeFile(path, data));
    }
    QCOMPARE(readText(path), before);
    // The same data now goes through, so the failure came from the limit and left nothing behind
    // that blocks a later write.
    QVERIFY(CProjectXMLWriter().writeFile(path, data));
    QVERIFY(readText(path).contains(QStringLiteral("Changed")));
}

// Goes through changes that must leave the project file as it is, then one that must alter it. The
// folder is passed with its trailing slash.
void TestProjectFile::rewritesAfterAChange()
{
    const QString folder = m_dir.filePath(QStringLiteral("Project/"));
    QVERIFY(QDir().mkpath(folder));
    CProjectXMLData data;
    fillProjectFile(data);
    QVERIFY(CProjectXMLWriter().writeFile(folder + QStringLiteral("project.zd"), data));
    const QString before = readText(folder + QStringLiteral("project.zd"));

    // A section change succeeds even with a folder that does not exist, so it does not depend on a
    // project file.
    CDomainObjectChangeSet sectionChange;
    sectionChange.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QStringLiteral("S"));
    QVERIFY(CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeSection, *CDomainObjectChangeSetPrivate::fromChangeSet(sectionChange),
            QStringLiteral("/nowhere/")));
    // The same missing folder makes a job change fail, while the real folder below lets it
    // succeed.
    CDomainObjectChangeSet jobChange;
    jobChange.writeValue(ObjectTypeJob, QStringLiteral("JOB_Key"), QStringLiteral("J"));
    QVERIFY(!CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeJob, *CDomainObjectChangeSetPrivate::fromChangeSet(jobChange),
            QStringLiteral("/nowhere/")));
    QVERIFY(CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeJob, *CDomainObjectChangeSetPrivate::fromChangeSet(jobChange), folder));
    // A project change that carries only the key is a success, but has nothing to put into the
    // file.
    CDomainObjectChangeSet keyOnly;
    keyOnly.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), QStringLiteral("K"));
    QVERIFY(CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeProject, *CDomainObjectChangeSetPrivate::fromChangeSet(keyOnly), folder));
    // One compare covers both the job change and the key-only change.
    QCOMPARE(readText(folder + QStringLiteral("project.zd")), before);

    // The description arrives as a plain string, while contractor and client arrive as maps with
    // the name under :p_name1. The client map is empty, which must clear the stored "Client Ltd".
    CDomainObjectChangeSet project;
    project.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Description"), QStringLiteral("New"));
    project.writeValue(ObjectTypeProject, QStringLiteral("V_Contractor_REF"),
                       QVariantMap{{QStringLiteral(":p_name1"), QStringLiteral("Build Co")}});
    project.writeValue(ObjectTypeParticipant, QStringLiteral("V_Client_REF"), QVariantMap());
    QVERIFY(CProjectXMLWriter::updateProjectZDFile(
            DBTableTypeProject, *CDomainObjectChangeSetPrivate::fromChangeSet(project), folder));
    CProjectXMLData back;
    QVERIFY(CProjectXMLReader().readFile(folder + QStringLiteral("project.zd"), back));
    QCOMPARE(back.description(), QStringLiteral("New"));
    QCOMPARE(back.contractorName(), QStringLiteral("Build Co"));
    QCOMPARE(back.clientName(), QString()); // blanked by an empty participant record
    // The name was not in the change set, so the rewrite has to carry it over from the old file.
    QCOMPARE(back.projectName(), data.projectName());
}

void TestProjectFile::emptyLockFile_data()
{
    // The row names also become folder names in the test, which gives each row its own project and
    // lock file.
    QTest::addColumn<bool>("ownerAlive");
    // Killed between creating the file and writing its name into it.
    QTest::newRow("left by a killed process") << false;
    // Just as far, but running: it holds its kernel lock on the file.
    QTest::newRow("of a live owner") << true;
}

// Plays the owner of an empty lock file itself and runs the update on a second thread, as it has
// to block while the owner lives. The final wait of 15 s is shorter than the 30 s age rule, so an
// update that merely sat out that age would fail the test.
void TestProjectFile::emptyLockFile()
{
    QFETCH(bool, ownerAlive);
    const QString folder = m_dir.filePath(QStringLiteral("%1/").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    CProjectXMLData data;
    fillProjectFile(data);
    QVERIFY(CProjectXMLWriter().writeFile(folder + QStringLiteral("project.zd"), data));
    const QString lockFile = folder + QStringLiteral("project.zd.lock");
    // O_EXCL makes the open fail if the file already exists, so the lock file is certain to be new
    // and empty.
    const int owner =
            ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
    QVERIFY(owner >= 0);
    // A flock lock belongs to the open file description, so another open of the file conflicts
    // with it even within this process. That lets a thread stand in for a second program.
    QVERIFY(::flock(owner, LOCK_EX | LOCK_NB) == 0);
    // Closing drops the kernel lock but leaves the empty file, just as the end of a process would.
    if (!ownerAlive)
        ::close(owner);

    CDomainObjectChangeSet change;
    change.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Description"),
                      QStringLiteral("After the lock"));
    const auto changeSet = CDomainObjectChangeSetPrivate::fromChangeSet(change);
    std::atomic_bool done{false};
    // A plain bool is enough: it is written before done is set and read only after done was seen
    // as true.
    bool updated = false;
    std::thread update([&] {
        updated = CProjectXMLWriter::updateProjectZDFile(DBTableTypeProject, *changeSet, folder);
        done = true;
    });
    // A failing QVERIFY returns early, and destroying a thread that was not joined ends the
    // program. The guard first releases a lock still held, as the join could otherwise wait on it.
    // It is declared last and so runs before the variables the thread uses go away.
    const auto release = qScopeGuard([&] {
        if (ownerAlive) {
            // As the owner unlocks: the file goes, then its descriptor.
            QFile::remove(lockFile);
            ::close(owner);
            ownerAlive = false;
        }
        update.join();
    });
    if (ownerAlive) {
        // Gives the update a second in which it could wrongly take the lock; afterwards it must
        // still be waiting, with lock file and project untouched.
        QTest::qWait(1000);
        QVERIFY(!done);
        QVERIFY(QFileInfo::exists(lockFile));
        QVERIFY(!readText(folder + QStringLiteral("project.zd")).contains("After the lock"));
        QFile::remove(lockFile);
        ::close(owner);
        // Tells the guard that the descriptor is already closed, so it is not closed twice.
        ownerAlive = false;
    }
    // QLockFile alone would wait until the file is 30 s old.
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    QVERIFY(updated);
    CProjectXMLData back;
    QVERIFY(CProjectXMLReader().readFile(folder + QStringLiteral("project.zd"), back));
    QCOMPARE(back.description(), QStringLiteral("After the lock"));
    // In the killed-process row the test never removes the lock file, so the update must have done
    // so.
    QVERIFY(!QFileInfo::exists(lockFile));
}

// Runs with a core application only, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
