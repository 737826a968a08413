/*
 * Tests how recorded value changes and deletions reach the project database and the objects in
 * memory. A CDBChangeRecorder collects the records, a small command writes them within an
 * operation, and loaded objects are then updated and their listeners told. The tests read the rows
 * back with the sqlite3 tool, so the library does not vouch for its own writing, and take the
 * notifications from a recording processor. init gives each test function, and each data row, a
 * fresh database with the sections s1, s2 and s3.
 */
#include "domaintestsupport.h"
#include "sqlite3tool.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/core/cdomainobjectpreloader.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::RecordingProcessor;

namespace {

// Writes the recorder's changes the way the object commands do: in the main phase, inside the
// project transaction, and hands the loaded objects' changes to the post-run update.
class RecordingCommand : public CDomainCommand
{
public:
    // The recorder is kept by reference and must outlive the operation's execute; run ensures it
    // by taking the recorder from its caller.
    RecordingCommand(CDomainOperation &operation, const CDBChangeRecorder &recorder)
        : CDomainCommand(operation, CommandExecutionMain), m_recorder(recorder)
    { }
    int execute() override
    {
        // A failed write becomes OperationResultFailed, the result aFailedOperationChangesNoObject
        // expects from the whole operation.
        return CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
                       m_recorder.objectValueChangeRecordList(), operation())
                       ? OperationResultSuccess
                       : OperationResultFailed;
    }
    // With the project transaction a failed pass leaves no partial write; calling the processor
    // directly, as aFailingRecordStopsThePass does, has no such cover.
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    const CDBChangeRecorder &m_recorder;
};

} // namespace

// The providers and the processor live for the whole run, while the database file changes with
// each test; init and cleanup keep one test's state from the next.
class TestChangeRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recordsRoundLengthsOnly_data();
    void recordsRoundLengthsOnly();
    void emptyPassWritesNothing();
    void changesOfOneRowGiveOneStampAndGroupedNotifications();
    void unloadedObjectsAreWrittenButNotNotified();
    void deleteRecordsRemoveRowsWithoutStamp();
    void aFailingRecordStopsThePass();
    void aFailedOperationChangesNoObject();
    void pendingEditsSurviveAWrittenSideChange();
    void aColumnTheObjectDoesNotHoldIsOnlyNotified();

private:
    CDomainObjectPointer loadedSection(const QString &id);
    QString column(const QString &id, const QString &name);
    // The default source id 4 has to come back in the notifications, where one test looks for it.
    void run(const CDBChangeRecorder &recorder, int expectedResult = 0, int sourceId = 4);

    QTemporaryDir m_dir;
    QString m_file;
    // The data provider is built on this member and the next one. It is declared last, so it is
    // destroyed before them.
    CSingleDBRuntimeDataProvider m_runtimeProvider;
    RecordingProcessor m_processor;
    QScopedPointer<CDomainDataProvider> m_dataProvider;
};

void TestChangeRecording::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The table descriptors come first and the preloader second; cleanupTestCase takes them down
    // in the opposite order.
    CTableDescriptors::initialize();
    CDomainObjectPreloader::initialize();
    m_dataProvider.reset(new CDomainDataProvider(m_runtimeProvider, m_processor));
}

void TestChangeRecording::cleanupTestCase()
{
    CDomainObjectPreloader::finalize();
    CTableDescriptors::finalize();
}

void TestChangeRecording::init()
{
    // The counter outlives the single call, so the files are p1.db3, p2.db3 and so on, and no test
    // meets the rows of an earlier one.
    static int round = 0;
    m_file = m_dir.filePath(QStringLiteral("p%1.db3").arg(++round));
    QVERIFY(CDatabaseFileCreator::createProjectDatabase(m_file));
    bool ok = false;
    // OBJ_TimeStamp is not filled, so a stamp found later comes from the pass under test. "Old" in
    // the street shows whether a row was written.
    runSqlite3(m_file,
               QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type) VALUES "
                              "('prj','P','STD');"
                              "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                              "OBJ_Street, OBJ_SortOrder) VALUES ('s1','prj','SEC','S1','Old',1),"
                              "('s2','prj','SEC','S2','Old',2),('s3','prj','SEC','S3','Old',3);"),
               &ok);
    QVERIFY(ok);
    // The file path serves as the connection name, which points the shared runtime data at the new
    // database.
    m_runtimeProvider.runtimeData().setConnectionName(m_file);
    // The processor is shared, and the tests compare exact counts, so the notifications of the
    // previous test must go.
    m_processor.valueChanges.clear();
    m_processor.valuesChanges.clear();
}

