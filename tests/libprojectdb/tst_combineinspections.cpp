/*
 * Combines an upstream and a downstream inspection of one pipe through CProjectDBAccessManager and
 * checks the rows that end up in the SQLite database. Each test calls load() for a fresh project
 * with the common rows plus its own changes, then combine(), which sends the request and waits for
 * the answering signal, and then reads the result with sql(). The catalog provider and the
 * database library are set up once for all tests, while the project is replaced by each load() and
 * unloaded after each run. The tests cover the combined rows, refused pairs, sparse sources and
 * writes that fail halfway.
 */
#include "ogrwkt.h"
#include "projectfixture.h"
#include "sqlite3tool.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogfixture.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/models/ccombineinspectionscommand.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Pipe s1 of 50 m; "iu" upstream 30 m, "id" downstream 20 m, "i0" without direction, "i2" a
// second downstream inspection. Each has a shape, observations (one deleted), media and an
// inclination measurement.
const char *const combineRows =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_Length, "
        "OBJ_SortOrder) VALUES ('s1','prj-NAME','SEC','S1',50,1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_InspectedLength, INS_Control, INS_SortOrder, INS_Catalog_REF, INS_StartDate, "
        "INS_StartTime, INS_Shape_WKT) VALUES "
        "('iu','s1','SEC','IU',2,30,1,1,'cat-texts','2026-03-01 00:00:00.000',"
        "'2026-03-01 10:00:00.000','LINESTRING ZM (0 0 0 0, 30 0 0 30)'),"
        "('id','s1','SEC','ID',1,20,1,2,'cat-texts','2026-03-02 00:00:00.000',"
        "'2026-03-02 08:00:00.000','LINESTRING ZM (50 0 0 0, 30 0 0 20)'),"
        "('i0','s1','SEC','I0',0,10,1,3,NULL,NULL,NULL,NULL),"
        "('i2','s1','SEC','I2',1,10,1,4,NULL,NULL,NULL,NULL);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
        "OBS_Observation, OBS_Distance, OBS_ClockPos1, OBS_ClockPos2, OBS_BendClkH, "
        "OBS_Q1_Value, OBS_SortOrder, OBS_Deleted) VALUES "
        "('u1','iu','BAB','B1','Crack, at 3',12,3,NULL,NULL,NULL,1,NULL),"
        "('u2','iu','BAB','B1','Crack',30,NULL,NULL,NULL,NULL,2,NULL),"
        "('d1','id','BAB','B1','Crack',5,3,9,NULL,5,1,NULL),"
        "('d2','id','BAB','B1','Crack',8,12,0,6,NULL,2,NULL),"
        "('dx','id','BAB','B1','Gone',9,NULL,NULL,NULL,NULL,3,'2026-01-01 00:00:00.000');"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
        "OMM_SortOrder, OMM_Deleted) VALUES "
        "('m1','d1','PI1','1','S1_1.jpg',1,NULL),('m2','d1','PI2','1b','S1_1b.jpg',2,NULL),"
        "('m3','d1','CLI','c','S1.mp4',3,NULL),"
        "('mx','d1','PI1','x','S1_x.jpg',4,'2026-01-01 00:00:00.000');"
        "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_X_StartRef, MES_X_EndRef, "
        "MES_Y_StartRef, MES_Y_EndRef, MES_X_AxisUnit, MES_SortOrder) VALUES "
        "('mu','iu','INC',0,30,1,3,'m',1),('md','id','INC',0,20,4,5,'ft',2);"
        "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_SortOrder) "
        "VALUES ('pu1','mu',0,1,1),('pu2','mu',10,2,2),('pu3','mu',30,3,3),"
        "('pd1','md',0,4,1),('pd2','md',20,5,2);";

} // namespace

// The members carry the state from load() to combine() and sql(), so load() has to succeed before
// either of the others is used.
class TestCombineInspections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void combination_data();
    void combination();
    void refusedPairs_data();
    void refusedPairs();
    void startDates_data();
    void startDates();
    void longerInspectionsRaiseThePipeLength();
    void sparseSources_data();
    void sparseSources();
    void failingInsertFailsEverything();
    void inclinationFailureKeepsTheCombination();
    void failedSortOrderIsStored();
    void mirroredClockPositions();
    void inclinationSeries_data();
    void inclinationSeries();

