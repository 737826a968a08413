#include "libapplogic/cdistancecounter.h"
#include "libapplogic/inclinationwriter.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsharedbase/locale/cprojectlocaledata.h"

#include "../libprojectdb/projectfixture.h"
#include "testsupport/logcapture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <limits>

using namespace Tavrin::Database;
using Tavrin::AppLogic::InclinationWriter;

namespace {

// One section with inspection "i1" (no measurement yet) and inspection "i'2", whose measurement
// "m'2" holds two old points; %1 is the job part.
QString projectRows(const QString &name, bool withJob)
{
    return QString(withJob ? "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                             "('j1','Job 1','TVI',1);"
                           : "")
           + "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
             "VALUES ('s1','prj-"
           + name
           + "','SEC','S1',1);"
             "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
             "VALUES ('i1','s1','SEC','I1',1),('i''2','s1','SEC','I2',2);"
             "INSERT INTO SECMES (MES_PK, MES_Job_FK, MES_Inspection_FK, MES_Type, "
             "MES_X_AxisUnit, MES_X_StartRef, MES_Y_AxisUnit, MES_Y_StartRef) VALUES "
             "('m''2','j1','i''2','INC','m',1,'m',1);"
             "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_SortOrder) "
             "VALUES ('old1','m''2',1,1,1),('old2','m''2',2,2,2);";
}

} // namespace

// The writer on a loaded, file-backed project; the sqlite3 tool reads what reached the file.
class TestInclinationWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void runs_data();
    void runs();
    void reusedRecord();
    void pointsGoToTheInspectionsProject();
    void runEndedRightAfterItsStart();
    void writerGoneRightAfterTheEnd();
    void startedAgainBeforeItsRecordExists();
    void startCalledOffBeforeItsRecordExists_data();
    void startCalledOffBeforeItsRecordExists();
    void inclinationThreshold();
    void feetProject();
    void unitOfADeviceInFeet();
    void stopAndInspectionLoss();
    void refusedStarts();

private:
    bool openProject(bool withJob = true);
    QSharedPointer<CPipeInspectionObject> inspection(const QString &id) const;
    QString query(const QString &sql) const;
    // Starts a run and waits until its record exists.
    bool start(InclinationWriter &writer, InclinationWriter::MeasurementDirection direction);
    QString points(const QString &inspectionId) const;

    QTemporaryDir m_root;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

void TestInclinationWriter::initTestCase()
{
    CDatabaseLibrary::initialize();
}

void TestInclinationWriter::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestInclinationWriter::init()
{
    InclinationWriter::resetReferenceInclination();
}

void TestInclinationWriter::cleanup()
{
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    QDir(m_fixture.folder).removeRecursively();
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Unknown);
}

bool TestInclinationWriter::openProject(bool withJob)
{
    // A name of its own each time: pool threads keep their connections to earlier files.
    static int count = 0;
    const QString name = QStringLiteral("Incl%1").arg(++count);
    if (!TestSupport::createFixtureProject(m_root.path(), name, projectRows(name, withJob),
                                           QString(), m_fixture))
        return false;
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    return bool(m_project);
}

QSharedPointer<CPipeInspectionObject> TestInclinationWriter::inspection(const QString &id) const
{
    const auto section = m_project->section(0);
    for (int i = 0; section && i < section->inspectionCount(); ++i) {
        if (section->inspection(i)->id() == id)
            return section->inspection(i);
    }
    return {};
}

QString TestInclinationWriter::query(const QString &sql) const
{
    return runSqlite3(m_fixture.database, sql);
}

bool TestInclinationWriter::start(InclinationWriter &writer,
                                  InclinationWriter::MeasurementDirection direction)
{
    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    writer.startMeasurement(direction);
    return (pending.count() == 1 || pending.wait(10000)) && writer.isMeasurementPending();
}

QString TestInclinationWriter::points(const QString &inspectionId) const
{
    return query(QStringLiteral("SELECT MP_X_Value || ';' || MP_Y_Value || ';' || MP_SortOrder "
                                "FROM SECMP JOIN SECMES ON MP_Measurement_FK = MES_PK WHERE "
                                "MES_Inspection_FK = '%1' ORDER BY MP_SortOrder;")
                         .arg(QString(inspectionId).replace("'", "''")));
}