void TestChangeRecording::cleanup()
{
    // The three ids are unregistered whether or not the test loaded them; an object left behind
    // would be taken for a loaded one in the next test.
    for (const char *id : {"s1", "s2", "s3"})
        m_runtimeProvider.runtimeData().unregisterObject(DBTableTypeSection, QLatin1String(id));
    // Closes the connections to this test's file before init moves on to the next.
    ConnectionManager::instance()->closeAll();
}

// Creates the section, registers it and reads its row. Being registered is what makes a pass
// update and notify the object, so a test that skips this call sees the row change alone.
CDomainObjectPointer TestChangeRecording::loadedSection(const QString &id)
{
    const CDomainObjectPointer object = CDomainObjectFactory::createObject(
            ObjectTypeSection, id, CParentRef(DBTableTypeProject, QStringLiteral("prj")),
            *m_dataProvider, m_processor, {});
    m_runtimeProvider.runtimeData().registerObject(DBTableTypeSection, object);
    object->reloadObject();
    return object;
}

// Reads one value with the sqlite3 tool. NULL and empty text both come back as an empty string,
// which is how a missing stamp is recognised.
QString TestChangeRecording::column(const QString &id, const QString &name)
{
    return runSqlite3(m_file,
                      QStringLiteral("SELECT %1 FROM SECTION WHERE OBJ_PK = '%2';").arg(name, id));
}

void TestChangeRecording::run(const CDBChangeRecorder &recorder, int expectedResult, int sourceId)
{
    // The operation lives just for this call, so the tests look at the database and the objects
    // after it has ended.
    CDomainOperation operation(*m_dataProvider, m_processor, m_runtimeProvider.runtimeData(), 1,
                               OperationTypeWriteChangeSet, sourceId);
    // No pointer is kept: the command joins the operation through its base constructor, and
    // execute then runs it.
    new RecordingCommand(operation, recorder);
    operation.execute();
    // A mismatch here marks the test as failed but returns only from this helper; the caller goes
    // on with its own checks.
    QCOMPARE(operation.operationResult(), expectedResult);
}

void TestChangeRecording::recordsRoundLengthsOnly_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    // Lengths and distances are rounded to five decimals: 1.2345678 becomes 1.23457 and 2.000004
    // becomes 2. The same number under a text column stays as it is.
    QTest::newRow("length") << "OBJ_Length" << QVariant(1.2345678) << QVariant(1.23457);
    QTest::newRow("distance") << "OBS_Distance" << QVariant(2.000004) << QVariant(2.0);
    QTest::newRow("text column") << "OBJ_Street" << QVariant(1.2345678) << QVariant(1.2345678);
}

void TestChangeRecording::recordsRoundLengthsOnly()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    CDBChangeRecorder recorder;
    // Two records of the same change, one with a previous value and one without.
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"), key, value,
                                  QStringLiteral("before"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"), key, value);
    const auto &records = recorder.objectValueChangeRecordList();
    QCOMPARE(records.at(0).objectValue().toDouble(), stored.toDouble());
    // A previous value that was given is kept as it is, even a text under a length column.
    QCOMPARE(records.at(0).objectPrevValue(), QVariant(QStringLiteral("before")));
    // Without a previous value the record takes the new one, already rounded, in its place.
    QCOMPARE(records.at(1).objectPrevValue().toDouble(), stored.toDouble());
    QVERIFY(!records.at(0).isObjectDelete());
}

// An empty list counts as success, but it must leave no trace: no update command in the operation
// and no time stamp in a row.
void TestChangeRecording::emptyPassWritesNothing()
{
    CDBChangeRecorder recorder;
    CDomainOperation operation(*m_dataProvider, m_processor, m_runtimeProvider.runtimeData(), 1,
                               OperationTypeWriteChangeSet, -1);
    QVERIFY(CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
            recorder.objectValueChangeRecordList(), operation));
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
            recorder.objectValueChangeRecordList(), operation);
    QVERIFY(operation.postRunCommands().isEmpty());
    QCOMPARE(column(QStringLiteral("s1"), QStringLiteral("OBJ_TimeStamp")), QString());
}

