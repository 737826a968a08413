#include "libscene3d/data/insppointsaccess.h"
#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/data/measurementpointsaccess.h"
#include "scene3dfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/databaseloader.h"
#include "libsettings/appstate.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::View3d::MeasurementPointsHandler;

class TestMeasurementPoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstRunCreatesTheCourseRecord();
    void insertAtTheFrontShiftsTheOthers();
    void removeClosesTheGap();
    void wrongRemoveChangesNothing();
    void commandsWhileReadingAreReplayed();
    void readingBackKeepsTheCourseOrder();
    void twoInspectionsOverTwoRuns();
    void writesGatheredWhileABatchRunsKeepTheirOrder();
    void batchRefusedWhileLockedIsStoredOnceAfter();
    void readOnlyFileIsTriedAgainSlowly();
    void rejectedStatementDoesNotHoldUpTheCourse();
    void courseStartedWhileLockedIsStoredInItsOwnRecord();
    void lookupRefusedWhileLockedReplaysTheQueuedPoints();
    void accessWritesAndReplacesTheInspectionsPoints();
    void inspectionShapeIsReadAndWritten();
    void courseGoesToTheActiveProjectWhateverTheRoleNames();

private:
    QString sqlite(const QString &sql) const;

    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

namespace MeasurementPointsTest {

// Every course record as the Python sqlite3 module reads it: its sort orders, whether they
// run 1..n, and whether its stored text is the course of its own rows in sort order.
const char *const recompute = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for pk, insp, text in db.execute(
        "SELECT MES_PK, MES_Inspection_FK, coalesce(MES_TxtValues, '') FROM SECMES "
        "WHERE MES_Type = '3DGS' ORDER BY MES_Date, rowid"):
    rows = db.execute("SELECT MP_X_Value, MP_Y_Value, MP_Z_Value, MP_SortOrder FROM SECMP "
                      "WHERE MP_Measurement_FK = ? ORDER BY MP_SortOrder", (pk,)).fetchall()
    course = "LINESTRING ZM(" + ", ".join(
        "%s %s %s 160" % ("%g" % x, "%g" % y, "%g" % z) for x, y, z, _ in rows) + ")"
    orders = [r[3] for r in rows]
    print("%s %d %s %s %s" % (insp, len(rows), orders == list(range(1, len(rows) + 1)),
                               text == course, ",".join("%g" % r[0] for r in rows)))
)py";

QStringList courses(const QString &database)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(recompute), database});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed>")};
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QVector3D point(float x)
{
    return QVector3D(x, x / 10, -x);
}

// Another program holding the database's exclusive lock until told to let go.
const char *const holdLock = R"py(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
print("locked", flush=True)
sys.stdin.readline()
db.execute("ROLLBACK")
)py";

// Marks the file as SQLite's own read-only format version, which holds for root too; the change
// counter moves so that open connections read the header again.
const char *const markReadOnly = R"py(
import sys
with open(sys.argv[1], "r+b") as f:
    header = bytearray(f.read(100))
    header[18] = 3
    header[24:28] = (int.from_bytes(header[24:28], "big") + 1).to_bytes(4, "big")
    f.seek(0)
    f.write(header)
)py";

bool runPython(const char *script, const QString &argument)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), argument});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

bool lockDatabase(QProcess &locker, const QString &database)
{
    locker.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(holdLock), database});
    return locker.waitForReadyRead(30000) && locker.readLine().trimmed() == "locked";
}

bool unlockDatabase(QProcess &locker)
{
    locker.write("\n");
    return locker.waitForFinished(30000) && locker.exitCode() == 0;
}

QString joined(const QVector<int> &xs)
{
    QStringList parts;
    for (int x : xs)
        parts << QString::number(x);
    return parts.join(QLatin1Char(','));
}

// Lets the handler's continuations run until it is idle and its statements are done.
bool settle(MeasurementPointsHandler &handler)
{
    // Generous: the machine running the tests may be loaded.
    return QTest::qWaitFor([&handler] { return !handler.busy(); }, 60000);
}