void TestInclinationWriter::runs_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<float>("startDistance");
    QTest::addColumn<QList<float>>("distances");
    QTest::addColumn<QString>("expectedPoints");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("endRef");

    QTest::newRow("forward from 10") << int(InclinationWriter::MeasurementDirectionForward) << 10.0f
                                     << QList<float>{9.9f, 10.0f, 10.01f, 10.02f, 10.04f}
                                     << "10.01;0;1\n10.04;0;2" << false << "10.04";
    QTest::newRow("forward from 0")
            << int(InclinationWriter::MeasurementDirectionForward) << 0.0f
            << QList<float>{0.01f, 0.02f, 0.03f} << "0.03;0;1" << false << "0.03";
    QTest::newRow("backward from 5 to the end")
            << int(InclinationWriter::MeasurementDirectionBackward) << 5.0f
            << QList<float>{5.1f, 4.9f, 4.89f, 3.0f, 0.0f} << "4.9;0;1\n3;0;2" << true << "0.0";
}

void TestInclinationWriter::runs()
{
    QFETCH(int, direction);
    QFETCH(float, startDistance);
    QFETCH(QList<float>, distances);
    QFETCH(QString, expectedPoints);
    QFETCH(bool, ended);
    QFETCH(QString, endRef);

    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    QVERIFY(!writer.activeInspHasInclinationMeasurement());
    writer.onDistanceChanged(startDistance);
    QVERIFY(start(writer, InclinationWriter::MeasurementDirection(direction)));

    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    for (float distance : distances)
        writer.onDistanceChanged(distance);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), expectedPoints, 10000);
    QCOMPARE(pending.count(), ended ? 1 : 0);
    QCOMPARE(writer.isMeasurementPending(), !ended);
    writer.stopMeasurement();
    QCOMPARE(writer.measurementDirection(), InclinationWriter::MeasurementDirectionNone);

    QTRY_COMPARE_WITH_TIMEOUT(
            query("SELECT MES_Type, MES_Job_FK, MES_X_AxisUnit, MES_Y_AxisUnit, MES_X_StartRef, "
                  "round(MES_X_EndRef, 3) FROM SECMES WHERE MES_Inspection_FK = 'i1';"),
            QStringLiteral("INC|j1|m|m|%1|%2").arg(QString::number(double(startDistance)), endRef),
            10000);
}

