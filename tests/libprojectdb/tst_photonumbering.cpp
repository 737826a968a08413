#include "projectfixture.h"
#include "sqlite3tool.h"

#include "libprojectdb/models/cregenerateobservationpicturenumberingcommand.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Numbering = CRegenerateObservationPictureNumberingCommand;

namespace {

// Pipes S1, S2 (sections) and L1 (lateral), node N1; observations with photos in both slots,
// observations at the same distance, "umfo" observations, videos and deleted rows.
const char *const numberingRows =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1','prj-P','SEC','S1',1),('s2','prj-P','SEC','S2',2),('l1','prj-P','LAT','L1',3),"
        "('s3','prj-P','SEC','S3',4);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder, "
        "INS_Deleted) VALUES ('i1','s1','SEC','I1',1,NULL),('i2','s2','SEC','I2',1,NULL),"
        "('i3','l1','SEC','I3',1,NULL),('ix','s1','SEC','IX',0,'2026-01-01 00:00:00.000'),"
        "('i4','s3','SEC','I4',1,NULL);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, OBS_SortOrder, "
        "OBS_TimeStamp) VALUES "
        "('a','i1','BAB',1,1,NULL),('u','i1','umfo',1.5,2,NULL),('b','i1','BAC',2,3,NULL),"
        "('v','i1','BAD',0.5,0,NULL),"
        "('d','i2','BAB',4,2,NULL),('e','i2','BAB',4,1,NULL),('c','i2','BAB',5,3,NULL),"
        "('f','i3','BAB',1,1,NULL),('g','i3','UMFO',2,2,NULL),('x','ix','BAB',0,1,NULL),"
        // Same distance and sort order: the time stamp, then the id decides.
        "('k','i4','BAB',1,1,'2026-01-02 00:00:00.000'),"
        "('j','i4','BAB',1,1,'2026-01-03 00:00:00.000'),"
        "('q','i4','BAB',2,2,'2026-01-01 00:00:00.000'),"
        "('m','i4','BAB',2,2,'2026-01-01 00:00:00.000');"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_SortOrder, "
        "OMM_Deleted, OMM_FileName) VALUES "
        "('a1','a','PI1','old',1,NULL,'f'),('a2','a','PI2',NULL,2,NULL,'f'),('b1','b','PI1','2',1,"
        "NULL,'f'),"
        "('u1','u','PI1','keep',1,NULL,'f'),('v1','v','CLI','clip',1,NULL,'f'),"
        "('bd','b','PI2','gone',2,'2026-01-01 00:00:00.000','f'),"
        "('d1','d','PI1','',1,NULL,'f'),('e1','e','PI2','',1,NULL,'f'),('c2','c','PI2','',1,NULL,'"
        "f'),"
        "('f1','f','PI1','',1,NULL,'f'),('g1','g','PI1','',1,NULL,'f'),('x1','x','PI1','deleted',1,"
        "NULL,'f'),('k1','k','PI1','',1,NULL,'f'),('j1','j','PI1','',1,NULL,'f'),"
        "('q1','q','PI1','',1,NULL,'f'),('m1','m','PI1','',1,NULL,'f');"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-P','NOD','N1',1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('ni','n1','NOD','NI',1);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Depth, OBS_SortOrder) "
        "VALUES ('h','ni','DAA',1,1);"
        "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_SortOrder, "
        "OMM_FileName) VALUES ('h2','h','PI2','',2,'f'),('h1','h','PI1','',1,'f');";

const char *const keyQuery =
        "SELECT group_concat(OMM_PK || '=' || IFNULL(OMM_Key, ''), ' ') FROM (SELECT OMM_PK, "
        "OMM_Key FROM SECOBSMM UNION ALL SELECT OMM_PK, OMM_Key FROM NODOBSMM ORDER BY 1);";

const char *const stampQuery =
        "SELECT group_concat(OMM_PK || '@' || IFNULL(OMM_TimeStamp, ''), ' ') FROM (SELECT "
        "OMM_PK, OMM_TimeStamp FROM SECOBSMM UNION ALL SELECT OMM_PK, OMM_TimeStamp FROM "
        "NODOBSMM ORDER BY 1);";

} // namespace

class TestPhotoNumbering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void suffixes_data();
    void suffixes();
    void numbering();
    void failedPassChangesNothing();

private:
    // Loads a fresh fixture project; runs the request and answers its error value.
    bool load(QSharedPointer<CProjectObject> &project);
    int regenerate(const QSharedPointer<CProjectObject> &project);

    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_files;
};

void TestPhotoNumbering::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestPhotoNumbering::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