// Three records for one row lead to three single notifications in the order of the records, one
// grouped notification naming the three columns, and one time stamp on the row.
void TestChangeRecording::changesOfOneRowGiveOneStampAndGroupedNotifications()
{
    const CDomainObjectPointer s1 = loadedSection(QStringLiteral("s1"));
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Key"), QStringLiteral("S1b"),
                                  QStringLiteral("S1"));
    // Recorded without a previous value, between two records that have one.
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Length"), 1.2345678);
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("New"),
                                  QStringLiteral("Old"));
    run(recorder);
    QCOMPARE(column(QStringLiteral("s1"), QStringLiteral("OBJ_Key")), QStringLiteral("S1b"));
    // The rounded length is what reaches the database, not the recorded 1.2345678.
    QCOMPARE(column(QStringLiteral("s1"), QStringLiteral("OBJ_Length")), QStringLiteral("1.23457"));
    // The stamp is text with a blank between date and time and exactly three digits of
    // milliseconds.
    QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(column(QStringLiteral("s1"), QStringLiteral("OBJ_TimeStamp")))
                    .hasMatch());
    // A row without a record gets no stamp.
    QCOMPARE(column(QStringLiteral("s2"), QStringLiteral("OBJ_TimeStamp")), QString());
    QCOMPARE(m_processor.valueChanges.size(), 3);
    QCOMPARE(m_processor.valueChanges.at(0).key, QStringLiteral("OBJ_Key"));
    QCOMPARE(m_processor.valueChanges.at(0).previous, QVariant(QStringLiteral("S1")));
    QCOMPARE(m_processor.valueChanges.at(2).sourceId, 4);
    QCOMPARE(m_processor.valuesChanges.size(), 1);
    QCOMPARE(m_processor.valuesChanges.first().second,
             (QList<QString>{"OBJ_Key", "OBJ_Length", "OBJ_Street"}));
    // The object in memory shows the written values without having been reloaded by the test.
    QCOMPARE(s1->readValue(QStringLiteral("OBJ_Key")), QVariant(QStringLiteral("S1b")));
    QCOMPARE(s1->readValue(QStringLiteral("OBJ_Street")), QVariant(QStringLiteral("New")));
    QVERIFY(s1->isLoaded());
}

void TestChangeRecording::unloadedObjectsAreWrittenButNotNotified()
{
    // s2 is never registered as an object here, so the pass has a row to write but nobody to tell.
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s2"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("New"));
    run(recorder);
    QCOMPARE(column(QStringLiteral("s2"), QStringLiteral("OBJ_Street")), QStringLiteral("New"));
    QVERIFY(m_processor.valueChanges.isEmpty());
    QVERIFY(m_processor.valuesChanges.isEmpty());
}