private:
    bool load(const QString &moreRows);
    // Runs the request; the error value, and the new inspection's id in newId.
    int combine(const QString &first, const QString &second, QString *newId = nullptr);
    // Works on the database file of the latest load(), so the checks see what was stored and not
    // what objects in memory hold.
    QString sql(const QString &statement) const { return runSqlite3(m_files.database, statement); }

    // Holds the catalog and the projects. Members are destroyed in reverse order, so the folder is
    // deleted after m_project has let go of its project.
    QTemporaryDir m_dir;
    // The catalog configuration keeps the address of this object until cleanupTestCase() takes it
    // back.
    TestFileNameProvider m_catalogs;
    TestSupport::FixtureProject m_files;
    QSharedPointer<CProjectObject> m_project;
};

void TestCombineInspections::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile catalog(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/textcatalog.xml"));
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    QVERIFY(writeCatalogFile(m_dir.filePath(QStringLiteral("textcatalog.xml")),
                             QString::fromUtf8(catalog.readAll())));
    // Registers the id that INS_Catalog_REF has in the common rows. Without it, the texts of the
    // reversed observations couldn't be made again.
    m_catalogs.add(QStringLiteral("cat-texts"), QStringLiteral("textcatalog.xml"));
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_catalogs);
    Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
    CDatabaseLibrary::initialize();
}

// The library is shut down while the provider is still in place, and only then is the pointer to
// the member withdrawn.
void TestCombineInspections::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
}

// Qt Test calls this after each data row, also when a check failed, so a failing row doesn't leave
// its project loaded for the next one. Without a loaded project there is nothing to do.
void TestCombineInspections::cleanup()
{
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
}

// Creates and loads a new project. The moreRows statements run after the common rows, so they can
// change or delete them or add triggers. Returns false if the files can't be created or the
// project can't be loaded.
bool TestCombineInspections::load(const QString &moreRows)
{
    // Counts across all tests, giving C1, C2 and so on, so that projects in the shared folder
    // don't collide. The same name replaces prj-NAME, which makes the pipe belong to the new
    // project: prj-C1 in the first one.
    static int round = 0;
    const QString name = QStringLiteral("C%1").arg(++round);
    if (!TestSupport::createFixtureProject(
                m_dir.path(), name,
                QString::fromLatin1(combineRows)
                                .replace(QLatin1String("prj-NAME"), QStringLiteral("prj-") + name)
                        + moreRows,
                QString(), m_files))
        return false;
    m_project = TestSupport::loadFixtureProject(m_files.folder);
    return m_project != nullptr;
}

// Returns -1 if the pipe isn't found or no answer comes within 10 seconds; otherwise it passes on
// the error value from the signal.
int TestCombineInspections::combine(const QString &first, const QString &second, QString *newId)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    const auto pipe = CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(&manager)
                              ->dataProvider()
                              .lookupObject(ObjectTypeSection, QStringLiteral("s1"), *m_project)
                              .dynamicCast<CGenericPipeObject>();
    if (!pipe)
        return -1;
    // The spy has to exist before the request goes out. wait() counts only signals that arrive
    // while it runs, so this relies on the answer coming through the event loop.
    QSignalSpy done(&manager, &CProjectDBAccessManager::inspectionsCombined);
    manager.combineInspections(pipe, first, second);
    if (!done.wait(10000))
        return -1;
    // Argument 1 of the signal is the error and argument 2 the new inspection. Without an
    // inspection newId stays as it was, which is why callers check it for being empty.
    const auto inspection = done.first().at(2).value<QSharedPointer<CPipeInspectionObject>>();
    if (newId && inspection)
        *newId = inspection->id();
    return done.first().at(1).toInt();
}

