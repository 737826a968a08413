/*
 * Tests the completion model against a real project on disk: text goes in through setNameStart,
 * the answer is awaited through modelReady, and the offered names are compared. initTestCase
 * builds one project with sections, nodes, operators and equipment, makes it the active one and
 * writes an outside list beside the settings. The tests share that data and do not change it,
 * while each makes a model of its own. The expected names and counts follow from the rows inserted
 * there, so a new row can change several tests at once.
 */
#include "outsidelistfile.h"
#include "projectfixture.h"
#include "testsupport/logcapture.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/models/autocompletemodel.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"
#include "libsharedbase/tasks/async.h"
#include "libtemplates/mdbreader.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Names in row order, so a comparison with a list checks the sorting as well.
QStringList namesOf(const AutocompleteModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0), AutocompleteModel::RoleName).toString());
    return names;
}

// Types the text and waits for the answer.
bool type(AutocompleteModel &model, const QString &text)
{
    // The spy is connected before the text is set; an answer sent at once would otherwise be
    // missed. The result is false when ten seconds pass without one.
    QSignalSpy ready(&model, &AutocompleteModel::modelReady);
    model.setNameStart(text);
    return ready.wait(10000);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last; a slot ending in _data feeds the slot of the same name.
class TestAutocomplete : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void binding_data();
    void binding();
    void completion_data();
    void completion();
    void exactMatch();
    void outsideList();
    void complexKey();
    void unknownTableDoesNothing();
    void columnIsCheckedBeforeTheStatement();
    void olderAnswerIsDropped();
    void keysOfTheActiveProjectWhateverTheRolesName();

private:
    // Holds the project folders, the user directory and the outside list, and removes them when
    // the test object goes.
    QTemporaryDir m_dir;
    // The active project for the tests; one that activates another has to put this one back.
    QSharedPointer<CProjectObject> m_project;
};

void TestAutocomplete::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QString sections;
    // Eleven sections, one more than the ten rows a completion offers. Both %1 take the plain
    // number and %2 the padded one: i = 1 gives ('s1','prj-AC','SEC','AB01',1,NULL).
    for (int i = 1; i <= 11; ++i)
        sections += QStringLiteral("('s%1','prj-AC','SEC','AB%2',%1,NULL),")
                            .arg(i)
                            .arg(i, 2, 10, QLatin1Char('0'));
    // The other rows are there to be left out or told apart: AB00 is marked deleted, LAT1 is a
    // lateral in the same table, and CD1 has another prefix. Among the nodes, A-1 occurs twice in
    // different groups and N4 has an empty asset number.
    const QString rows =
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder, OBJ_Deleted) VALUES ")
            + sections
            + QStringLiteral(
                    "('s0','prj-AC','SEC','AB00',0,'2026-01-01 00:00:00.000'),"
                    "('l1','prj-AC','LAT','LAT1',12,NULL),('c1','prj-AC','SEC','CD1',13,NULL);"
                    "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                    "OBJ_AssetNumber, OBJ_Group) VALUES "
                    "('n1','prj-AC','NOD','N1',1,'A-1','G1'),('n2','prj-AC','NOD','N2',2,'A-1',"
                    "'G2'),('n3','prj-AC','NOD','N3',3,'A-2','G2'),('n4','prj-AC','NOD','N4',4,"
                    "'','G1'),('n5','prj-AC','NOD','N5',5,'B-1','G1');");
    // Jim is marked deleted, and a vehicle stands between two cameras, so that the filters on
    // operators and equipment have something to drop.
    const QString metaRows = QStringLiteral(
            "INSERT INTO OPERATOR (OP_PK, OP_Key, OP_Type, OP_Name1, OP_Deleted) VALUES "
            "('op1','Jane','OP','Jane',NULL),('op2','John','OP','John',NULL),"
            "('op3','Jim','OP','Jim','2026-01-01 00:00:00.000');"
            "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type) VALUES ('e1','Cam1','CAM'),"
            "('e2','Car1','VEH'),('e3','Cam2','CAM');");
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("AC"), rows, metaRows,
                                              project));
    m_project = TestSupport::loadFixtureProject(project.folder);
    QVERIFY(m_project);
    // The keys are the active project's.
    QVERIFY(Tavrin::AppState::instance()->setActiveProject(m_project));

    // The user directory is set before the settings directory is asked for, and the list goes into
    // the folder "lists" below it.
    CApplicationDirectories::setUserDir(m_dir.path());
    const QString lists = CApplicationDirectories::settingsDirectory() + QStringLiteral("lists");
    QVERIFY(QDir().mkpath(lists));
    // The reader is switched to the SQLite driver because keys.mdb, despite its suffix, is an
    // SQLite file.
    Tavrin::Templates::MdbReader::setDriver(QStringLiteral("SQLite3"), QStringLiteral("Database"));
    QVERIFY(TestSupport::writeOutsideListFile(
            lists + QStringLiteral("/keys.mdb"),
            {QStringLiteral("ab-1"), QStringLiteral("ab01"), QStringLiteral("zz")}));
}