void TestChangeRecording::deleteRecordsRemoveRowsWithoutStamp()
{
    CDBChangeRecorder recorder;
    recorder.addObjectDelete(ObjectTypeSection, QStringLiteral("s2"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s3"),
                                  QStringLiteral("OBJ_SortOrder"), 2);
    QVERIFY(recorder.objectValueChangeRecordList().first().isObjectDelete());
    // A deletion concerns the whole row, so its record has no column name.
    QCOMPARE(recorder.objectValueChangeRecordList().first().objectKey(), QString());
    run(recorder);
    // s2 is gone and s1 was not touched, so s3, whose sort order changed, is the one row with a
    // stamp.
    QCOMPARE(runSqlite3(m_file, QStringLiteral("SELECT group_concat(OBJ_PK) FROM SECTION "
                                               "WHERE OBJ_TimeStamp IS NOT NULL;")),
             QStringLiteral("s3"));
    // Three sections less the deleted one.
    QCOMPARE(runSqlite3(m_file, QStringLiteral("SELECT COUNT(*) FROM SECTION;")),
             QStringLiteral("2"));
}

void TestChangeRecording::aFailingRecordStopsThePass()
{
    CDBChangeRecorder recorder;
    // The second of four records names a column that does not exist: the first lies before the
    // failure, the other two after it, one for each remaining section.
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("one"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("NoSuchColumn"), QStringLiteral("two"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s2"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("three"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s3"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("four"));
    CDomainOperation operation(*m_dataProvider, m_processor, m_runtimeProvider.runtimeData(), 1,
                               OperationTypeWriteChangeSet, -1);
    TestSupport::LogCapture log;
    // Called directly and not through run, so no command asks for a transaction.
    QVERIFY(!CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
            recorder.objectValueChangeRecordList(), operation));
    // Outside a transaction the first write stays; nothing after the failure is written.
    QCOMPARE(column(QStringLiteral("s1"), QStringLiteral("OBJ_Street")), QStringLiteral("one"));
    QCOMPARE(column(QStringLiteral("s2"), QStringLiteral("OBJ_Street")), QStringLiteral("Old"));
    QCOMPARE(column(QStringLiteral("s3"), QStringLiteral("OBJ_Street")), QStringLiteral("Old"));
    // Even s1, whose street was written, has no stamp: a pass that fails leaves the rows
    // unstamped.
    QCOMPARE(runSqlite3(m_file, QStringLiteral("SELECT COUNT(OBJ_TimeStamp) FROM SECTION;")),
             QStringLiteral("0"));
}

void TestChangeRecording::aFailedOperationChangesNoObject()
{
    const CDomainObjectPointer s1 = loadedSection(QStringLiteral("s1"));
    CDBChangeRecorder recorder;
    // The same pair of a good and a failing record as in the test before, this time inside the
    // operation's transaction.
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Street"), QStringLiteral("one"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("NoSuchColumn"), QStringLiteral("two"));
    TestSupport::LogCapture log;
    run(recorder, OperationResultFailed);
    // The street had been set to "one" before the failure; reading "Old" shows that the
    // transaction was rolled back.
    QCOMPARE(column(QStringLiteral("s1"), QStringLiteral("OBJ_Street")), QStringLiteral("Old"));
    // The object is updated after the main phase has succeeded, so it keeps its value and no
    // listener hears of the change.
    QCOMPARE(s1->readValue(QStringLiteral("OBJ_Street")), QVariant(QStringLiteral("Old")));
    QVERIFY(m_processor.valueChanges.isEmpty());
}

void TestChangeRecording::pendingEditsSurviveAWrittenSideChange()
{
    const CDomainObjectPointer s1 = loadedSection(QStringLiteral("s1"));
    // Three unsaved edits with different fates: the street is not in the pass, the key is written
    // with the same value, and the city is written with a different one.
    s1->updateValue(QStringLiteral("OBJ_Street"), QStringLiteral("Edited"));
    s1->updateValue(QStringLiteral("OBJ_Key"), QStringLiteral("K-written"));
    s1->updateValue(QStringLiteral("OBJ_City"), QStringLiteral("Newer"));
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_SortOrder"), 5);
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_Key"), QStringLiteral("K-written"));
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("OBJ_City"), QStringLiteral("Older"));
    run(recorder);
    // The sort order had no pending edit, so the written value simply becomes the object's value.
    QCOMPARE(s1->readValue(QStringLiteral("OBJ_SortOrder")).toInt(), 5);
    // The street and the city are still unsaved, so the object must go on reporting itself as
    // modified.
    QVERIFY(s1->isModified());
    const CDomainObjectChangeSet pending = s1->getChanges();
    QCOMPARE(pending.readValue(ObjectTypeSection, QStringLiteral("OBJ_Street")),
             QVariant(QStringLiteral("Edited")));
    // The written key settled its pending change; a newer edit of the city stays.
    QVERIFY(!pending.containsValue(ObjectTypeSection, QStringLiteral("OBJ_Key")));
    QCOMPARE(s1->readValue(QStringLiteral("OBJ_City")), QVariant(QStringLiteral("Newer")));
    // The written city becomes the value the edit is measured against: the original is now
    // "Older", while reading the object still gives "Newer".
    QCOMPARE(s1->readOriginalValue(QStringLiteral("OBJ_City")), QVariant(QStringLiteral("Older")));
}

// A virtual column is no column of the row: nothing is written, the pass still succeeds, and the
// loaded object is told of it without taking a value for it.
void TestChangeRecording::aColumnTheObjectDoesNotHoldIsOnlyNotified()
{
    const CDomainObjectPointer s1 = loadedSection(QStringLiteral("s1"));
    // Checks the premise that the object has no such value beforehand, so that the same check
    // after the pass means something.
    QVERIFY(!s1->values().contains(QStringLiteral("V_Shown")));
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(ObjectTypeSection, QStringLiteral("s1"),
                                  QStringLiteral("V_Shown"), QStringLiteral("x"));
    // run expects success, so a failure caused by the unknown column would show here.
    run(recorder);
    QCOMPARE(m_processor.valueChanges.size(), 1);
    QCOMPARE(m_processor.valueChanges.first().key, QStringLiteral("V_Shown"));
    QVERIFY(!s1->values().contains(QStringLiteral("V_Shown")));
    // The grouped notification comes as well, although no row was written.
    QCOMPARE(m_processor.valuesChanges.size(), 1);
}

// These tests need no window, so the guiless main, with its QCoreApplication, is enough.
QTEST_GUILESS_MAIN(TestChangeRecording)
#include "tst_changerecording.moc"
