/*
 * Checks how the unfinished continuous defects of an inspection are found in its SECOBS rows, and
 * how a list model offers them for choice. initTestCase writes one fixture project and points the
 * shared ConnectionManager at it, so the helper tests depend on it having run. The data functions
 * feed the tests that carry their name. The model tests work on hand-made items, except that the
 * last one also puts a helper result into the model. The database name is shared by the whole
 * process, which is why failedQueryGivesNothing puts it back.
 */
#include "projectfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/models/continuousdefecthelper.h"
#include "libprojectdb/models/opencontinuousdefectmodel.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Takes id, defect code, observation code, distance, sort order and text in that order, so the
// model tests can state their items without a database.
OpenContinuousDefectModelItem makeItem(const QString &id, const QString &code,
                                       const QString &observationCode, double distance,
                                       int sortOrder, const QString &text)
{
    OpenContinuousDefectModelItem item;
    item.m_uniqueId = id;
    item.m_continuousDefectCode = code;
    item.m_observationCode = observationCode;
    item.m_distance = distance;
    item.m_sortOrder = sortOrder;
    item.m_observationText = text;
    return item;
}

// The open defects as "id" texts in list order.
QStringList idsOf(const QList<OpenContinuousDefectModelItem> &items)
{
    // The order is kept, so a comparison with the expected ids checks the sorting as well as the
    // selection.
    QStringList ids;
    for (const OpenContinuousDefectModelItem &item : items)
        ids.append(item.m_uniqueId);
    return ids;
}

} // namespace

class TestContinuousDefects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void highestNumber_data();
    void highestNumber();
    void openDefects_data();
    void openDefects();
    void openDefectCarriesTheContinuation();
    void failedQueryGivesNothing();

    void modelRows();
    void modelLookups();
    void modelCaption();
    void modelPassesTheTester();

private:
    // Lives as long as the test object: the ConnectionManager holds a path into this folder for
    // the helper tests and the last model test.
    QTemporaryDir m_dir;
};

// OBS_CD_Code2 gives a row's part in its defect, as the expectations below show: '1' starts it,
// '3' and '5' continue it, '9' ends it. OBS_CD_Code1 names the defect, such as A01. The ids are
// the expected values of the tests, so a changed row changes their results.
void TestContinuousDefects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Inspections: "a" none; "b" codes of every shape; "c" defects open and closed; "d" ties.
    const QString rows = QStringLiteral(
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
            "OBS_Distance, OBS_SortOrder, OBS_CD_Code1, OBS_CD_Code2, OBS_Deleted) VALUES "
            "('a1','a','BAB','Crack',1,1,NULL,NULL,NULL),"
            "('b1','b','BAB','Crack',1,1,'A7','1',NULL),"
            "('b2','b','BAB','Crack',2,2,'Axy','1',NULL),"
            "('b3','b','BAB','Crack',3,3,'A12','9',NULL),"
            "('b4','b','BAB','Crack',4,4,'A40','1','2026-01-01 00:00:00.000'),"
            "('b5','b','BAB','Crack',5,5,'A03','x',NULL),"
            "('c1','c','BDA','Roots',1,1,'A01','1',NULL),"
            "('c2','c','BDA','Roots',5,4,'A01','3',NULL),"
            "('c3','c','BDA','Roots',4,6,'A01','5',NULL),"
            "('c4','c','BBB','Deposit',2,2,'A02','1',NULL),"
            "('c5','c','BBB','Deposit',3,3,'A02','9',NULL),"
            "('c6','c','BCA','Spot',7,7,'A03','3',NULL),"
            "('c7','c','BDB','Ingress',0,0,'A04','1',NULL),"
            "('c8','c','BDB','Ingress',0,9,'A04','1',NULL),"
            "('c9','c','BAB','Short',8,8,'A5','1',NULL),"
            "('d1','d','BDA','Roots',1,1,'A01','1',NULL),"
            "('d2','d','BDA','Roots',6,3,'A01','3',NULL),"
            "('d3','d','BDA','Roots',6,5,'A01','3',NULL),"
            "('d4','d','BDA','Roots',6,4,'A01','5',NULL);");
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("CD"), rows, QString(),
                                              project));
    // The helper takes an inspection id but no database; it reads from the one named here.
    ConnectionManager::instance()->setDbName(project.database);
}

// Worked for "b": A12 counts 12, A03 counts 3 and Axy counts 0, while A7 and the deleted A40 drop
// out, so the highest is 12. If A40 counted, the result would be 40.
void TestContinuousDefects::highestNumber_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<int>("expected");
    QTest::newRow("no entries") << "a" << 0;
    // A7 has no number, Axy counts 0, the deleted A40 nothing; every kind counts.
    QTest::newRow("end entry counts, deleted and short codes do not") << "b" << 12;
    // The result is the same as for an inspection without defects; a caller can't tell the two
    // apart by the number.
    QTest::newRow("unknown inspection") << "zz" << 0;
}