// Points given to a handler's course of "i1", beside the x values its rows must hold in order.
struct CourseFeed
{
    MeasurementPointsHandler &handler;
    QVector<int> xs;

    void add(int x, int index, bool shift)
    {
        handler.addRowToSECMP(QStringLiteral("i1"), point(x), index, shift);
        xs.insert(index, x);
    }
    void append(int x) { add(x, xs.size(), false); }
    void removeRows(int start, int end)
    {
        handler.removeRowsFromSECMP(QStringLiteral("i1"), start, end, true);
        xs.remove(start, end - start);
    }
    // Starts the course and stores its first three points, 1, 2 and 3.
    bool storeFirstThree()
    {
        handler.createNewSecMes(QStringLiteral("i1"));
        if (!settle(handler))
            return false;
        for (int i = 0; i < 3; ++i)
            add(i + 1, i, false);
        return handler.waitForStatements();
    }
    // The course's row as courses() shows it.
    QString course() const
    {
        return QStringLiteral("i1 %1 True True %2").arg(xs.size()).arg(joined(xs));
    }
};

} // namespace MeasurementPointsTest

using namespace MeasurementPointsTest;

void TestMeasurementPoints::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A write or read under another process's lock is refused after this wait (5 s on the unit),
    // still three times the first retry delay.
    DatabaseLoader::setBusyTimeoutMs(1500);
    CDatabaseLibrary::initialize();
}

void TestMeasurementPoints::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestMeasurementPoints::init()
{
    static int counter = 0;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("M%1").arg(++counter),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Scene3dFixture::activate(m_project);
}

void TestMeasurementPoints::cleanup()
{
    Scene3dFixture::activate({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    m_project.clear();
}

QString TestMeasurementPoints::sqlite(const QString &sql) const
{
    bool ok = false;
    const QString result = runSqlite3(m_fixture.database, sql, &ok);
    return ok ? result.trimmed() : QStringLiteral("<sqlite3 failed>");
}

void TestMeasurementPoints::firstRunCreatesTheCourseRecord()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    const QString record = handler.courseRecord(QStringLiteral("i1"));
    QVERIFY(!record.isEmpty());
    QCOMPARE(sqlite(QStringLiteral("SELECT MES_PK || ' ' || MES_Type || ' ' || MES_Method FROM "
                                   "SECMES WHERE MES_Inspection_FK = 'i1';")),
             record + QStringLiteral(" 3DGS forward"));
    QVERIFY(handler.cachedPoints(QStringLiteral("i1")).isEmpty());

    handler.addRowToSECMP(QStringLiteral("i1"), QVector3D(1, 2, 3), 0, false);
    handler.waitForStatements();
    QCOMPARE(sqlite(QStringLiteral("SELECT MES_TxtValues FROM SECMES WHERE MES_PK = '%1';")
                            .arg(record)),
             QStringLiteral("LINESTRING ZM(1 2 3 160)"));
    // A second start in the same run keeps the record.
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMES;")), QStringLiteral("1"));
    // Commands for an inspection without a record do nothing.
    handler.addRowToSECMP(QStringLiteral("i2"), QVector3D(1, 2, 3), 0, false);
    handler.waitForStatements();
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMP;")), QStringLiteral("1"));
}

void TestMeasurementPoints::insertAtTheFrontShiftsTheOthers()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    for (int i = 0; i < 3; ++i)
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
    handler.addRowToSECMP(QStringLiteral("i1"), point(9), 0, true);
    // Beyond the cache: stored with its sort order and taken into the text after the others.
    handler.addRowToSECMP(QStringLiteral("i1"), point(7), 9, false);
    handler.waitForStatements();
    QCOMPARE(sqlite(QStringLiteral("SELECT group_concat(MP_SortOrder || ':' || printf('%g', "
                                   "MP_X_Value), ' ') FROM (SELECT * FROM SECMP ORDER BY "
                                   "MP_SortOrder);")),
             QStringLiteral("1:9 2:1 3:2 4:3 10:7"));
    QCOMPARE(courses(m_fixture.database), QStringList{QStringLiteral("i1 5 False True 9,1,2,3,7")});
}