// The order of the ids must not matter: INS_InspectionDir tells which inspection is which, 2 for
// upstream and 1 for downstream. Both rows therefore share one set of expected results.
void TestCombineInspections::combination_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("upstream first") << "iu"
                                    << "id";
    QTest::newRow("downstream first") << "id"
                                      << "iu";
}

// Follows the common rows through a whole combination. The combined length is 30 + 20 = 50 m, so
// d2 at 8 m moves to 50 - 8 = 42 m and d1 at 5 m to 45 m. Their old distances become the distance
// to go, while u1 at 12 m has 50 - 12 = 38 m to go. The deleted dx must not turn up.
void TestCombineInspections::combination()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(load(QString()));
    // Dumped before combining, for the comparison with the source rows further down.
    const QString sources = sql(QStringLiteral("SELECT * FROM SECINSP; SELECT * FROM SECOBS; "
                                               "SELECT * FROM SECOBSMM; SELECT * FROM SECMP;"));
    QString id;
    QCOMPARE(combine(first, second, &id), int(ErrorNone));
    QVERIFY(!id.isEmpty());

    // The new inspection runs upstream, is 50 m long and takes the catalog both sources name. The
    // pipe's four inspections have sort orders 1 to 4, so it gets 5.
    QCOMPARE(
            sql(QStringLiteral(
                        "SELECT INS_InspectionDir, printf('%g', INS_InspectedLength), INS_Control, "
                        "INS_SortOrder, INS_Catalog_REF FROM SECINSP WHERE INS_PK = '%1';")
                        .arg(id))
                    .trimmed(),
            QStringLiteral("2|50|6|5|cat-texts"));
    // Upstream 12 m keeps its distance; downstream 8 m and 5 m come after it at 42 and 45 m,
    // reversed, with mirrored clock positions and their text made again.
    QCOMPARE(sql(QStringLiteral("SELECT OBS_SortOrder, printf('%g', OBS_Distance), printf('%g', "
                                "OBS_DistanceToGo), "
                                "IFNULL(OBS_ReverseInsp, ''), IFNULL(OBS_ClockPos1, ''), "
                                "IFNULL(OBS_ClockPos2, ''), IFNULL(OBS_BendClkH, ''), "
                                "OBS_Observation FROM SECOBS WHERE OBS_Inspection_FK = '%1' "
                                "ORDER BY OBS_SortOrder;")
                         .arg(id))
                     .trimmed()
                     .split(QLatin1Char('\n')),
             (QStringList{"0|12|38||3|||Crack, at 3", "1|30|20|||||Crack",
                          "2|42|8|1|12|12|6|Crack, from 12 to 12",
                          "3|45|5|1|9|3||Crack,  5 mm, from 9 to 3"}));
    // Slot 2, slot 1 and the video of d1, naming the same files; the deleted photo stays out.
    QCOMPARE(sql(QStringLiteral("SELECT M.OMM_Type || ':' || M.OMM_FileName FROM SECOBSMM M JOIN "
                                "SECOBS O ON O.OBS_PK = M.OMM_Observation_FK WHERE "
                                "O.OBS_Inspection_FK = '%1' ORDER BY M.rowid;")
                         .arg(id))
                     .trimmed()
                     .split(QLatin1Char('\n')),
             (QStringList{"PI2:S1_1b.jpg", "PI1:S1_1.jpg", "CLI:S1.mp4"}));
    // The sources are unchanged: every row they had is still there as it was.
    const QString after = sql(QStringLiteral("SELECT * FROM SECINSP WHERE INS_PK <> '%1'; SELECT "
                                             "* FROM SECOBS WHERE OBS_Inspection_FK <> '%1'; "
                                             "SELECT * FROM SECOBSMM WHERE OMM_Observation_FK IN "
                                             "(SELECT OBS_PK FROM SECOBS WHERE "
                                             "OBS_Inspection_FK <> '%1'); SELECT * FROM SECMP "
                                             "WHERE MP_Measurement_FK IN ('mu', 'md');")
                                      .arg(id));
    // Takes each line of the earlier dump out of the later one, once per occurrence. A source row
    // that was altered, or one added to the sources, would be left over and fail the comparison.
    QStringList changed = after.split(QLatin1Char('\n'));
    for (const QString &line : sources.split(QLatin1Char('\n')))
        changed.removeOne(line);
    QCOMPARE(changed, QStringList());

    QVector<QVector<double>> points;
    const QString shape =
            sql(QStringLiteral("SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = '%1';").arg(id))
                    .trimmed();
    // Both sources have a shape, so the result keeps them as two parts of a multi-line. With two
    // points in each part the reader must find four points.
    QVERIFY2(shape.startsWith(QLatin1String("MULTILINESTRING ZM (")), qPrintable(shape));
    QVERIFY2(TestSupport::ogrReads(shape, &points), qPrintable(shape));
    QCOMPARE(points.size(), 4);
    // The upstream part comes first.
    QCOMPARE(points.first(), (QVector<double>{0, 0, 0, 0}));

    // The inclination series: mU as it is, then mD reversed and negated; no zero runs.
    QCOMPARE(
            sql(QStringLiteral("SELECT MES_X_StartRef, printf('%g', MES_X_EndRef), MES_Y_StartRef, "
                               "MES_Y_EndRef, MES_X_AxisUnit FROM SECMES WHERE "
                               "MES_Inspection_FK = '%1';")
                        .arg(id))
                    .trimmed(),
            QStringLiteral("0|50|4|1|ft"));
    // The downstream points are turned round: x becomes 50 - x and y changes sign, so 20/5 becomes
    // 30/-5 and 0/4 becomes 50/-4. They start at 30 m, where the upstream series ends, so no gap
    // has to be filled. Point numbers run on from 1 to 5 across both series.
    QCOMPARE(sql(QStringLiteral(
                         "SELECT group_concat(P.MP_SortOrder || ':' || printf('%g', P.MP_X_Value) "
                         "|| '/' || printf('%g', P.MP_Y_Value), ' ') FROM (SELECT * FROM SECMP "
                         "ORDER BY "
                         "MP_SortOrder) P JOIN SECMES M ON M.MES_PK = P.MP_Measurement_FK "
                         "WHERE M.MES_Inspection_FK = '%1';")
                         .arg(id))
                     .trimmed(),
             QStringLiteral("1:0/1 2:10/2 3:30/3 4:30/-5 5:50/-4"));
}

