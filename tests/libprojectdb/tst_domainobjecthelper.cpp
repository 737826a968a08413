/*
 * Checks what CDomainObjectHelper answers for template ids, catalog ids, column names, name
 * duplicates and the latest inspection of a pipe. A test that needs data calls load, which creates
 * a new fixture project in a shared temporary folder, hands it extra SQL and opens it as
 * m_project; object then looks up single objects in that project. Data driven tests go through
 * this once per row, and cleanup unloads the project in between. CDatabaseLibrary has to be
 * initialized before the first load and is finalized after the last unload.
 */
#include "objectcommandfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/operations/cdomaindataprovider.h"

using namespace Tavrin::Database;

class TestDomainObjectHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void templateAndCatalog_data();
    void templateAndCatalog();
    void structureTemplateWithoutJobIsLogged();
    void catalogOfProject_data();
    void catalogOfProject();
    void columnNames();
    void nameDuplicates_data();
    void nameDuplicates();
    void failedNameCheckIsNoAnswer();
    void latestInspection();

private:
    // Creates and loads a project through the library's access manager.
    bool load(const QString &moreRows);
    // Dereferences m_project, so it may only be called after load has returned true.
    CDomainObjectPointer object(ObjectType type, const QString &id) const;

    // Holds the folders of the projects made here. Members are destroyed in reverse order, so
    // m_project lets go of its project before the directory is removed.
    QTemporaryDir m_dir;
    QSharedPointer<CProjectObject> m_project;
};

namespace {

// Each reference gets a value that names its source, so an answer taken from the wrong place shows
// in the compared text. The SQL operator || joins strings: inspection i3 gets 'tpl-i3' and
// 'cat-i3'. The start day is built from the sort order, so order 2 gives day 02; the fixed zero in
// front fits orders 1 to 9 only.
const char *const referenceRows =
        "UPDATE PROJECT SET PRJ_DefTemplate_REF = 'tpl-prj';"
        "UPDATE JOB SET JOB_DefSectionTpl_REF = 'tpl-sec', JOB_DefLateralTpl_REF = 'tpl-lat', "
        "JOB_DefNodeTpl_REF = 'tpl-nod', JOB_DefSectionCat_REF = 'cat-job';"
        "UPDATE SECINSP SET INS_Template_REF = 'tpl-' || INS_PK, INS_Catalog_REF = 'cat-' || "
        "INS_PK, INS_StartDate = '2026-01-0' || INS_SortOrder;"
        "UPDATE NODINSP SET INS_Template_REF = 'tpl-ni1', INS_Catalog_REF = 'cat-ni1';";

} // namespace

void TestDomainObjectHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestDomainObjectHelper::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

// Qt Test runs this after each test function and after each data row, even when a check has
// failed, so the next load does not meet a project that is still open.
void TestDomainObjectHelper::cleanup()
{
    // The pointer is null when no project could be loaded; there is nothing to unload then.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
}

// Returns false if the fixture cannot be created or the project cannot be opened. Callers wrap the
// call in QVERIFY, which leaves the test function before m_project is used.
bool TestDomainObjectHelper::load(const QString &moreRows)
{
    // Static, so the count goes on across tests and data rows: the first project is D1, the next
    // D2, and no two share a name in m_dir.
    static int round = 0;
    TestSupport::ObjectCommandFixture fixture;
    if (!fixture.create(m_dir.path(), QStringLiteral("D%1").arg(++round), moreRows))
        return false;
    m_project = TestSupport::loadFixtureProject(fixture.project.folder);
    return m_project != nullptr;
}

CDomainObjectPointer TestDomainObjectHelper::object(ObjectType type, const QString &id) const
{
    return CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(
                   CDatabaseLibrary::dbAccessManager())
            ->dataProvider()
            .lookupObject(type, id, *m_project);
}