void TestMeasurementPoints::removeClosesTheGap()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    for (int i = 0; i < 5; ++i)
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
    handler.removeRowsFromSECMP(QStringLiteral("i1"), 2, 4, true);
    handler.waitForStatements();
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")),
             (QVector<QVector3D>{point(1), point(2), point(5)}));
    QCOMPARE(courses(m_fixture.database), QStringList{QStringLiteral("i1 3 True True 1,2,5")});
}

void TestMeasurementPoints::wrongRemoveChangesNothing()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    for (int i = 0; i < 3; ++i)
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
    LogCapture log;
    handler.removeRowsFromSECMP(QStringLiteral("i1"), 1, 4, true);
    handler.waitForStatements();
    QVERIFY(log.content().contains(QStringLiteral(
            "Wrong index in remove rows from SECMP command. Index=3, array size=3")));
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), 3);
    QCOMPARE(courses(m_fixture.database), QStringList{QStringLiteral("i1 3 True True 1,2,3")});
}

void TestMeasurementPoints::commandsWhileReadingAreReplayed()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    handler.addRowToSECMP(QStringLiteral("i1"), point(1), 0, false);
    LogCapture log;
    handler.switchToInspection(QStringLiteral("i1"));
    QVERIFY(handler.initializing());
    handler.addRowToSECMP(QStringLiteral("i1"), QVector3D(1.23456789f, 2, 3), 1, false);
    handler.removeRowsFromSECMP(QStringLiteral("i1"), 0, 1, true);
    QCOMPARE(log.content().count(QStringLiteral("Table SECMES is during initialization")), 2);
    QVERIFY(settle(handler));
    QVERIFY(log.content().contains(
            QStringLiteral("Some commands were queued during SECMES initialization")));
    // The replay used the queued text of the coordinates: six significant digits.
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")),
             QVector<QVector3D>{QVector3D(1.23457f, 2, 3)});
    QCOMPARE(courses(m_fixture.database), QStringList{QStringLiteral("i1 1 True True 1.23457")});
}

// A point put in at the front is the newest row but the first of the course: the cache read
// back, and every text written from it after, keep the course order, also in a project file
// without the sort order index (which alone hands the rows back sorted).
void TestMeasurementPoints::readingBackKeepsTheCourseOrder()
{
    QCOMPARE(sqlite(QStringLiteral("DROP INDEX IX_SECMP_SORT; SELECT 'dropped';")),
             QStringLiteral("dropped"));
    MeasurementPointsHandler handler;
    CourseFeed feed{handler, {}};
    QVERIFY(feed.storeFirstThree());
    feed.add(9, 0, true);
    QVERIFY(handler.waitForStatements());
    handler.switchToInspection(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")),
             (QVector<QVector3D>{point(9), point(1), point(2), point(3)}));
    feed.append(4);
    QVERIFY(handler.waitForStatements());
    QCOMPARE(courses(m_fixture.database), QStringList{feed.course()});
}

void TestMeasurementPoints::twoInspectionsOverTwoRuns()
{
    {
        MeasurementPointsHandler run;
        run.createNewSecMes(QStringLiteral("i1"));
        run.createNewSecMes(QStringLiteral("i2"));
        QVERIFY(settle(run));
        for (int i = 0; i < 4; ++i) {
            run.addRowToSECMP(QStringLiteral("i1"), point(10 + i), i, false);
            run.addRowToSECMP(QStringLiteral("i2"), point(20 + i), i, false);
        }
        run.addRowToSECMP(QStringLiteral("i2"), point(29), 1, true);
        run.removeRowsFromSECMP(QStringLiteral("i1"), 3, 4, false);
        run.waitForStatements();
    }
    // The next run of the program opens a new record for i1 and writes there alone.
    MeasurementPointsHandler second;
    second.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(second));
    const QString record = second.courseRecord(QStringLiteral("i1"));
    QVERIFY(!record.isEmpty());
    QVERIFY(second.cachedPoints(QStringLiteral("i1")).isEmpty());
    for (int i = 0; i < 3; ++i)
        second.addRowToSECMP(QStringLiteral("i1"), point(30 + i), i, false);
    second.addRowToSECMP(QStringLiteral("i1"), point(39), 0, true);
    second.waitForStatements();
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMES WHERE MES_Inspection_FK = 'i1';")),
             QStringLiteral("2"));
    QCOMPARE(courses(m_fixture.database),
             (QStringList{QStringLiteral("i1 3 True True 10,11,12"),
                          QStringLiteral("i2 5 True True 20,29,21,22,23"),
                          QStringLiteral("i1 4 True True 39,30,31,32")}));
}