// A combination needs one inspection of each direction, both belonging to the pipe. i2 runs
// downstream like id, i0 has direction 0, and "nope" is no inspection at all.
void TestCombineInspections::refusedPairs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("two downstream") << "id"
                                    << "i2";
    QTest::newRow("no direction") << "iu"
                                  << "i0";
    QTest::newRow("not an inspection of the pipe") << "iu"
                                                   << "nope";
}

void TestCombineInspections::refusedPairs()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(load(QString()));
    QVERIFY(combine(first, second) != int(ErrorNone));
    // The counts are those of the common rows, so a refused request must leave nothing behind in
    // these tables.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP; SELECT COUNT(*) FROM SECOBS; "
                                "SELECT COUNT(*) FROM SECMES;"))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"4", "5", "2"}));
}

// Date and time are stored in two columns, and the added second goes to just one of them. Which
// one gets it depends on the inspection the start is taken from.
void TestCombineInspections::startDates_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("later downstream day: its date, its time plus a second")
            << QString() << "2026-03-02 00:00:00.000|2026-03-02 08:00:01.000";
    // Moves the downstream date to the upstream day but leaves its time column alone. The second
    // now lands in the date, giving 00:00:01, and the upstream time of 10:00:00 is taken over
    // unchanged.
    QTest::newRow("same day: upstream date plus a second, upstream time")
            << "UPDATE SECINSP SET INS_StartDate = '2026-03-01 00:00:00.000' WHERE INS_PK = 'id';"
            << "2026-03-01 00:00:01.000|2026-03-01 10:00:00.000";
    // The upstream time is still there, but without a date it isn't used; both values come from
    // the downstream inspection.
    QTest::newRow("no upstream date: downstream date and time plus a second")
            << "UPDATE SECINSP SET INS_StartDate = NULL WHERE INS_PK = 'iu';"
            << "2026-03-02 00:00:00.000|2026-03-02 08:00:01.000";
}