void TestDomainObjectHelper::templateAndCatalog_data()
{
    // The type travels as int, which Qt Test can store without a meta type for ObjectType; the
    // test casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<QString>("catalogId");
    // A project has its own default template, but its catalog is that of an inspection, here i1.
    QTest::newRow("project") << int(ObjectTypeProject) << QString() << "tpl-prj"
                             << "cat-i1";
    // A job answers with its default section template. Its section catalog 'cat-job' is not passed
    // on, so the expected catalog is empty.
    QTest::newRow("job") << int(ObjectTypeJob) << "j1"
                         << "tpl-sec" << QString();
    QTest::newRow("section") << int(ObjectTypeSection) << "s2"
                             << "tpl-sec" << QString();
    QTest::newRow("lateral") << int(ObjectTypeLateral) << "l1"
                             << "tpl-lat" << QString();
    QTest::newRow("node") << int(ObjectTypeNode) << "n1"
                          << "tpl-nod" << QString();
    QTest::newRow("pipe inspection") << int(ObjectTypePipeInspection) << "i3"
                                     << "tpl-i3"
                                     << "cat-i3";
    // Observations and their photos carry no references of their own in these rows; the answer is
    // that of the inspection above them, i1 for both o2 and p2.
    QTest::newRow("pipe observation") << int(ObjectTypePipeObservation) << "o2"
                                      << "tpl-i1"
                                      << "cat-i1";
    QTest::newRow("photo of an observation") << int(ObjectTypePipeObservationPhoto) << "p2"
                                             << "tpl-i1"
                                             << "cat-i1";
    QTest::newRow("node inspection") << int(ObjectTypeNodeInspection) << "ni1"
                                     << "tpl-ni1"
                                     << "cat-ni1";
    QTest::newRow("node observation photo") << int(ObjectTypeNodeObservationPhoto) << "np1"
                                            << "tpl-ni1"
                                            << "cat-ni1";
    QTest::newRow("document photo answers for its parent") << int(ObjectTypeDocumentPhoto) << "dp1"
                                                           << "tpl-prj"
                                                           << "cat-i1";
}

void TestDomainObjectHelper::templateAndCatalog()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, templateId);
    QFETCH(QString, catalogId);
    QVERIFY(load(QString::fromLatin1(referenceRows)));
    // The project's documents are reached through its list, as the 3D photo list does.
    if (type == ObjectTypeDocumentPhoto)
        QVERIFY(m_project->requestObjectList(ObjectListTypeDocumentPhotos));
    // The project row has no id to look up, so the loaded project itself is the target.
    const CDomainObjectPointer target = type == ObjectTypeProject ? CDomainObjectPointer(m_project)
                                                                  : object(ObjectType(type), id);
    QVERIFY(target);
    QCOMPARE(CDomainObjectHelper::templateIdFromObject(target), templateId);
    QCOMPARE(CDomainObjectHelper::catalogIdFromObject(target), catalogId);
    // A null object is a permitted argument and gives an empty id.
    QVERIFY(CDomainObjectHelper::templateIdFromObject({}).isEmpty());
    QVERIFY(CDomainObjectHelper::catalogIdFromObject({}).isEmpty());
}

// The default templates of structures come from the project's first job; without one the
// answer is empty and the missing job is told.
void TestDomainObjectHelper::structureTemplateWithoutJobIsLogged()
{
    // The DELETE comes after the reference updates, so the section is still there while the job
    // that held the defaults is gone.
    QVERIFY(load(QString::fromLatin1(referenceRows) + QStringLiteral("DELETE FROM JOB;")));
    const CDomainObjectPointer section = object(ObjectTypeSection, QStringLiteral("s1"));
    QVERIFY(section);
    // Created after load and lookup, so that it covers only the call under test.
    const LogCapture log;
    QCOMPARE(CDomainObjectHelper::templateIdFromObject(section), QString());
    // The whole list is compared: exactly one such error must be logged, and a repeated message
    // would fail as well.
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("DomainObjectHelper")),
             QStringList{QStringLiteral("Job not found - cannot query template id.")});
}