void TestContinuousDefects::highestNumber()
{
    QFETCH(QString, inspection);
    QFETCH(int, expected);
    QCOMPARE(ContinuousDefectHelper::getHighestContinuousDefectsNumber(inspection), expected);
}

// The "excluded" column holds the id of an observation to be treated as absent, as while it is
// being edited. An empty text leaves no row out. In "b", the second code 'x' of b5 opens no
// defect.
void TestContinuousDefects::openDefects_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no entries") << "a" << QString() << QStringList();
    // Axy is defect 0 and open; A12 ends a defect without start; A7 is too short.
    QTest::newRow("number 0 from a code that is no number")
            << "b" << QString() << QStringList{"b2"};
    // A01 continues at 5 m (c2; c3 at 4 m has the greater sort order but lies before it),
    // A02 is closed, A03 has no start, the later of two A04 starts stays.
    QTest::newRow("open defects by sort order") << "c" << QString() << QStringList{"c2", "c8"};
    // Without c5, A02 has just its start c4 left and is open again. The list then runs by sort
    // order: c4 with 2, c2 with 4, c8 with 9.
    QTest::newRow("editing the end reopens the defect") << "c"
                                                        << "c5" << QStringList{"c4", "c2", "c8"};
    // Without c1, A01 has the continuations c2 and c3 but no start, and so drops out as A03 does.
    QTest::newRow("editing the start drops the defect") << "c"
                                                        << "c1" << QStringList{"c8"};
    // d2, d3 and d4 all lie at 6 m with the sort orders 3, 5 and 4, so d3 stands for the defect
    // although d4 was inserted after it.
    QTest::newRow("equal distance: greater sort order") << "d" << QString() << QStringList{"d3"};
}

void TestContinuousDefects::openDefects()
{
    QFETCH(QString, inspection);
    QFETCH(QString, excluded);
    QFETCH(QStringList, expected);
    QCOMPARE(idsOf(ContinuousDefectHelper::getOpenContinuousDefects(inspection, excluded)),
             expected);
}

// An open defect is given by its furthest row, not by its start: A01 starts at 1 m with sort order
// 1, but the item carries 5 m and sort order 4 from c2.
void TestContinuousDefects::openDefectCarriesTheContinuation()
{
    const QList<OpenContinuousDefectModelItem> open =
            ContinuousDefectHelper::getOpenContinuousDefects(QStringLiteral("c"), QString());
    // Checked before first(), which needs a list that is not empty; a failed QCOMPARE leaves the
    // test function.
    QCOMPARE(open.size(), 2);
    const OpenContinuousDefectModelItem &item = open.first();
    QCOMPARE(item.m_continuousDefectCode, QStringLiteral("A01"));
    QCOMPARE(item.m_observationCode, QStringLiteral("BDA"));
    QCOMPARE(item.m_distance, 5.0);
    QCOMPARE(item.m_sortOrder, 4);
    QCOMPARE(item.m_observationText, QStringLiteral("Roots"));
}

// An empty database has no SECOBS table, so the queries can't be prepared. The helper then answers
// 0 and an empty list, the same as for an inspection without defects, and the log is what tells
// the failure apart.
void TestContinuousDefects::failedQueryGivesNothing()
{
    QTemporaryDir empty;
    const QString path = empty.filePath(QStringLiteral("empty.db3"));
    const QString previous = ConnectionManager::instance()->dbName();
    // The open database is closed before the name changes, here and on the way back.
    ConnectionManager::instance()->closeData();
    ConnectionManager::instance()->setDbName(path);
    {
        LogCapture log;
        QCOMPARE(ContinuousDefectHelper::getHighestContinuousDefectsNumber(QStringLiteral("c")), 0);
        QVERIFY(ContinuousDefectHelper::getOpenContinuousDefects(QStringLiteral("c"), QString())
                        .isEmpty());
        // One line for each of the two helper calls above.
        QCOMPARE(log.linesContaining(QStringLiteral("Database query preparation failed")).size(),
                 2);
    }
    // modelPassesTheTester reads inspection "c" again, so the fixture's database has to be back in
    // place.
    ConnectionManager::instance()->closeData();
    ConnectionManager::instance()->setDbName(previous);
}