void TestMeasurementPoints::writesGatheredWhileABatchRunsKeepTheirOrder()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    QStringList xs;
    for (int i = 0; i < 300; ++i) {
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
        xs << QString::number(i + 1);
        if (i % 10 == 9)
            QCoreApplication::processEvents();
        // A read in the middle comes after every write asked for before it: it reads them all.
        if (i == 154) {
            handler.switchToInspection(QStringLiteral("i1"));
            QVERIFY(settle(handler));
            QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), 155);
        }
    }
    QVERIFY(settle(handler));
    QCOMPARE(courses(m_fixture.database),
             QStringList{QStringLiteral("i1 300 True True ") + xs.join(QLatin1Char(','))});
}

void TestMeasurementPoints::batchRefusedWhileLockedIsStoredOnceAfter()
{
    MeasurementPointsHandler handler;
    CourseFeed feed{handler, {}};
    QVERIFY(feed.storeFirstThree());

    QProcess locker;
    QVERIFY(lockDatabase(locker, m_fixture.database));
    LogCapture log;
    const QString refused = QStringLiteral("Course points could not be stored");
    // Points go on arriving while the first batch waits out the lock and is refused; the shift
    // to make room at the front only holds if it goes after the refused batch.
    int x = 100;
    QVERIFY(QTest::qWaitFor(
            [&] {
                feed.append(x);
                if (++x == 110)
                    feed.add(9, 0, true);
                return log.content().contains(refused);
            },
            60000));
    QVERIFY(handler.busy());
    QCOMPARE(handler.storeFailures(), 1);
    feed.removeRows(2, 4);
    feed.append(x);

    QVERIFY(unlockDatabase(locker));
    // Nothing more arrives: the retry timer stores the rest.
    QVERIFY(settle(handler));
    QCOMPARE(handler.storeFailures(), 0);
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), feed.xs.size());
    QCOMPARE(courses(m_fixture.database), QStringList{feed.course()});
    QCOMPARE(log.content().count(refused), 1);
    QVERIFY(log.content().contains(QStringLiteral("Course points stored again after")));
}

void TestMeasurementPoints::readOnlyFileIsTriedAgainSlowly()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    handler.addRowToSECMP(QStringLiteral("i1"), point(1), 0, false);
    QVERIFY(handler.waitForStatements());
    QVERIFY(runPython(markReadOnly, m_fixture.database));

    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; clock.elapsed() < 3000; ++i) {
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
        QTest::qWait(50);
    }
    // Refused at once each time: without a growing delay this would be one try per point.
    QVERIFY2(handler.storeFailures() >= 2 && handler.storeFailures() <= 5,
             qPrintable(QString::number(handler.storeFailures())));
    QCOMPARE(log.content().count(QStringLiteral("Course points could not be stored")), 1);
    QVERIFY(log.content().contains(QStringLiteral("readonly")));

    clock.restart();
    QVERIFY(!handler.waitForStatements(1500));
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(handler.busy());
    QCOMPARE(log.content().count(QStringLiteral("Course points could not be stored")), 1);
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMP;")), QStringLiteral("1"));

    // Reading the record back finds one row; the points still waiting stay in the cache.
    const int cached = handler.cachedPoints(QStringLiteral("i1")).size();
    QVERIFY(cached > 10);
    handler.switchToInspection(QStringLiteral("i1"));
    QVERIFY(QTest::qWaitFor([&handler] { return !handler.initializing(); }, 60000));
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), cached);
}