void TestDomainObjectHelper::catalogOfProject_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first inspection of the first section") << QString() << "cat-i1";
    // An inspection that exists decides the answer even when its reference is NULL; 'cat-job' is
    // not used as a substitute.
    QTest::newRow("empty reference, not the job's default")
            << "UPDATE SECINSP SET INS_Catalog_REF = NULL WHERE INS_PK = 'i1';" << QString();
    // Rows with a deletion time count as absent. All sections are marked here, so no inspection
    // can be reached and the job's default remains.
    QTest::newRow("no sections: the first job's default")
            << "UPDATE SECTION SET OBJ_Deleted = '2026-01-01 00:00:00.000';"
            << "cat-job";
    // Only s1 loses its inspections. Inspection i3 of s2 is untouched, yet 'cat-i3' is not the
    // answer: the search stops at the first section.
    QTest::newRow("first section without inspection: the job's default")
            << "UPDATE SECINSP SET INS_Deleted = '2026-01-01 00:00:00.000' "
               "WHERE INS_Section_FK = 's1';"
            << "cat-job";
}

void TestDomainObjectHelper::catalogOfProject()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    // The row's SQL is appended, so it changes values that referenceRows has just set.
    QVERIFY(load(QString::fromLatin1(referenceRows) + rows));
    QCOMPARE(CDomainObjectHelper::catalogIdFromProject(*m_project), expected);
}

void TestDomainObjectHelper::columnNames()
{
    // Needs no loaded project, only the object type. Both kinds of observation use the prefix
    // OBS_, so OBS_Depth is the column that tells them apart: absent for pipes, present for nodes.
    const QStringList observation =
            CDomainObjectHelper::columnNamesFromObjectType(ObjectTypePipeObservation);
    QVERIFY(observation.contains(QStringLiteral("OBS_Memo")));
    QVERIFY(observation.contains(QStringLiteral("OBS_Distance")));
    QVERIFY(!observation.contains(QStringLiteral("OBS_Depth")));
    QVERIFY(CDomainObjectHelper::columnNamesFromObjectType(ObjectTypeNodeObservation)
                    .contains(QStringLiteral("OBS_Depth")));
}

void TestDomainObjectHelper::nameDuplicates_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("name");
    // Id of the object being named, which is left out of the search; empty when there is none to
    // leave out.
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("own name with own id") << true << "A1"
                                          << "s1" << false;
    QTest::newRow("own name without id") << true << "A1" << QString() << true;
    QTest::newRow("another section's name") << true << "A1"
                                            << "s2" << true;
    // Sections and laterals share one set of names, while nodes have their own, as the next two
    // rows show.
    QTest::newRow("lateral named like a section") << true << "L1"
                                                  << "s2" << true;
    QTest::newRow("pipe named like a node") << true << "N1" << QString() << false;
    QTest::newRow("node named like a section") << false << "A1" << QString() << false;
    QTest::newRow("node name") << false << "N2"
                               << "n1" << true;
    QTest::newRow("deleted section's name is free") << true << "Gone" << QString() << false;
    // Pasted into a quoted SQL literal, this text would make the condition true for every row and
    // report a duplicate.
    QTest::newRow("quote in the name is a value") << true << "A1' OR '1'='1" << QString() << false;
    // "Ba\u0308renweg" is stored decomposed; the operator types it composed.
    QTest::newRow("composed name of a decomposed one")
            << true << QStringLiteral("B\u00e4renweg") << QString() << true;
    // The id left out is s1, but the name belongs to s8, so it still counts as taken.
    QTest::newRow("decomposed name as stored")
            << true << QStringLiteral("Ba\u0308renweg") << "s1" << true;
    QTest::newRow("composed name, own id")
            << true << QStringLiteral("B\u00e4renweg") << "s8" << false;
    // Matching composed and decomposed forms must not go as far as ignoring accents.
    QTest::newRow("another letter is another name")
            << true << QStringLiteral("B\u00e1renweg") << QString() << false;
}

