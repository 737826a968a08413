/*
 * Checks that two projects loaded into one process stay apart, although the second carries the
 * same node, section and client ids as the first. initTestCase writes both sets of databases and
 * loads First before Second, which leaves the process-wide data and meta roles on First. One test
 * runs a table of questions about Second, one fresh thread per question, and gathers the wrong
 * answers before it fails. The other edits a client list through asynchronous writes, switches it
 * to First's meta file while writes may be pending, and reads both files back with sqlite3.
 */
#include "projectfixture.h"

#include "libprojectdb/commands/sectionlateralsavehelper.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/dbcheck.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/models/continuousdefecthelper.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/sqlmetatask.h"
#include "libprojectdb/sql/sqlusertask.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace SeveralProjectsTest {

// A copy of a project shares the row ids of the original; the keys, versions and inspections
// differ.
QString copyRows(const QString &name, const QString &inspection)
{
    // For "First" and "ia" this gives node n1 with key First-N1 under prj-First and inspection ia
    // on section s1. Ids n1 and s1 repeat in the other project, so a lookup in the wrong file
    // finds a row and gives a wrong answer instead of none.
    return QStringLiteral(
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('n1','prj-%1','NOD','%1-N1',1);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_SortOrder) VALUES ('s1','prj-%1','SEC','%1-S1','n1',1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_SortOrder, INS_StartDate) VALUES ('%2','s1','TVI','%1-I',1,"
                   "'2026-02-03 00:00:00.000');")
            .arg(name, inspection);
}

// The same client in both meta databases, under each project's name.
QString clientRow(const QString &name)
{
    // The key pc is the same in both files, so an update or removal sent to the wrong one would
    // hit a real row.
    return QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Key) VALUES "
                          "('pc','CLI','%1 Works','%1');")
            .arg(name);
}

QString clientNames(const QString &meta)
{
    // The names are sorted in the inner SELECT because group_concat promises no order of its own.
    // Trimming drops the line end that sqlite3 prints.
    return runSqlite3(meta, QStringLiteral("SELECT group_concat(P_Name1, ',') FROM (SELECT "
                                           "P_Name1 FROM PARTICIPANT ORDER BY P_Name1);"))
            .trimmed();
}

bool writesDone(MetaBaseModel &model)
{
    // qWaitFor keeps the event loop running while it waits, so queued replies can arrive. It gives
    // false after 10 seconds, which callers turn into a failure with QVERIFY.
    return QTest::qWaitFor([&model] { return !model.pendingDBwrite(); }, 10000);
}

QString onThread(const std::function<QString()> &work)
{
    // The lambda writes to this local by reference; that holds because wait() returns after the
    // thread has ended. The caller's event loop stands still meanwhile, so the work must not
    // depend on events handled there.
    QString answer;
    QThread *thread = QThread::create([&] { answer = work(); });
    thread->start();
    thread->wait();
    delete thread;
    return answer;
}

} // namespace SeveralProjectsTest

using namespace SeveralProjectsTest;

// Two projects loaded at once, the second a copy of the first: every question about the second
// reads the second's files, whichever project the process-wide data and meta roles name.
class TestSeveralProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachQuestionReadsItsOwnProject();
    void contactListReadsAndWritesItsProject();

private:
    // Declared first and so destroyed last, after the project pointers below have let go of their
    // objects.
    QTemporaryDir m_dir;
    FixtureProject m_first;
    FixtureProject m_second;
    QSharedPointer<CProjectObject> m_firstProject;
    QSharedPointer<CProjectObject> m_secondProject;
};

void TestSeveralProjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("First"),
            copyRows(QStringLiteral("First"), QStringLiteral("ia")),
            clientRow(QStringLiteral("First")), m_first));
    // Two additions give Second answers that First cannot give: a version the check reports as too
    // old, and observation ob1 on inspection ib, whose code A03 leads to the highest defect number
    // 3 expected below.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Second"),
            copyRows(QStringLiteral("Second"), QStringLiteral("ib"))
                    + QStringLiteral(
                            "UPDATE USRVER SET VER_Version = '1.0.0.69';"
                            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                            "OBS_Observation, OBS_Distance, OBS_SortOrder, OBS_CD_Code1, "
                            "OBS_CD_Code2) VALUES ('ob1','ib','BAB','Crack',1,1,'A03','1');"),
            clientRow(QStringLiteral("Second")), m_second));
    // The order of the two loads matters: the checks below need the roles to name the project that
    // came first.
    m_firstProject = TestSupport::loadFixtureProject(m_first.folder);
    QVERIFY(m_firstProject);
    m_secondProject = TestSupport::loadFixtureProject(m_second.folder);
    QVERIFY(m_secondProject);
    // The situation under test: the roles stay on the project loaded first.
    QCOMPARE(ConnectionManager::instance()->dbName(), m_first.database);
    QCOMPARE(ConnectionManager::instance()->metaDbName(), m_first.meta);
    QCOMPARE(m_secondProject->databaseFileName(), m_second.database);
    QCOMPARE(m_secondProject->metaDatabaseFileName(), m_second.meta);
}

void TestSeveralProjects::cleanupTestCase()
{
    // The pointers are tested because Qt Test still calls this function when initTestCase failed
    // before a project was loaded.
    if (m_secondProject)
        QVERIFY(TestSupport::unloadFixtureProject(m_secondProject));
    if (m_firstProject)
        QVERIFY(TestSupport::unloadFixtureProject(m_firstProject));
    CDatabaseLibrary::finalize();
}