void TestCombineInspections::startDates()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    QVERIFY(load(rows));
    QString id;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    QCOMPARE(sql(QStringLiteral("SELECT INS_StartDate, INS_StartTime FROM SECINSP WHERE "
                                "INS_PK = '%1';")
                         .arg(id))
                     .trimmed(),
             expected);
}

// The inspections cover 50 m of a pipe recorded as 40 m, so the pipe's length has to be raised.
// Measured from the old length, d1 would land at 40 - 5 = 35 m instead of 45 m.
void TestCombineInspections::longerInspectionsRaiseThePipeLength()
{
    QVERIFY(load(QStringLiteral("UPDATE SECTION SET OBJ_Length = 40;")));
    QString id;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    QCOMPARE(sql(QStringLiteral("SELECT printf('%g', OBJ_Length) FROM SECTION;")).trimmed(),
             QStringLiteral("50"));
    // Downstream distances are measured from the combined length.
    QCOMPARE(sql(QStringLiteral("SELECT printf('%g', MAX(OBS_Distance)) FROM SECOBS WHERE "
                                "OBS_Inspection_FK = '%1';")
                         .arg(id))
                     .trimmed(),
             QStringLiteral("45"));
}

void TestCombineInspections::sparseSources_data()
{
    // Rows that take something from the sources, a query on the result (%1 the new inspection's
    // id) and what it answers.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    // Missing observations don't stop the inclination measurement from being combined, hence the 1
    // at the end. The 4 counts the common media rows, the deleted one included.
    QTest::newRow("inspections without observations")
            << "DELETE FROM SECOBS WHERE OBS_Inspection_FK IN ('iu','id');"
            << "SELECT (SELECT count(*) FROM SECOBS WHERE OBS_Inspection_FK = '%1') || ' ' || "
               "(SELECT count(*) FROM SECOBSMM WHERE OMM_Observation_FK NOT IN (SELECT OBS_PK "
               "FROM SECOBS)) || ' ' || (SELECT count(*) FROM SECMES WHERE MES_Inspection_FK = "
               "'%1');"
            // The media rows of the removed sources stay as the only orphans; no new ones.
            << "0 4 1";
    // A pipe without a length is treated like one that is too short: it gets the combined 50 m,
    // and d1 again lands at 45 m.
    QTest::newRow("pipe without a length")
            << "UPDATE SECTION SET OBJ_Length = NULL;"
            << "SELECT printf('%g', OBJ_Length) || ' ' || (SELECT printf('%g', MAX(OBS_Distance)) "
               "FROM SECOBS WHERE OBS_Inspection_FK = '%1') FROM SECTION;"
            << "50 45";
    // A single shape is taken over as it is, as a plain line string and not as a multi-line with
    // one part.
    QTest::newRow("only the upstream shape")
            << "UPDATE SECINSP SET INS_Shape_WKT = NULL WHERE INS_PK = 'id';"
            << "SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = '%1';"
            << "LINESTRING ZM (0 0 0 0, 30 0 0 30)";
    // The angle brackets keep an empty result visible after trimming and tell it from a query that
    // found no row.
    QTest::newRow("no shapes") << "UPDATE SECINSP SET INS_Shape_WKT = NULL;"
                               << "SELECT '<' || IFNULL(INS_Shape_WKT, '') || '>' FROM SECINSP "
                                  "WHERE INS_PK = '%1';"
                               << "<>";
    // The upstream inspection's texts are copied; the reversed ones cannot be made again.
    QTest::newRow("catalog of the downstream inspection not to be had")
            << "UPDATE SECINSP SET INS_Catalog_REF = 'nowhere' WHERE INS_PK = 'id';"
            << "SELECT group_concat(IFNULL(OBS_ReverseInsp, 0) || ':<' || IFNULL(OBS_Observation, "
               "'') || '>', "
               "' ') FROM (SELECT * FROM SECOBS WHERE OBS_Inspection_FK = '%1' ORDER BY "
               "OBS_SortOrder);"
            << "0:<Crack, at 3> 0:<Crack> 1:<> 1:<>";
}