void TestMeasurementPoints::rejectedStatementDoesNotHoldUpTheCourse()
{
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    QVERIFY(settle(handler));
    QCOMPARE(sqlite(QStringLiteral(
                     "CREATE TRIGGER reject BEFORE INSERT ON SECMP WHEN NEW.MP_X_Value = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'rejected'); END; SELECT 'ok';")),
             QStringLiteral("ok"));
    for (int i = 0; i < 4; ++i)
        handler.addRowToSECMP(QStringLiteral("i1"), point(i + 1), i, false);
    QVERIFY(handler.waitForStatements());
    QVERIFY(settle(handler));
    QCOMPARE(handler.storeFailures(), 0);
    QCOMPARE(sqlite(QStringLiteral("SELECT group_concat(MP_SortOrder || ':' || printf('%g', "
                                   "MP_X_Value), ' ') FROM (SELECT * FROM SECMP ORDER BY "
                                   "MP_SortOrder);")),
             QStringLiteral("1:1 3:3 4:4"));
}

void TestMeasurementPoints::courseStartedWhileLockedIsStoredInItsOwnRecord()
{
    // An earlier run's course of the same inspection, which this run must leave as it is.
    {
        MeasurementPointsHandler earlier;
        earlier.createNewSecMes(QStringLiteral("i1"));
        QVERIFY(settle(earlier));
        earlier.addRowToSECMP(QStringLiteral("i1"), point(50), 0, false);
        earlier.addRowToSECMP(QStringLiteral("i1"), point(51), 1, false);
        QVERIFY(earlier.waitForStatements());
    }
    QProcess locker;
    QVERIFY(lockDatabase(locker, m_fixture.database));
    LogCapture log;
    const QString notStored = QStringLiteral("Course points could not be stored");
    const QString notRead = QStringLiteral("Course record could not be read");

    // The course starts and is looked up at once; both wait out the lock and are refused while
    // the points arrive. Let go after the second refusal of the record: the lookup tried again
    // is then ahead of it and finds only the earlier run's record.
    MeasurementPointsHandler handler;
    handler.createNewSecMes(QStringLiteral("i1"));
    handler.switchToInspection(QStringLiteral("i1"));
    CourseFeed feed{handler, {}};
    int x = 1;
    // Not checked yet: what is stored tells more.
    const bool bothRefused = QTest::qWaitFor(
            [&] {
                feed.append(x);
                if (++x == 10)
                    feed.add(90, 0, true);
                return handler.storeFailures() >= 2 && log.content().contains(notRead);
            },
            30000);
    feed.removeRows(2, 4);
    feed.append(x);
    QVERIFY(unlockDatabase(locker));

    QVERIFY(settle(handler));
    QCOMPARE(courses(m_fixture.database),
             (QStringList{QStringLiteral("i1 2 True True 50,51"), feed.course()}));
    const QString record = handler.courseRecord(QStringLiteral("i1"));
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMP WHERE MP_Measurement_FK = '%1';")
                            .arg(record)),
             QString::number(feed.xs.size()));
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), feed.xs.size());
    QVERIFY(bothRefused);
    QCOMPARE(log.content().count(notStored), 1);
    QCOMPARE(log.content().count(notRead), 1);
    QVERIFY(log.content().contains(QStringLiteral("Course record read again after")));
}

void TestMeasurementPoints::lookupRefusedWhileLockedReplaysTheQueuedPoints()
{
    MeasurementPointsHandler handler;
    CourseFeed feed{handler, {}};
    QVERIFY(feed.storeFirstThree());

    QProcess locker;
    QVERIFY(lockDatabase(locker, m_fixture.database));
    LogCapture log;
    const QString notRead = QStringLiteral("Course record could not be read");
    handler.switchToInspection(QStringLiteral("i1"));
    // Queued while the lookup waits out the lock and after it is refused; the shift at the
    // front only holds if the replay keeps their order after the three stored points.
    int x = 100;
    const bool refused = QTest::qWaitFor(
            [&] {
                feed.append(x);
                if (++x == 105)
                    feed.add(9, 0, true);
                return log.content().contains(notRead);
            },
            20000);
    // A refused lookup keeps queueing what arrives.
    const bool stillReading = handler.initializing();
    feed.removeRows(1, 3);
    feed.append(x);
    QVERIFY(unlockDatabase(locker));

    QVERIFY(settle(handler));
    QCOMPARE(courses(m_fixture.database), QStringList{feed.course()});
    QCOMPARE(handler.cachedPoints(QStringLiteral("i1")).size(), feed.xs.size());
    QVERIFY(refused);
    QVERIFY(stillReading);
    QCOMPARE(log.content().count(notRead), 1);
    QVERIFY(log.content().contains(
            QStringLiteral("Some commands were queued during SECMES initialization")));
}