void TestSeveralProjects::eachQuestionReadsItsOwnProject()
{
    const QString data = m_second.database;
    const QString meta = m_second.meta;
    const QSharedPointer<CProjectObject> project = m_secondProject;
    struct Question
    {
        // Answers are compared as text so that keys, ids, counts and enum values fit one table.
        const char *name;
        std::function<QString()> ask;
        QString expected;
    };
    const Question questions[] = {
            {"statement on the project database",
             [data] {
                 SqlUserTask task(QStringLiteral("SELECT PRJ_Key FROM PROJECT"), {}, data);
                 task.executeNow();
                 return task.getStringResult(0, 0);
             },
             QStringLiteral("Second")},
            {"statement on the meta database",
             [meta] {
                 SqlMetaTask task(QStringLiteral("SELECT VER_PK FROM METAVER"), {}, meta);
                 task.executeNow();
                 return task.getStringResult(0, 0);
             },
             QStringLiteral("meta-Second")},
            {"version check",
             [project] {
                 return QString::number(
                         DBCheck().validateProjectVersion(project->databaseFileName()));
             },
             QString::number(DBCheck::ValidationVersionResultToOld)},
            {"latest inspection of a pipe",
             [project] {
                 // Section 0 is s1 in both projects; a search through First would give ia. A
                 // missing inspection becomes "none", so it shows in the message instead of being
                 // dereferenced.
                 const QSharedPointer<CPipeInspectionObject> latest =
                         CDomainObjectHelper::getLatestInspection(project->section(0));
                 return latest ? latest->id() : QStringLiteral("none");
             },
             QStringLiteral("ib")},
            {"highest continuous defect",
             [data] {
                 return QString::number(ContinuousDefectHelper::getHighestContinuousDefectsNumber(
                         QStringLiteral("ib"), data));
             },
             QStringLiteral("3")},
            {"open continuous defects",
             [data] {
                 QStringList ids;
                 // The ids are joined, so an additional open defect would show up as a second
                 // entry and fail the comparison.
                 for (const OpenContinuousDefectModelItem &item :
                      ContinuousDefectHelper::getOpenContinuousDefects(QStringLiteral("ib"),
                                                                       QString(), data))
                     ids.append(item.m_uniqueId);
                 return ids.join(QLatin1Char(','));
             },
             QStringLiteral("ob1")},
            {"node key on the project's own connection",
             [data] {
                 // The connection is asked for inside the closure and therefore on the worker
                 // thread; a Qt SQL connection may be used only by the thread that made it.
                 return SectionLateralSaveHelper::nodeKeyFromReference(
                         QStringLiteral("n1"), ConnectionManager::instance()->connection(data));
             },
             QStringLiteral("Second-N1")},
            // Without the operation's database no other project's node may answer.
            {"node key without a connection",
             [] {
                 const QString key =
                         SectionLateralSaveHelper::nodeKeyFromReference(QStringLiteral("n1"));
                 // QString treats null and empty as equal when compared, so null is spelled out
                 // here. An empty key would come back as "" and fail.
                 return key.isNull() ? QStringLiteral("null") : key;
             },
             QStringLiteral("null")},
    };
    // Mismatches are collected so that one wrong answer does not hide the others. A line reads
    // like "latest inspection of a pipe: ia, not ib".
    QStringList wrong;
    for (const Question &question : questions) {
        const QString answer = onThread(question.ask);
        if (answer != question.expected)
            wrong.append(QStringLiteral("%1: %2, not %3")
                                 .arg(QLatin1String(question.name), answer, question.expected));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// A project's contact list reads, adds, changes and removes the rows of its own meta database,
// not the meta role's; a write asked for before the list turns to another project keeps its
// file.
void TestSeveralProjects::contactListReadsAndWritesItsProject()
{
    // Record maps are keyed by placeholder, not by column name; the insert and the update below
    // both use this key.
    const QString nameKey = MetaBaseModel::sqlColumnToPlaceholderKey(QStringLiteral("P_Name1"));
    MetaParticipantModel clients;
    clients.setMetaStorageLocation(MetaEnums::ACTIVE_PROJECT);
    clients.setMetaEntryType(MetaEnums::CLIENT);
    clients.setMetaDatabaseFileName(m_second.meta);
    clients.load();
    // load() finishes later, so the rows are looked at after the pending flag has cleared.
    QTRY_VERIFY_WITH_TIMEOUT(!clients.pendingModelReload(), 10000);
    QCOMPARE(clients.rowCount(), 1);
    QCOMPARE(clients.data(clients.index(0), MetaParticipantModel::CompanyRole).toString(),
             QStringLiteral("Second Works"));

    // The spy must be connected before the insert, since the signal carries the new row's key.
    QSignalSpy created(&clients, &MetaBaseModel::newRecordCreated);
    QVariantMap added = clients.newRecord(MetaEnums::CLIENT).toMap();
    added.insert(nameKey, QStringLiteral("Added Works"));
    clients.insert(added);
    QVERIFY(writesDone(clients));
    QCOMPARE(created.count(), 1);
    QCOMPARE(clients.rowCount(), 2);
    // The row is found by the key from the signal because its position in the list is not known
    // beforehand.
    const int addedRow = clients.indexByKey(created.last().at(0).toString());
    QVERIFY(addedRow >= 0);
    QCOMPARE(clients.data(clients.index(addedRow), MetaParticipantModel::CompanyRole).toString(),
             QStringLiteral("Added Works"));

    // The whole record is fetched and one entry changed, so the other columns go back with the
    // values they had.
    QVariantMap client = clients.data(clients.index(clients.indexByKey(QStringLiteral("pc"))),
                                      MetaParticipantModel::RecordRole)
                                 .toMap();
    client.insert(nameKey, QStringLiteral("Renamed Works"));
    clients.update(client);
    const QVariantMap removed =
            clients.data(clients.index(addedRow), MetaParticipantModel::RecordRole).toMap();
    clients.remove(removed);
    // There is deliberately no wait before this switch: the update and the removal may still be
    // outstanding, which is the case being tested.
    clients.setMetaDatabaseFileName(m_first.meta);
    QVERIFY(writesDone(clients));
    // Both files are read past the model. Had the removal gone to First, Second would still give
    // "Added Works,Renamed Works"; had the update gone there, First would no longer give "First
    // Works".
    QCOMPARE(clientNames(m_second.meta), QStringLiteral("Renamed Works"));
    QCOMPARE(clientNames(m_first.meta), QStringLiteral("First Works"));

    // The same model object is loaded again and must now show First's single client.
    clients.load();
    QTRY_VERIFY_WITH_TIMEOUT(!clients.pendingModelReload(), 10000);
    QCOMPARE(clients.rowCount(), 1);
    QCOMPARE(clients.data(clients.index(0), MetaParticipantModel::CompanyRole).toString(),
             QStringLiteral("First Works"));
}

QTEST_GUILESS_MAIN(TestSeveralProjects)
#include "tst_severalprojects.moc"