void TestCombineInspections::sparseSources()
{
    QFETCH(QString, rows);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QVERIFY(load(rows));
    QString id;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    QVERIFY(!id.isEmpty());
    // arg() replaces each %1 in the text, so a query can use the new id more than once.
    QCOMPARE(sql(query.arg(id)).trimmed(), expected);
}

void TestCombineInspections::failingInsertFailsEverything()
{
    // The last rows of the combined inspection, its media rows, cannot be written.
    QVERIFY(load(QStringLiteral("UPDATE SECTION SET OBJ_Length = 40;"
                                "CREATE TRIGGER refuse BEFORE INSERT ON SECOBSMM BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END;")));
    // The trigger lets the media insert fail after other rows were written. In SQLite,
    // RAISE(ABORT) undoes just the failing statement, so the earlier inserts have to be rolled
    // back by the command itself.
    QVERIFY(combine(QStringLiteral("iu"), QStringLiteral("id")) != int(ErrorNone));
    // These are the counts of the common rows. The pipe is back at 40 m too, so raising its length
    // belongs to the same unit of work.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP; SELECT COUNT(*) FROM SECOBS; "
                                "SELECT COUNT(*) FROM SECOBSMM; SELECT COUNT(*) FROM SECMES; "
                                "SELECT printf('%g', OBJ_Length) FROM SECTION;"))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"4", "5", "4", "2", "40"}));
}

void TestCombineInspections::inclinationFailureKeepsTheCombination()
{
    // The inclination points cannot be written: the measurement is an addition, the combined
    // inspection and the raised length stand.
    QVERIFY(load(QStringLiteral("UPDATE SECTION SET OBJ_Length = 40;"
                                "CREATE TRIGGER refuse BEFORE INSERT ON SECMP BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END;")));
    QString id;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    // The four combined observations and the raised length of 50 m are stored. The measurement row
    // exists without points, and the 5 points counted are those of the two sources.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS WHERE OBS_Inspection_FK = '%1'; "
                                "SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = '%1'; "
                                "SELECT COUNT(*) FROM SECMP; "
                                "SELECT printf('%g', OBJ_Length) FROM SECTION;")
                         .arg(id))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"4", "1", "5", "50"}));
}

void TestCombineInspections::failedSortOrderIsStored()
{
    // The pipe must start out shorter than 50 m: only then is OBJ_Length updated, and that update
    // is what sets off the trigger below.
    QVERIFY(load(QStringLiteral("UPDATE SECTION SET OBJ_Length = 40;")));
    // SECINSP becomes a view whose sort order cannot be read once the pipe length was raised,
    // until the next inspection row is written: the query for the next sort order fails, and
    // nothing else does.
    const QString columns =
            sql(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('SECINSP') "
                               "WHERE name <> 'INS_SortOrder';"))
                    .trimmed();
    // Makes sure the column list was really read, because the view and the trigger below are built
    // from it.
    QVERIFY(columns.contains(QLatin1String("INS_PK")));
    // Turns the list into the values of the insert trigger: "a,b" becomes "NEW.a, NEW.b", in the
    // same order as the columns.
    QString news = columns;
    news.replace(QLatin1String(","), QLatin1String(", NEW.")).prepend(QLatin1String("NEW."));
    // The smallest 64-bit integer has no positive counterpart, so SQLite's abs() fails on it with
    // "integer overflow". It is written as a subtraction because its digits alone don't fit an
    // integer literal, and 0 * INS_SortOrder ties the expression to the row. The flag limits the
    // failure to the time between raising the length and inserting the inspection, and the INSTEAD
    // OF trigger keeps the view writable.
    sql(QStringLiteral(
                "CREATE TABLE FLAG (raised INTEGER); INSERT INTO FLAG VALUES (0);"
                "ALTER TABLE SECINSP RENAME TO SECINSP_ROWS;"
                "CREATE VIEW SECINSP AS SELECT %1, CASE WHEN (SELECT raised FROM FLAG) = 1 THEN "
                "abs(-9223372036854775807 - 1 + 0 * INS_SortOrder) ELSE INS_SortOrder END AS "
                "INS_SortOrder FROM SECINSP_ROWS;"
                "CREATE TRIGGER raise AFTER UPDATE OF OBJ_Length ON SECTION BEGIN "
                "UPDATE FLAG SET raised = 1; END;"
                "CREATE TRIGGER add_row INSTEAD OF INSERT ON SECINSP BEGIN "
                "INSERT INTO SECINSP_ROWS (%1, INS_SortOrder) VALUES (%2, NEW.INS_SortOrder); "
                "UPDATE FLAG SET raised = 0; END;")
                .arg(columns, news));
    QString id;
    // Has to exist before the request, so that the message of the failing query is caught.
    LogCapture log;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    // Proves that the query did fail; without this, the check of the stored order could pass for
    // another reason.
    QVERIFY(!log.linesContaining(QStringLiteral("integer overflow")).isEmpty());
    // Read from the renamed table, past the view. The failed query costs the inspection its place
    // in the order, which is stored as -1, but not its other values.
    QCOMPARE(sql(QStringLiteral("SELECT INS_SortOrder, INS_Control FROM SECINSP_ROWS WHERE "
                                "INS_PK = '%1';")
                         .arg(id))
                     .trimmed(),
             QStringLiteral("-1|6"));
}