void TestMeasurementPoints::accessWritesAndReplacesTheInspectionsPoints()
{
    Scene3dFixture::loadAll(m_project);
    Tavrin::View3d::MeasurementPointsAccess access(QStringLiteral("i2"));
    QCOMPARE(access.countInclinationMeasurement(), QString());

    const QString first = QStringLiteral("LINESTRING ZM(1.5 2 3 160, 4 5 6 160, 7 8 9.25 160)");
    access.writePoints(first);
    const QString record = access.countInclinationMeasurement();
    QVERIFY(!record.isEmpty());
    QCOMPARE(
            sqlite(QStringLiteral("SELECT MES_PK || '|' || MES_Job_FK || '|' || MES_Type || '|' || "
                                  "MES_Method || '|' || MES_TxtValues FROM SECMES WHERE "
                                  "MES_Inspection_FK = 'i2';")),
            QStringLiteral("%1|job|forward|3DGS|%2").arg(record, first));
    QCOMPARE(
            sqlite(QStringLiteral("SELECT group_concat(MP_SortOrder || ':' || MP_X_Value || ',' || "
                                  "MP_Z_Value, ' ') FROM (SELECT * FROM SECMP WHERE "
                                  "MP_Measurement_FK = '%1' ORDER BY MP_SortOrder);")
                           .arg(record)),
            QStringLiteral("1:1.5,3 2:4,6 3:7,9.25"));

    // A second write replaces the rows and the text of the same record.
    const QString second = QStringLiteral("LINESTRING ZM(10 20 30 160, 40 50 60 160)");
    access.writePoints(second);
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) || '|' || max(MES_TxtValues) FROM SECMES WHERE "
                                   "MES_Inspection_FK = 'i2';")),
             QStringLiteral("1|%1").arg(second));
    QCOMPARE(sqlite(QStringLiteral("SELECT group_concat(MP_SortOrder || ':' || MP_X_Value, ' ') "
                                   "FROM (SELECT * FROM SECMP WHERE MP_Measurement_FK = '%1' "
                                   "ORDER BY MP_SortOrder);")
                            .arg(record)),
             QStringLiteral("1:10 2:40"));

    const auto section = m_project->lookupObject(QStringLiteral("s1"));
    QVERIFY(section);
    access.readPoints(section);
    QCOMPARE(section->readValue(QStringLiteral("OBJ_Shape_WKT")).toString(), second);

    // Without an inspection nothing is created.
    Tavrin::View3d::MeasurementPointsAccess none{QString()};
    QCOMPARE(none.createInclinationMeasurement(), QString());
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMES;")), QStringLiteral("1"));

    // A record the database refuses to store gives no id, and no points go to it.
    QCOMPARE(sqlite(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SECMES BEGIN SELECT "
                                   "RAISE(ABORT, 'refused'); END; SELECT 'made';")),
             QStringLiteral("made"));
    Tavrin::View3d::MeasurementPointsAccess refused(QStringLiteral("i1"));
    QCOMPARE(refused.countInclinationMeasurement(), QString());
    const QString pointsBefore = sqlite(QStringLiteral("SELECT count(*) FROM SECMP;"));
    QCOMPARE(refused.createInclinationMeasurement(), QString());
    refused.writePoints(first);
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMP;")), pointsBefore);
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMES;")), QStringLiteral("1"));
}