// Row 0 is an empty choice in front of the defects: three defects make 4 rows, and the second
// defect, "o2", stands in row 2.
void TestContinuousDefects::modelRows()
{
    OpenContinuousDefectModel model;
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setOpenDefects({makeItem("o1", "A01", "BAB", 1, 1, "Crack"),
                          makeItem("o2", "A02", "BBB", 2, 2, "Deposit"),
                          makeItem("o3", "A03", "BDA", 3, 3, "Roots")});
    // The whole list is exchanged in a single reset, whatever its length.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.rowCount(QModelIndex()), 4);
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.data(first, OpenContinuousDefectModel::CaptionRole), QVariant(QString()));
    QCOMPARE(model.data(first, OpenContinuousDefectModel::UniqueIdRole), QVariant(QString()));
    QCOMPARE(model.data(first, OpenContinuousDefectModel::ModelIndexRole), QVariant(0));
    QCOMPARE(model.data(model.index(2, 0), OpenContinuousDefectModel::UniqueIdRole),
             QVariant(QStringLiteral("o2")));
    QCOMPARE(model.data(model.index(2, 0), OpenContinuousDefectModel::ModelIndexRole), QVariant(2));
    // The model answers through its own roles, not through the display role.
    QVERIFY(!model.data(model.index(2, 0), Qt::DisplayRole).isValid());
    QCOMPARE(int(model.flags(first)), 161);
    // Code that binds to a role by name depends on these texts, so number and name are held
    // together here.
    QCOMPARE(model.roleNames().value(256), QByteArray("modelData_Caption"));
    QCOMPARE(model.roleNames().value(257), QByteArray("modelData_UniqueId"));
    QCOMPARE(model.roleNames().value(258), QByteArray("modelData_ModelIndex"));

    // Without defects the empty choice goes too, which gives 0 rows instead of 1.
    model.setOpenDefects({});
    QCOMPARE(model.rowCount(), 0);
    // "Not found" is 0 even now that there is no row 0.
    QCOMPARE(model.getOpenDefectItemIndex(QStringLiteral("o1")), 0);
}

// An unknown id leads to index 0, the empty choice, and an unknown number to an item with an empty
// id. Neither lookup reports an error.
void TestContinuousDefects::modelLookups()
{
    OpenContinuousDefectModel model;
    model.setOpenDefects({makeItem("o1", "A101", "BAB", 1, 1, "Crack"),
                          makeItem("o2", "A01", "BBB", 2, 2, "Deposit")});
    QCOMPARE(model.getOpenDefectItemIndex(QStringLiteral("o2")), 2);
    QCOMPARE(model.getOpenDefectItemIndex(QStringLiteral("nope")), 0);
    // The empty choice is never compared, even for an empty key.
    QCOMPARE(model.getOpenDefectItemIndex(QString()), 0);
    // "01" ends "A101" too, which stands first.
    QCOMPARE(model.getOpenDefectItemByNumber(QStringLiteral("01")).m_uniqueId,
             QStringLiteral("o1"));
    QCOMPARE(model.getOpenDefectItemByNumber(QStringLiteral("7")).m_uniqueId, QString());
    // The argument is a row, so 1 is the first defect, not the second.
    QCOMPARE(model.getOpenDefectItem(1).m_observationCode, QStringLiteral("BAB"));
    QCOMPARE(model.getOpenDefectItem(-1).m_uniqueId, QString());
    QCOMPARE(model.getOpenDefectItem(3).m_uniqueId, QString());
    QCOMPARE(model.observationCode(2), QVariant(QStringLiteral("BBB")));
    QCOMPARE(model.observationCode(0), QVariant(QString()));
    // Two defects fill the rows 0 to 2, so 3 is the first row past the end. Outside the rows the
    // answer is an invalid QVariant; the empty choice gives a valid but empty text.
    QVERIFY(!model.observationCode(3).isValid());
    QVERIFY(!model.observationCode(-1).isValid());
}

void TestContinuousDefects::modelCaption()
{
    // The caption writes the distance as the locale does. Without a fixed one, 12.50 could come
    // out with a decimal comma on another machine.
    Tavrin::Shared::GlobalLocaleData::instance()->setDefaultLocale(
            QLocale(QLocale::English, QLocale::UnitedKingdom));
    OpenContinuousDefectModel model;
    model.setOpenDefects({makeItem("o1", "A01", "BAB", 12.5, 3, "Crack"),
                          makeItem("o2", "A02", QString(), 2, 2, "Deposit")});
    QCOMPARE(model.data(model.index(1, 0), OpenContinuousDefectModel::CaptionRole).toString(),
             QStringLiteral("3, 12.50 m, BAB, A01, Crack"));
    // An item without an observation code gets no caption at all, even though its other fields are
    // filled.
    QCOMPARE(model.data(model.index(2, 0), OpenContinuousDefectModel::CaptionRole).toString(),
             QString());
}

// The tester is attached while the model is empty and follows its signals, so it sees the change
// from no rows to 3, back to none and then to 4.
void TestContinuousDefects::modelPassesTheTester()
{
    OpenContinuousDefectModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setOpenDefects({makeItem("o1", "A01", "BAB", 1, 1, "Crack"),
                          makeItem("o2", "A02", "BBB", 2, 2, "Deposit")});
    model.setOpenDefects({});
    model.setOpenDefects(ContinuousDefectHelper::getOpenContinuousDefects(QStringLiteral("c"),
                                                                          QStringLiteral("c5")));
    // With c5 excluded the helper gives c4, c2 and c8; the empty choice makes it 4 rows.
    QCOMPARE(model.rowCount(), 4);
}

QTEST_MAIN(TestContinuousDefects)
#include "tst_continuousdefects.moc"