// Mirrors left and right on a clock face: 3 becomes 12 - 3 = 9, while 12 and 6 lie on the axis and
// stay. A position of 0 counts as 12, so the result is 12 and not 0.
void TestCombineInspections::mirroredClockPositions()
{
    QCOMPARE(CCombineInspectionsCommand::mirroredClockPosition(12), 12);
    QCOMPARE(CCombineInspectionsCommand::mirroredClockPosition(3), 9);
    QCOMPARE(CCombineInspectionsCommand::mirroredClockPosition(6), 6);
    QCOMPARE(CCombineInspectionsCommand::mirroredClockPosition(0), 12);
}

void TestCombineInspections::inclinationSeries_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected");
    // The new measurement's X start, X end, Y start, Y end and X unit.
    QTest::addColumn<QString>("measurement");
    // With both measurements present, the X start, the Y start and the unit come from the
    // downstream one, the X end is the sum of both ends, 30 + 20 = 50, and the Y end is the
    // upstream Y start, 1.
    const QString both = QStringLiteral("0|50|4|1|ft");
    // A stretch without measurement is marked at each of its two ends by four points with value 0.
    // Ends next to measured data lie 0.0001 m off it, so a zero doesn't share its X with a
    // measured limit.
    const auto zeros = [](const char *x) {
        return QStringLiteral("%1/0 %1/0 %1/0 %1/0").arg(QLatin1String(x));
    };
    const QString upstream = QStringLiteral("0/1 10/2 30/3");
    const QString downstreamReversed = QStringLiteral("30/-5 50/-4");
    const QString deleteUp = QStringLiteral(
            "UPDATE SECMES SET MES_Deleted = '2026-01-01 00:00:00.000' WHERE MES_PK = 'mu';");
    const QString deleteDown = QStringLiteral(
            "UPDATE SECMES SET MES_Deleted = '2026-01-01 00:00:00.000' WHERE MES_PK = 'md';");
    // Deleted measurements count as absent. With none left, no measurement is created, so both
    // expected texts are empty.
    QTest::newRow("no measurements") << deleteUp + deleteDown << QString() << QString();
    // The upstream data starts at 2 m, so the stretch from 0 to 1.9999 is filled with zeros in
    // front of it.
    QTest::newRow("upstream starting at 2 m")
            << "UPDATE SECMES SET MES_X_StartRef = 2 WHERE MES_PK = 'mu';"
            << QStringList{zeros("0"), zeros("1.9999"), upstream, downstreamReversed}.join(' ')
            << both;
    // The gap follows the start and end references, not the points: upstream ends at 20 m and
    // downstream begins at 50 - 15 = 35 m, giving zeros at 20.0001 and 34.9999. The upstream point
    // at 30 m is kept all the same, and the X end is 20 + 15 = 35.
    QTest::newRow("a gap between the stretches")
            << "UPDATE SECMES SET MES_X_EndRef = 20 WHERE MES_PK = 'mu';"
               "UPDATE SECMES SET MES_X_EndRef = 15 WHERE MES_PK = 'md';"
            << QStringList{upstream, zeros("20.0001"), zeros("34.9999"), downstreamReversed}.join(
                       ' ')
            << "0|35|4|1|ft";
    // Alone, the downstream measurement keeps its own limits and unit, but its points are still
    // reversed and placed from 50 m. The zeros reach from 0 to just before 35 m.
    QTest::newRow("downstream only")
            << deleteUp + "UPDATE SECMES SET MES_X_EndRef = 15 WHERE MES_PK = 'md';"
            << QStringList{zeros("0"), zeros("34.9999"), downstreamReversed}.join(' ')
            << "0|15|4|5|ft";
    // Upstream alone has its Y limits swapped from 1 and 3 to 3 and 1, and zeros fill the rest of
    // the pipe up to 50 m.
    QTest::newRow("upstream only")
            << deleteDown << QStringList{upstream, zeros("30.0001"), zeros("50")}.join(' ')
            << "0|30|3|1|m";
    // The pipe's length is raised to the combined 50 m: the downstream points are placed from
    // there, as on a pipe of 50 m.
    QTest::newRow("pipe shorter than the combined length")
            << "UPDATE SECTION SET OBJ_Length = 40;"
            << QStringList{upstream, downstreamReversed}.join(' ') << both;
    // Starting at 3 m from the far end leaves 50 - 3 = 47 m to 50 m unmeasured, so here the zeros
    // come last.
    QTest::newRow("downstream starting at 3 m")
            << "UPDATE SECMES SET MES_X_StartRef = 3 WHERE MES_PK = 'md';"
            << QStringList{upstream, downstreamReversed, zeros("47.0001"), zeros("50")}.join(' ')
            << "3|50|4|1|ft";
}