bool TestPhotoNumbering::load(QSharedPointer<CProjectObject> &project)
{
    static int round = 0;
    // One number for the folder and the rows: arguments are evaluated in no fixed order.
    const int number = ++round;
    if (!TestSupport::createFixtureProject(
                m_dir.path(), QStringLiteral("P%1").arg(number),
                QString::fromLatin1(numberingRows)
                        .replace(QLatin1String("prj-P"), QStringLiteral("prj-P%1").arg(number)),
                QString(), m_files))
        return false;
    project = TestSupport::loadFixtureProject(m_files.folder);
    return project != nullptr;
}

int TestPhotoNumbering::regenerate(const QSharedPointer<CProjectObject> &project)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy done(&manager, &CProjectDBAccessManager::observationPictureNumberingRegenerated);
    const OperationId id = manager.regenerateObservationPictureNumbering(project);
    if (!done.wait(10000) || done.first().at(0).value<OperationId>() != id)
        return -1;
    return done.first().at(1).toInt();
}

void TestPhotoNumbering::suffixes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("alphabetic");
    QTest::addColumn<QString>("photo");
    QTest::newRow("-3") << -3 << QString() << QString();
    QTest::newRow("0") << 0 << QString() << QString();
    QTest::newRow("1") << 1 << "a"
                       << "b";
    QTest::newRow("25") << 25 << "y"
                        << "z";
    QTest::newRow("26") << 26 << "z"
                        << "aa";
    QTest::newRow("27") << 27 << "aa"
                        << "ab";
    QTest::newRow("52") << 52 << "az"
                        << "ba";
    QTest::newRow("702") << 702 << "zz"
                         << "aaa";
    QTest::newRow("703") << 703 << "aaa"
                         << "aab";
}

void TestPhotoNumbering::suffixes()
{
    QFETCH(int, n);
    QFETCH(QString, alphabetic);
    QFETCH(QString, photo);
    QCOMPARE(Numbering::alphabeticSuffix(n), alphabetic);
    QCOMPARE(Numbering::suffixForPhoto(n), photo);
    QCOMPARE(Numbering::keyForPhoto(10, 1), QStringLiteral("10b"));
    QCOMPARE(Numbering::keyForPhoto(7, 0), QStringLiteral("7"));
}

void TestPhotoNumbering::numbering()
{
    QSharedPointer<CProjectObject> project;
    QVERIFY(load(project));
    // A loaded photo learns its new key once the numbering is stored.
    const CDomainObjectPointer loaded =
            CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(
                    CDatabaseLibrary::dbAccessManager())
                    ->dataProvider()
                    .lookupObject(ObjectTypeNodeObservationPhoto, QStringLiteral("h2"), *project);
    QVERIFY(loaded);
    QCOMPARE(loaded->readValue(QStringLiteral("OMM_Key")).toString(), QString());
    QCOMPARE(regenerate(project), int(ErrorNone));
    QCOMPARE(loaded->readValue(QStringLiteral("OMM_Key")).toString(), QStringLiteral("1b"));
    // S1: a 1 and 1b, b 2 (its deleted photo keeps its key), the "umfo" photo keeps its key;
    // S2 goes on from 3, e before d at the same distance; S3 goes on from 6, k before j by their
    // time stamps, m before q by their ids; L1 starts at 1 again and counts
    // "UMFO" there; N1 starts at 1 again. The deleted inspection's photo and the video keep
    // their keys.
    QCOMPARE(runSqlite3(m_files.database, QString::fromLatin1(keyQuery)).trimmed(),
             QStringLiteral("a1=1 a2=1b b1=2 bd=gone c2=5b d1=4 e1=3b f1=1 g1=2 h1=1 h2=1b "
                            "j1=7 k1=6 m1=8 q1=9 u1=keep v1=clip x1=deleted"));
    const QString stamps = runSqlite3(m_files.database, QString::fromLatin1(stampQuery));
    // b1 already had its key: no time stamp.
    QVERIFY(stamps.contains(QLatin1String("b1@ ")));
    QVERIFY(!stamps.contains(QLatin1String("a1@ ")));

    // A second run writes nothing: no key and no time stamp changes.
    QCOMPARE(regenerate(project), int(ErrorNone));
    QCOMPARE(runSqlite3(m_files.database, QString::fromLatin1(stampQuery)), stamps);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestPhotoNumbering::failedPassChangesNothing()
{
    QSharedPointer<CProjectObject> project;
    QVERIFY(load(project));
    const QString before = runSqlite3(m_files.database, QString::fromLatin1(keyQuery));
    // The node pass, which runs after the section passes, cannot run.
    bool ok = false;
    runSqlite3(m_files.database, QStringLiteral("ALTER TABLE NODINSP RENAME TO NODINSP_GONE;"),
               &ok);
    QVERIFY(ok);
    QVERIFY(regenerate(project) != int(ErrorNone));
    QCOMPARE(runSqlite3(m_files.database, QString::fromLatin1(keyQuery)), before);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

QTEST_MAIN(TestPhotoNumbering)
#include "tst_photonumbering.moc"