// The application state and this test both let go of the project before the library is shut down.
void TestAutocomplete::cleanupTestCase()
{
    Tavrin::AppState::instance()->setActiveProject({});
    m_project.reset();
    CDatabaseLibrary::finalize();
}

void TestAutocomplete::binding_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sourceTable");
    QTest::addColumn<QString>("boundColumn");
    QTest::addColumn<int>("tableType");
    // With a dotted name the part before the dot picks the table and the part after it is the
    // column to complete.
    QTest::newRow("dotted reference") << "OBJ_FromNode_REF.OBJ_AssetNumber" << QString()
                                      << "OBJ_AssetNumber" << int(DBTableTypeNode);
    QTest::newRow("reference") << "INS_Camera_REF" << QString() << "INS_Camera_REF"
                               << int(DBTableTypeEquipment);
    // The reference outweighs the source table: SECOBS is given, but the keys come from the
    // sections.
    QTest::newRow("foreign key") << "OBS_LateralSection_REF"
                                 << "SECOBS"
                                 << "OBS_LateralSection_REF" << int(DBTableTypeSection);
    QTest::newRow("source table") << "OBJ_Key"
                                  << "SECTION"
                                  << "OBJ_Key" << int(DBTableTypeSection);
    // An unknown table gives no table type, yet the column name is still taken over.
    QTest::newRow("no table") << "Nothing"
                              << "NOTABLE"
                              << "Nothing" << int(DBTableTypeNone);
}

void TestAutocomplete::binding()
{
    QFETCH(QString, column);
    QFETCH(QString, sourceTable);
    QFETCH(QString, boundColumn);
    QFETCH(int, tableType);
    AutocompleteModel model;
    model.setBoundColumnName(column, sourceTable);
    QCOMPARE(model.boundColumn(), boundColumn);
    QCOMPARE(model.tableType(), tableType);
}

void TestAutocomplete::completion_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sourceTable");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QStringList firstTen;
    // AB01 to AB10; AB11 matches "ab" too and falls to the limit of ten.
    for (int i = 1; i <= 10; ++i)
        firstTen.append(QStringLiteral("AB%1").arg(i, 2, 10, QLatin1Char('0')));
    QTest::newRow("ten of eleven in key order, case ignored") << "OBJ_Key"
                                                              << "SECTION"
                                                              << "ab" << firstTen;
    // An empty text matches every key, so the lateral is alone here because of the type and not
    // because of the text.
    QTest::newRow("laterals only")
            << "OBS_LateralSection_REF" << QString() << "" << QStringList{"LAT1"};
    // N1 and N2 share A-1, which is offered once; B-1 does not begin with "a", and the empty
    // number of N4 is no entry.
    QTest::newRow("distinct non-empty asset numbers")
            << "OBJ_FromNode_REF.OBJ_AssetNumber" << QString() << "a" << QStringList{"A-1", "A-2"};
    QTest::newRow("cameras only") << "INS_Camera_REF" << QString() << ""
                                  << QStringList{"Cam1", "Cam2"};
    // "C" begins the keys of both cameras too; the column is what shuts them out.
    QTest::newRow("equipment but cameras")
            << "INS_Equipment_REF" << QString() << "C" << QStringList{"Car1"};
    QTest::newRow("live operators")
            << "INS_Operator_REF" << QString() << "j" << QStringList{"Jane", "John"};
    // A typed percent acts as LIKE's wildcard, so a 1 anywhere in the key is enough: AB10 and LAT1
    // match, AB02 does not.
    QTest::newRow("percent keeps its meaning")
            << "OBJ_Key"
            << "SECTION"
            << "%1" << QStringList{"AB01", "AB10", "AB11", "CD1", "LAT1"};
    // The answer still arrives, with no rows; had the quote ended the literal, the condition would
    // have matched the whole table.
    QTest::newRow("a quote is only a value") << "OBJ_Key"
                                             << "SECTION"
                                             << "AB' OR '1'='1" << QStringList();
}