void TestCombineInspections::inclinationSeries()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    QFETCH(QString, measurement);
    QVERIFY(load(rows));
    QString id;
    QCOMPARE(combine(QStringLiteral("iu"), QStringLiteral("id"), &id), int(ErrorNone));
    // group_concat() gives NULL when there are no points, and IFNULL turns that into the empty
    // text the first row expects.
    QCOMPARE(sql(QStringLiteral("SELECT IFNULL(group_concat(printf('%g', P.MP_X_Value) || '/' || "
                                "printf('%g', P.MP_Y_Value), ' '), '') FROM (SELECT * FROM SECMP "
                                "ORDER BY MP_SortOrder) P JOIN SECMES M ON M.MES_PK = "
                                "P.MP_Measurement_FK WHERE M.MES_Inspection_FK = '%1';")
                         .arg(id))
                     .trimmed(),
             expected);
    // Every point number from 1 to the last is used once.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(DISTINCT P.MP_SortOrder) = COUNT(*) AND "
                                "IFNULL(MAX(P.MP_SortOrder), 0) = COUNT(*) FROM SECMP P JOIN "
                                "SECMES M ON M.MES_PK = P.MP_Measurement_FK WHERE "
                                "M.MES_Inspection_FK = '%1';")
                         .arg(id))
                     .trimmed(),
             QStringLiteral("1"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = '%1';")
                         .arg(id))
                     .trimmed(),
             expected.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    // Without a measurement the query returns no row, and the empty output equals the row's null
    // QString, since QString compares null and empty as equal.
    QCOMPARE(sql(QStringLiteral("SELECT MES_X_StartRef || '|' || printf('%g', MES_X_EndRef) || "
                                "'|' || MES_Y_StartRef || '|' || MES_Y_EndRef || '|' || "
                                "IFNULL(MES_X_AxisUnit, '') FROM SECMES WHERE MES_Inspection_FK "
                                "= '%1';")
                         .arg(id))
                     .trimmed(),
             measurement);
}

QTEST_MAIN(TestCombineInspections)
#include "tst_combineinspections.moc"