void TestMeasurementPoints::inspectionShapeIsReadAndWritten()
{
    Scene3dFixture::loadAll(m_project);
    Tavrin::View3d::InspPointsAccess access(QStringLiteral("i1"));
    const auto section = m_project->lookupObject(QStringLiteral("s1"));
    QVERIFY(section);
    access.readPoints(section);
    QCOMPARE(section->readValue(QStringLiteral("OBJ_Shape_WKT")).toString(),
             QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500010 5700000 100 0)"));

    const QString shape = QStringLiteral("LINESTRING ZM(1 2 3 160)");
    access.writePoints(shape);
    // An empty text leaves the stored shape.
    access.writePoints(QString());
    QCOMPARE(sqlite(QStringLiteral("SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = 'i1';")),
             shape);
    QCOMPARE(sqlite(QStringLiteral("SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = 'i2';"))
                     .startsWith(QStringLiteral("MULTILINESTRING")),
             true);
}

// Several projects may be loaded and the process-wide data role may name another one: the course
// and the shape of an inspection go to the active project's file.
void TestMeasurementPoints::courseGoesToTheActiveProjectWhateverTheRoleNames()
{
    TestSupport::FixtureProject other;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Other"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), other));
    // Named from a thread of its own: this one may hold a connection to the role's file.
    const auto nameRole = [](const QString &database) {
        QThread *thread =
                QThread::create([database] { ConnectionManager::instance()->setDbName(database); });
        thread->start();
        thread->wait();
        delete thread;
    };
    const QString role = ConnectionManager::instance()->dbName();
    nameRole(other.database);
    QCOMPARE(ConnectionManager::instance()->dbName(), other.database);
    {
        MeasurementPointsHandler handler;
        CourseFeed feed{handler, {}};
        QVERIFY(feed.storeFirstThree());
        feed.removeRows(0, 1);
        QVERIFY(handler.waitForStatements());
        QCOMPARE(courses(m_fixture.database), QStringList{feed.course()});
    }
    Tavrin::View3d::MeasurementPointsAccess access(QStringLiteral("i2"));
    access.writePoints(QStringLiteral("LINESTRING ZM(1 2 3 160)"));
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM SECMES WHERE MES_Inspection_FK = 'i2';")),
             QStringLiteral("1"));
    Tavrin::View3d::InspPointsAccess shape(QStringLiteral("i1"));
    shape.writePoints(QStringLiteral("LINESTRING ZM(4 5 6 160)"));
    QCOMPARE(sqlite(QStringLiteral("SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = 'i1';")),
             QStringLiteral("LINESTRING ZM(4 5 6 160)"));
    bool ok = false;
    // One handler, courses of two projects: each file gets its own, none of the other's.
    QSharedPointer<CProjectObject> otherProject = TestSupport::loadFixtureProject(other.folder);
    QVERIFY(otherProject);
    {
        MeasurementPointsHandler handler;
        handler.createNewSecMes(QStringLiteral("i1"));
        QVERIFY(settle(handler));
        Scene3dFixture::activate(otherProject);
        handler.createNewSecMes(QStringLiteral("i2"));
        QVERIFY(settle(handler));
        for (int i = 0; i < 3; ++i) {
            handler.addRowToSECMP(QStringLiteral("i1"), point(10 + i), i, false);
            handler.addRowToSECMP(QStringLiteral("i2"), point(20 + i), i, false);
        }
        QVERIFY(handler.waitForStatements());
        Scene3dFixture::activate(m_project);
    }
    QCOMPARE(courses(other.database), QStringList{QStringLiteral("i2 3 True True 20,21,22")});
    QCOMPARE(courses(m_fixture.database).last(), QStringLiteral("i1 3 True True 10,11,12"));
    QVERIFY(TestSupport::unloadFixtureProject(otherProject));
    QCOMPARE(runSqlite3(other.database,
                        QStringLiteral("SELECT (SELECT count(*) FROM SECMES WHERE "
                                       "MES_Inspection_FK = 'i1') || ' ' || (SELECT "
                                       "count(*) FROM SECINSP WHERE INS_Shape_WKT = "
                                       "'LINESTRING ZM(4 5 6 160)');"),
                        &ok)
                     .trimmed(),
             QStringLiteral("0 0"));
    QVERIFY(ok);
    nameRole(role);
}

QTEST_MAIN(TestMeasurementPoints)
#include "tst_measurementpoints.moc"