void TestDomainObjectHelper::nameDuplicates()
{
    QFETCH(bool, pipe);
    QFETCH(QString, name);
    QFETCH(QString, excluded);
    QFETCH(bool, duplicate);
    // Adds two sections: s9 is marked as deleted and gives up its name, s8 has NULL there and
    // keeps it.
    QVERIFY(load(QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                "OBJ_SortOrder, OBJ_Deleted) VALUES ('s9', 'x', 'SEC', 'Gone', "
                                "9, '2026-01-01 00:00:00.000'), ('s8', 'x', 'SEC', "
                                "'Ba\u0308renweg', 8, NULL);")));
    // Starts as false, so the check below passes only if the call itself reports success.
    bool ok = false;
    const bool found =
            pipe ? CDomainObjectHelper::existsPipeNameDuplicate(name, excluded, m_project, &ok)
                 : CDomainObjectHelper::existsNodeNameDuplicate(name, excluded, m_project, &ok);
    QVERIFY(ok);
    QCOMPARE(found, duplicate);
}

void TestDomainObjectHelper::failedNameCheckIsNoAnswer()
{
    // A check that cannot run finds no duplicate: the caller tells the failure instead.
    QVERIFY(load(QString()));
    // A second project beside m_project; its name cannot collide with the D names given by load.
    TestSupport::ObjectCommandFixture other;
    QVERIFY(other.create(m_dir.path(), QStringLiteral("Other")));
    QVERIFY(other.load());
    LogCapture log;
    // Set to true before each call, so that a false afterwards must come from the call.
    bool ok = true;
    // A project that the library's access manager does not hold.
    QVERIFY(!CDomainObjectHelper::existsPipeNameDuplicate(QStringLiteral("A1"), QString(),
                                                          other.projectObject, &ok));
    QVERIFY(!ok);
    ok = true;
    QVERIFY(!CDomainObjectHelper::existsNodeNameDuplicate(QStringLiteral("N1"), QString(), {},
                                                          &ok));
    QVERIFY(!ok);
    // One line for each of the two calls above. It is counted here, before the refused statements
    // below can add to the log.
    QCOMPARE(log.linesContaining(QStringLiteral("Name check failed")).size(), 2);
    // A statement the database refuses.
    ok = true;
    // Both statements name a table that does not exist, so the check fails whichever one is
    // chosen.
    QVERIFY(!CDomainObjectHelper::existsNameDuplicate(
            QStringLiteral("A1"), QString(), m_project,
            QStringLiteral("SELECT OBJ_Key FROM NO_SUCH_TABLE"),
            QStringLiteral("SELECT OBJ_Key FROM NO_SUCH_TABLE WHERE OBJ_PK <> ?"), &ok));
    QVERIFY(!ok);
    ok = true;
    // Here only the second statement is broken, by an unknown function. The failure shows that
    // this statement, with its placeholder for the id, is the one used when an id is to be left
    // out.
    QVERIFY(!CDomainObjectHelper::existsNameDuplicate(
            QStringLiteral("A1"), QStringLiteral("s2"), m_project,
            QStringLiteral("SELECT OBJ_Key FROM SECTION"),
            QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK <> ? AND no_such(1)"), &ok));
    QVERIFY(!ok);
    other.unload();
}

void TestDomainObjectHelper::latestInspection()
{
    QVERIFY(load(QString::fromLatin1(referenceRows)));
    // Treats l1 as a lateral and any other id as a section. The dynamicCast gives null if the
    // object found is not a pipe.
    const auto pipe = [this](const QString &id) {
        return object(id == QLatin1String("l1") ? ObjectTypeLateral : ObjectTypeSection, id)
                .dynamicCast<CGenericPipeObject>();
    };
    // i2 started a day after i1.
    const QSharedPointer<CPipeInspectionObject> latest =
            CDomainObjectHelper::getLatestInspection(pipe(QStringLiteral("s1")));
    QVERIFY(latest);
    QCOMPARE(latest->id(), QStringLiteral("i2"));
    QCOMPARE(CDomainObjectHelper::getLatestInspection(pipe(QStringLiteral("s2")))->id(),
             QStringLiteral("i3"));
    // A pipe without inspections and a null pipe both give null.
    QVERIFY(!CDomainObjectHelper::getLatestInspection(pipe(QStringLiteral("l1"))));
    QVERIFY(!CDomainObjectHelper::getLatestInspection({}));
}

QTEST_MAIN(TestDomainObjectHelper)
#include "tst_domainobjecthelper.moc"