void TestAutocomplete::completion()
{
    QFETCH(QString, column);
    QFETCH(QString, sourceTable);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    AutocompleteModel model;
    // The tester follows the model's signals while it is refilled and turns a broken row insertion
    // or reset into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBoundColumnName(column, sourceTable);
    QVERIFY(type(model, typed));
    QCOMPARE(namesOf(model), names);
    // None of the typed texts equals a key letter for letter, so no row of the data table may
    // count as a match.
    QVERIFY(!model.hasMatch());
    QVERIFY(model.rowCount() <= 10);
}

// A text that equals a key exactly is reported through hasMatch and getMatchedId, and the list
// stays empty. Text that differs in case is found as well, but only as an ordinary row.
void TestAutocomplete::exactMatch()
{
    AutocompleteModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    QVERIFY(type(model, QStringLiteral("AB11")));
    QVERIFY(model.hasMatch());
    QCOMPARE(model.getMatchedId(), QStringLiteral("s11"));
    QCOMPARE(model.rowCount(), 0);
    // The id can still be looked up by name although the model has no rows.
    QCOMPARE(model.getID(QStringLiteral("AB11")), QStringLiteral("s11"));

    // Found by LIKE, but no exact match: shown.
    QVERIFY(type(model, QStringLiteral("ab11")));
    QVERIFY(!model.hasMatch());
    QCOMPARE(model.getMatchedId(), QString(""));
    QCOMPARE(namesOf(model), QStringList{"AB11"});
    QCOMPARE(model.data(model.index(0, 0), AutocompleteModel::RoleId).toString(),
             QStringLiteral("s11"));
    // The lookup by name heeds case, unlike the search: "ab11" finds the row AB11 but has no id
    // itself.
    QVERIFY(model.getID(QStringLiteral("ab11")).isNull());
    // Flags and roles are compared as literal values, so a changed number or role name shows here
    // even though the code using the enum still compiles.
    QCOMPARE(int(model.flags(model.index(0, 0))), 161);
    QCOMPARE(model.roleNames().value(256), QByteArray("modelData_Name"));
    QCOMPARE(model.roleNames().value(257), QByteArray("modelData_Id"));
}

void TestAutocomplete::outsideList()
{
    AutocompleteModel model;
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    // Just the file name is given; the file lies in the "lists" folder filled by initTestCase.
    model.setExternalDataSource(QStringLiteral("keys.mdb"));
    QVERIFY(type(model, QStringLiteral("AB1")));
    // No outside caption begins with "AB1".
    QCOMPARE(namesOf(model), (QStringList{"AB10", "AB11"}));
    QVERIFY(type(model, QStringLiteral("AB")));
    // "ab01" names "AB01" but for case and is left out; "ab-1" comes last, as an outside entry.
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(namesOf(model).last(), QStringLiteral("ab-1"));
    QCOMPARE(model.getID(QStringLiteral("ab-1")), QStringLiteral("pk1"));
    QVERIFY(model.isExternal(QStringLiteral("pk1")));
    QVERIFY(!model.isExternal(QStringLiteral("s1")));
    // pk2 belongs to "ab01", which was left out of the answer; being in the file does not make a
    // key external.
    QVERIFY(!model.isExternal(QStringLiteral("pk2")));
}

void TestAutocomplete::complexKey()
{
    AutocompleteModel model;
    model.setBoundColumnName(QStringLiteral("OBJ_FromNode_REF.OBJ_AssetNumber"));
    // A-1 belongs to N1 in group G1 and to N2 in group G2, so the group decides which id comes
    // back.
    QCOMPARE(model.getComplexID(QStringLiteral("A-1"), QStringLiteral("G2")), QStringLiteral("n2"));
    // A-2 exists only in G2; asset number and group must fit the same node.
    QCOMPARE(model.getComplexID(QStringLiteral("A-2"), QStringLiteral("G1")), QString());
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("NODE"));
    // Same table and same values, but the model is now bound to the key and not to the asset
    // number, so there is no id.
    QCOMPARE(model.getComplexID(QStringLiteral("A-1"), QStringLiteral("G2")), QString());
}

void TestAutocomplete::unknownTableDoesNothing()
{
    AutocompleteModel model;
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    // Fills the model first, so that rows left alone can be told from rows cleared.
    QVERIFY(type(model, QStringLiteral("AB")));
    model.setBoundColumnName(QStringLiteral("Nothing"), QStringLiteral("NOTABLE"));
    QSignalSpy ready(&model, &AutocompleteModel::modelReady);
    model.setNameStart(QStringLiteral("AB"));
    QVERIFY(model.findChild<Tavrin::Shared::Async *>());
    // waitDone lets background work finish and processEvents delivers what it queued; without
    // both, a late modelReady would go unnoticed.
    model.findChild<Tavrin::Shared::Async *>()->waitDone();
    QCoreApplication::processEvents();
    QCOMPARE(ready.size(), 0);
    // The ten rows of the earlier answer are still there.
    QCOMPARE(model.rowCount(), 10);
}