void TestInclinationWriter::reusedRecord()
{
    QVERIFY(openProject());
    InclinationWriter writer;
    // The inspection's and its measurement's ids hold quotes: values are bound, not pasted.
    writer.setInspection(inspection("i'2"));
    QVERIFY(writer.activeInspHasInclinationMeasurement());
    writer.onDistanceChanged(7.0f);
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    writer.onDistanceChanged(7.5f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i'2"), QStringLiteral("7.5;0;1"), 10000);
    QCOMPARE(query("SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = 'i''2';"),
             QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(
            query("SELECT MES_PK, MES_X_StartRef FROM SECMES WHERE MES_Inspection_FK = 'i''2';"),
            QStringLiteral("m'2|7"), 10000);
    // Nothing else lost its points or its quotes.
    QCOMPARE(query("SELECT COUNT(*) FROM SECMP;"), QStringLiteral("1"));
    writer.stopMeasurement();
}

// Two projects with the same rows are loaded and the process-wide data role names the other
// one: the old points are removed and the new ones written in the inspection's own project.
void TestInclinationWriter::pointsGoToTheInspectionsProject()
{
    QVERIFY(openProject());
    const TestSupport::FixtureProject first = m_fixture;
    QSharedPointer<CProjectObject> firstProject = m_project;
    QVERIFY(openProject());
    // Named from a thread of its own: this one may hold a connection to the role's file.
    QThread *thread =
            QThread::create([&first] { ConnectionManager::instance()->setDbName(first.database); });
    thread->start();
    thread->wait();
    delete thread;
    QCOMPARE(ConnectionManager::instance()->dbName(), first.database);
    {
        InclinationWriter writer;
        writer.setInspection(inspection("i'2"));
        writer.onDistanceChanged(7.0f);
        QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
        writer.onDistanceChanged(7.5f);
        QTRY_COMPARE_WITH_TIMEOUT(points("i'2"), QStringLiteral("7.5;0;1"), 10000);
        writer.stopMeasurement();
    }
    const QString firstPoints = runSqlite3(
            first.database, "SELECT group_concat(MP_PK) FROM (SELECT MP_PK FROM SECMP ORDER BY "
                            "MP_SortOrder);");
    // The role back on a file that stays for the tests that follow.
    const QString second = m_fixture.database;
    thread = QThread::create([&second] { ConnectionManager::instance()->setDbName(second); });
    thread->start();
    thread->wait();
    delete thread;
    QVERIFY(TestSupport::unloadFixtureProject(firstProject));
    QCOMPARE(firstPoints, QStringLiteral("old1,old2"));
    QDir(first.folder).removeRecursively();
}

// The end values are set while the start values are still being written: neither may be lost.
void TestInclinationWriter::runEndedRightAfterItsStart()
{
    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i'2"));
    writer.onDistanceChanged(7.0f);
    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
    QVERIFY(writer.isMeasurementPending());
    writer.onDistanceChanged(7.5f);
    writer.stopMeasurement();
    QCOMPARE(pending.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(
            query("SELECT MES_X_StartRef, MES_X_EndRef FROM SECMES WHERE MES_Inspection_FK = "
                  "'i''2';"),
            QStringLiteral("7|7.5"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(points("i'2"), QStringLiteral("7.5;0;1"), 10000);
}

// The program ends right after a run did: the writer goes while its start values are still
// being written, and the end values and points that waited behind them still reach the file.
void TestInclinationWriter::writerGoneRightAfterTheEnd()
{
    QVERIFY(openProject());
    {
        InclinationWriter writer;
        writer.setInspection(inspection("i'2"));
        writer.onDistanceChanged(7.0f);
        writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
        QVERIFY(writer.isMeasurementPending());
        writer.onDistanceChanged(7.5f);
        writer.stopMeasurement();
    }
    QTRY_COMPARE_WITH_TIMEOUT(
            query("SELECT MES_X_StartRef, MES_X_EndRef FROM SECMES WHERE MES_Inspection_FK = "
                  "'i''2';"),
            QStringLiteral("7|7.5"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(points("i'2"), QStringLiteral("7.5;0;1"), 10000);
}

// A second start while the new record is still being created takes that record over: one row,
// the later start's values and direction, and points and end values that reach the file.
void TestInclinationWriter::startedAgainBeforeItsRecordExists()
{
    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    writer.onDistanceChanged(1.0f);
    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
    QVERIFY(!writer.isMeasurementPending());
    writer.onDistanceChanged(4.0f);
    writer.startMeasurement(InclinationWriter::MeasurementDirectionBackward);
    QVERIFY(pending.wait(10000));
    QVERIFY(writer.isMeasurementPending());
    QCOMPARE(writer.measurementDirection(), InclinationWriter::MeasurementDirectionBackward);

    writer.onDistanceChanged(4.5f);
    writer.onDistanceChanged(3.0f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("3;0;1"), 10000);
    writer.stopMeasurement();
    QTRY_COMPARE_WITH_TIMEOUT(query("SELECT MES_X_StartRef || ';' || MES_X_EndRef FROM SECMES "
                                    "WHERE MES_Inspection_FK = 'i1';"),
                              QStringLiteral("4;3"), 10000);
    QCOMPARE(pending.count(), 2);
    QCOMPARE(inspection("i1")->inclinationMeasurementCount(), 1);
}

// A stop or the loss of the inspection while the new record is still being created calls the
// start off: the record comes, but no run begins on it (the crawler may be in another pipe by
// then). A start after the stop takes that record over.
void TestInclinationWriter::startCalledOffBeforeItsRecordExists_data()
{
    QTest::addColumn<bool>("byStop");
    QTest::addColumn<bool>("startedAgain");
    QTest::newRow("stopped") << true << false;
    QTest::newRow("inspection lost") << false << false;
    QTest::newRow("stopped and started again") << true << true;
}

void TestInclinationWriter::startCalledOffBeforeItsRecordExists()
{
    QFETCH(bool, byStop);
    QFETCH(bool, startedAgain);
    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    writer.onDistanceChanged(1.0f);
    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    // Connected after the writer's own listener: once it records, the writer has answered.
    QSignalSpy created(CDatabaseLibrary::dbAccessManager(),
                       &CProjectDBAccessManager::objectCreated);
    writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
    if (byStop)
        writer.stopMeasurement();
    else
        writer.setInspection({});
    const QString records =
            QStringLiteral("SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = 'i1';");
    if (startedAgain) {
        writer.onDistanceChanged(2.0f);
        writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
        QVERIFY(pending.wait(10000));
        QVERIFY(writer.isMeasurementPending());
        writer.onDistanceChanged(2.5f);
        QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("2.5;0;1"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(query("SELECT MES_X_StartRef FROM SECMES WHERE "
                                        "MES_Inspection_FK = 'i1';"),
                                  QStringLiteral("2"), 10000);
        QCOMPARE(query(records), QStringLiteral("1"));
        writer.stopMeasurement();
        return;
    }
    QVERIFY(created.count() == 1 || created.wait(10000));
    QCOMPARE(query(records), QStringLiteral("1"));
    QCOMPARE(pending.count(), 0);
    QVERIFY(!writer.isMeasurementPending());
    // No run: this distance writes no point (the next run's first point has sort order 1).
    writer.onDistanceChanged(3.0f);
    // The next start is an ordinary one on the record that came.
    writer.setInspection(inspection("i1"));
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    writer.onDistanceChanged(3.5f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("3.5;0;1"), 10000);
    QCOMPARE(query(records), QStringLiteral("1"));
    writer.stopMeasurement();
}

void TestInclinationWriter::inclinationThreshold()
{
    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    writer.onDistanceChanged(10.0f);
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    // The reference is taken from the first reading of the run.
    writer.onInclinationChanged(0.0f);
    // Before the first point the last written distance is tiny: a large change writes a point.
    writer.onInclinationChanged(2.0f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("10;3.49208;1"), 10000);
    // 0.4 percent or less never writes; a larger change needs the distance to have moved.
    writer.onInclinationChanged(2.2f);
    writer.onInclinationChanged(3.0f);
    writer.onDistanceChanged(10.02f);
    writer.onInclinationChanged(std::numeric_limits<float>::quiet_NaN());
    writer.onInclinationChanged(std::numeric_limits<float>::infinity());
    writer.onDistanceChanged(10.2f);
    writer.onInclinationChanged(0.0f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("10;3.49208;1\n10.2;5.24078;2"), 10000);
    writer.stopMeasurement();
}

void TestInclinationWriter::feetProject()
{
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Feet);
    QVERIFY(openProject());
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    QTRY_COMPARE_WITH_TIMEOUT(query("SELECT MES_X_AxisUnit, MES_Y_AxisUnit FROM SECMES WHERE "
                                    "MES_Inspection_FK = 'i1';"),
                              QStringLiteral("ft|ft"), 10000);
    writer.stopMeasurement();
}

// A project that names no unit of its own (its template did not load) on a device set to feet:
// the section counter gives its distances in feet, and the record says so.
void TestInclinationWriter::unitOfADeviceInFeet()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QCOMPARE(Tavrin::Shared::CProjectLocaleData::instance()->distanceUnitType(),
             Tavrin::Base::Unknown);
    QVERIFY(openProject());
    Tavrin::AppLogic::CDistanceCounter counter;
    counter.setDistanceValue(3.0);
    InclinationWriter writer;
    writer.setInspection(inspection("i1"));
    writer.onDistanceChanged(float(counter.localizedDistanceValue()));
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    QTRY_COMPARE_WITH_TIMEOUT(query("SELECT MES_X_AxisUnit, MES_Y_AxisUnit, "
                                    "round(MES_X_StartRef, 2) FROM SECMES WHERE "
                                    "MES_Inspection_FK = 'i1';"),
                              QStringLiteral("ft|ft|9.84"), 10000);
    writer.stopMeasurement();
}

void TestInclinationWriter::stopAndInspectionLoss()
{
    QVERIFY(openProject());
    InclinationWriter writer;
    QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
    writer.stopMeasurement();
    QCOMPARE(pending.count(), 0);

    writer.setInspection(inspection("i1"));
    writer.onDistanceChanged(1.0f);
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    writer.onDistanceChanged(2.0f);
    writer.onInclinationChanged(10.0f);
    pending.clear();
    writer.setInspection({});
    QCOMPARE(pending.count(), 1);
    QVERIFY(!writer.isMeasurementPending());
    QTRY_COMPARE_WITH_TIMEOUT(query("SELECT MES_X_EndRef || ';' || round(MES_Y_EndRef, 3) FROM "
                                    "SECMES WHERE MES_Inspection_FK = 'i1';"),
                              QStringLiteral("2;17.633"), 10000);
    // A new run starts its points from sort order 1 again.
    writer.setInspection(inspection("i1"));
    QVERIFY(start(writer, InclinationWriter::MeasurementDirectionForward));
    writer.onDistanceChanged(3.0f);
    QTRY_COMPARE_WITH_TIMEOUT(points("i1"), QStringLiteral("3;17.6327;1"), 10000);
    writer.stopMeasurement();
}

void TestInclinationWriter::refusedStarts()
{
    QVERIFY(openProject(false));
    InclinationWriter writer;
    LogCapture capture;
    writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
    QVERIFY(!capture.lines().filter("Inspection is null, cannot start measurement.").isEmpty());
    QCOMPARE(writer.measurementDirection(), InclinationWriter::MeasurementDirectionForward);

    writer.setInspection(inspection("i1"));
    writer.startMeasurement(InclinationWriter::MeasurementDirection(7));
    QVERIFY(!capture.lines().filter("Unknown measurement direction.").isEmpty());

    // Without a job the record has no owner: refused with a log line, nothing written.
    writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
    QVERIFY(!capture.lines().filter("has no job").isEmpty());
    QVERIFY(!writer.isMeasurementPending());
    QTest::qWait(100);
    QCOMPARE(query("SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = 'i1';"),
             QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestInclinationWriter)
#include "tst_inclinationwriter.moc"