void TestAutocomplete::columnIsCheckedBeforeTheStatement()
{
    AutocompleteModel model;
    // The column name goes into the statement as text and cannot be bound as a value, so a name
    // carrying SQL of its own must yield no statement.
    const QString hostile = QStringLiteral("OBJ_Key FROM NODE; DROP TABLE NODE; --");
    model.setBoundColumnName(hostile, QStringLiteral("NODE"));
    QCOMPARE(model.tableType(), int(DBTableTypeNode));
    QVERIFY(model.requestStatement().isEmpty());
    LogCapture log;
    // A refused column is still answered, with an empty list, whereas an unknown table gets no
    // answer.
    QVERIFY(type(model, QStringLiteral("N")));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!log.linesContaining(QStringLiteral("Column refused for completion")).isEmpty());
    // The node table is still there.
    model.setBoundColumnName(QStringLiteral("OBJ_FromNode_REF"));
    QVERIFY(type(model, QStringLiteral("N")));
    // The five nodes N1 to N5 are found, which also shows that the model works again after a
    // refusal.
    QCOMPARE(model.rowCount(), 5);
}

void TestAutocomplete::olderAnswerIsDropped()
{
    AutocompleteModel model;
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    QSignalSpy ready(&model, &AutocompleteModel::modelReady);
    model.setNameStart(QStringLiteral("AB"));
    // The second request goes out without waiting for the first, so two answers may be under way.
    model.setNameStart(QStringLiteral("CD"));
    model.findChild<Tavrin::Shared::Async *>()->waitDone();
    // waitDone ends the statements, but the signal may still be waiting in the event loop, which
    // this macro keeps running.
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 10000);
    // Whichever statement finished last, only the answer to the last request counts.
    QCoreApplication::processEvents();
    QCOMPARE(ready.size(), 1);
    QCOMPARE(namesOf(model), QStringList{"CD1"});
}

// A second project is loaded and made active while the process-wide roles stay on the first:
// its own keys and its own operators are offered, none of the first's; without an active project
// none at all.
void TestAutocomplete::keysOfTheActiveProjectWhateverTheRolesName()
{
    TestSupport::FixtureProject other;
    // The primary keys s1 and op1 repeat those of the first project, and AB77 and Jill share their
    // prefixes with its names. An answer from the wrong database would therefore show in the
    // names.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("AC2"),
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1','prj-AC2','SEC','AB77',1);"),
            QStringLiteral("INSERT INTO OPERATOR (OP_PK, OP_Key, OP_Type, OP_Name1) VALUES "
                           "('op1','Jill','OP','Jill');"),
            other));
    QSharedPointer<CProjectObject> second = TestSupport::loadFixtureProject(other.folder);
    QVERIFY(second);
    // Checks the premise: if loading had moved the process-wide connections to the second project,
    // the comparisons below would prove nothing.
    QVERIFY(ConnectionManager::instance()->dbName() != other.database);
    QVERIFY(ConnectionManager::instance()->metaDbName() != other.meta);
    QVERIFY(Tavrin::AppState::instance()->setActiveProject(second));
    // A failed check returns from the function at once; the guard gives the first project back on
    // that way out too.
    const auto back =
            qScopeGuard([this] { Tavrin::AppState::instance()->setActiveProject(m_project); });
    AutocompleteModel model;
    model.setBoundColumnName(QStringLiteral("OBJ_Key"), QStringLiteral("SECTION"));
    QVERIFY(type(model, QStringLiteral("AB")));
    QCOMPARE(namesOf(model), QStringList{"AB77"});
    model.setBoundColumnName(QStringLiteral("INS_Operator_REF"));
    QVERIFY(type(model, QStringLiteral("J")));
    QCOMPARE(namesOf(model), QStringList{"Jill"});
    // Without an active project the request is still answered, but with no rows, although Jane and
    // Jill would both match.
    Tavrin::AppState::instance()->setActiveProject({});
    QVERIFY(type(model, QStringLiteral("J")));
    QCOMPARE(model.rowCount(), 0);
    // The first project is active again before the second is unloaded; the unload also resets
    // second to null.
    Tavrin::AppState::instance()->setActiveProject(m_project);
    QVERIFY(TestSupport::unloadFixtureProject(second));
}

// A class with Q_OBJECT declared in a .cpp file needs its moc output included at the end.
QTEST_MAIN(TestAutocomplete)
#include "tst_autocomplete.moc"
