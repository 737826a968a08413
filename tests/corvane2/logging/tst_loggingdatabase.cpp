// The logging database as the program opens it: a new file, the stored schema versions, the
// application versions and the lookup rows; and the controller's road of a UI message.
#include "loggingfixture.h"

#include "databaseeventlogger.h"
#include "databaseinitialiser.h"
#include "loggingcontroller.h"

#include "liblogdb/loggingdatabase.h"
#include "liblogdb/loggingtablemodel.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using LoggingFixture::sqlite;
using LoggingFixture::sqliteExec;
using LoggingFixture::sqliteValue;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::DatabaseInitialiser;
using Velk::LoggingController;
namespace Db = Velk::LoggingDatabase;

namespace {

// Makes one start against the file. The database object is owned here and destroyed on return, so
// a caller can start again on the same file, or read and change it with the sqlite helpers,
// without an object of this start still alive.
Db::DbErrors initialise(const QString &path)
{
    // Starts as UNDEFINED, so that a start which sets no result is not taken for Ok.
    Db::DbErrors result = Db::UNDEFINED;
    DatabaseInitialiser initialiser(path);
    std::unique_ptr<Db::LoggingDatabase> database(initialiser.initDatabase(result));
    return result;
}

// Gives the row counts in the fixed order of the list below, so "162", "7", "5", "3", "5", "4"
// reads as 162 device types, 7 units, 5 levels, 3 event types, 5 value types and 4 categories. A
// table added to the list shifts the expected values in several tests.
QStringList lookupCounts(const QString &file)
{
    QStringList counts;
    for (const char *table :
         {"device_types", "units", "levels", "event_types", "value_types", "categorys"})
        counts << sqliteValue(file, QStringLiteral("SELECT count(*) FROM %1;").arg(table));
    return counts;
}

// Returns a controller whose cleaning pass has ended, so that messages logged through it are
// written at once and not queued. The wait has to run the event loop, since the end of the
// cleaning is reported through it. After 30 seconds without that report the controller is
// destroyed and null comes back, which is why callers check the pointer before using it.
std::unique_ptr<LoggingController> readyController(const QString &folder)
{
    std::unique_ptr<LoggingController> controller(
            new LoggingController(folder, nullptr, UiMessenger::instance()));
    if (!QTest::qWaitFor([&]() { return controller->isReady(); }, 30000))
        return nullptr;
    return controller;
}

} // namespace

// The test functions share no data: init() gives each one an empty folder, and a function with a
// _data() partner gets a new folder for each row too. They do share the process, so the
// application version and the working directory carry over unless they are set back.
class TestLoggingDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newFile();
    void secondStartWritesNothing();
    void newApplicationVersionAddsOneRow();
    void storedVersions_data();
    void storedVersions();
    void emptyPathUsesWorkingDirectory();
    void lookupNameIsKept();
    void failedCreationKeepsNothing();
    void unusableFile_data();
    void unusableFile();

    void missingFolderUsesWorkingDirectory();
    void messagesBeforeCleaningAreStoredInOrder();
    void messagesAfterCleaningAreStored_data();
    void messagesAfterCleaningAreStored();
    void messageWithoutDevice_data();
    void messageWithoutDevice();
    void filterButtonsRoundTrip();
    void viewReReadOnlyWhileShown();

private:
    // Replacing the object removes the previous test's folder with the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Carries the name the controller gives its own file in that folder, so a test can prepare or
    // read with the sqlite helpers the very file a controller opens.
    QString m_file;
};

// Runs after a failed test as well; by then the controllers and models held in the test function's
// local variables are destroyed.
void TestLoggingDatabase::cleanup()
{
    LoggingFixture::dropDeferred();
}

void TestLoggingDatabase::init()
{
    // Set before every test because the version belongs to the whole process. Without this, a test
    // that runs after the one switching to 8.2.0 would find that version in its new file instead
    // of 8.1.0.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.1.0"));
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("log_db1_1_0.db3"));
}

void TestLoggingDatabase::newFile()
{
    QCOMPARE(initialise(m_file), Db::Ok);
    // The helper gives one string per row with the columns joined by "|". Thirteen tables are
    // expected; failedCreationKeepsNothing() counts the same number after its repaired start.
    QCOMPARE(sqlite(m_file, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;"),
             QStringList({"application_versions", "categorys", "database_versions", "device_types",
                          "devices", "event_types", "event_values", "events", "levels", "messages",
                          "units", "user_responses", "value_types"}));
    QCOMPARE(sqlite(m_file, "SELECT id, schemata_version, schema_min_compatible_version, "
                            "db_lib_version FROM database_versions;"),
             QStringList({"1|1.2.0|1.2.0|0.0.2"}));
    QCOMPARE(sqlite(m_file, "SELECT application_version FROM application_versions;"),
             QStringList({"8.1.0"}));
    QCOMPARE(lookupCounts(m_file), QStringList({"162", "7", "5", "3", "5", "4"}));
    // Sorted by id, so this pins the order in which the rows are numbered, not only their content:
    // type 10 stands second, before types 1 and 2.
    QCOMPARE(sqlite(m_file, "SELECT type, name FROM categorys ORDER BY id;"),
             QStringList({"0|General", "10|ExternalCategoryLast", "1|VELK", "2|Atex"}));
    // Samples both ends of the list and two types between them. Type 120 is the one
    // messageWithoutDevice() expects for a message that names no device.
    QCOMPARE(sqlite(m_file, "SELECT type, name FROM device_types WHERE type IN (-1, 110, 120, 255) "
                            "ORDER BY type;"),
             QStringList(
                     {"-1|CID_NONE", "110|CID_RT850", "120|CID_CTRLUNIT_RT850_HD", "255|CID_MAX"}));
    QCOMPARE(sqlite(m_file, "SELECT type, name FROM value_types ORDER BY type;").last(),
             QString("4|FirmwareVersion"));
}

// The second start must leave the tables as they are. Versions, applications and units are
// compared with every column, so a row rewritten under the same count shows too; the other lookup
// tables are compared by count.
void TestLoggingDatabase::secondStartWritesNothing()
{
    QCOMPARE(initialise(m_file), Db::Ok);
    const QStringList versions = sqlite(m_file, "SELECT * FROM database_versions;");
    const QStringList applications = sqlite(m_file, "SELECT * FROM application_versions;");
    const QStringList units = sqlite(m_file, "SELECT * FROM units;");
    QCOMPARE(initialise(m_file), Db::Ok);
    QCOMPARE(sqlite(m_file, "SELECT * FROM database_versions;"), versions);
    QCOMPARE(sqlite(m_file, "SELECT * FROM application_versions;"), applications);
    QCOMPARE(sqlite(m_file, "SELECT * FROM units;"), units);
    QCOMPARE(lookupCounts(m_file), QStringList({"162", "7", "5", "3", "5", "4"}));
}

void TestLoggingDatabase::newApplicationVersionAddsOneRow()
{
    QCOMPARE(initialise(m_file), Db::Ok);
    // Three starts with two versions: the first start under 8.2.0 adds its row and the second
    // finds it there, so two rows remain and not three.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.2.0"));
    QCOMPARE(initialise(m_file), Db::Ok);
    QCOMPARE(initialise(m_file), Db::Ok);
    QCOMPARE(sqlite(m_file, "SELECT application_version FROM application_versions ORDER BY id;"),
             QStringList({"8.1.0", "8.2.0"}));
}

// Each row gives the schema version put into the file, the critical message the next start must
// log and the version found afterwards. Of the two older versions only 1.0.0 is raised to 1.2.0;
// 1.1.0 gets the same message but stays, as does the newer 1.3.0.
void TestLoggingDatabase::storedVersions_data()
{
    QTest::addColumn<QString>("stored"); // empty: no version row
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::newRow("1.0.0 is updated") << "1.0.0"
                                      << "LoggingDatabase version is to old"
                                      << "1.2.0";
    QTest::newRow("1.1.0 is kept") << "1.1.0"
                                   << "LoggingDatabase version is to old"
                                   << "1.1.0";
    QTest::newRow("1.3.0 is kept") << "1.3.0"
                                   << "LoggingDatabase version is to new"
                                   << "1.3.0";
    // A missing version row is reported as an old version, and a row with the current version is
    // written.
    QTest::newRow("no row gets one") << ""
                                     << "LoggingDatabase version is to old"
                                     << "1.2.0";
}

void TestLoggingDatabase::storedVersions()
{
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QCOMPARE(initialise(m_file), Db::Ok);
    // An older file: fewer lookup rows, another version row.
    QVERIFY(sqliteExec(m_file, "DELETE FROM units WHERE type > 2; DELETE FROM levels;"));
    // The first start has already written the row with id 1, so a stored version is set by
    // changing that row, and the empty case is made by deleting it.
    if (stored.isEmpty())
        QVERIFY(sqliteExec(m_file, "DELETE FROM database_versions;"));
    else
        QVERIFY(sqliteExec(m_file, QStringLiteral("UPDATE database_versions SET schemata_version "
                                                  "= '%1' WHERE id = 1;")
                                           .arg(stored)));
    // Changed only after the first start, so that the file holds 8.1.0 from that start and 8.3.0
    // from the one under test.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.3.0"));
    // Has to be announced before the start that logs it. QTest also fails the test when an
    // announced message does not come, so this checks the report as well as hiding it.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    // The mismatch is only reported: the application version and the lookup rows still go in.
    QCOMPARE(initialise(m_file), Db::Ok);
    // Reading by id 1 also checks, in the case without a row, that the new row takes that id.
    QCOMPARE(sqliteValue(m_file, "SELECT schemata_version FROM database_versions WHERE id = 1;"),
             after);
    QCOMPARE(sqlite(m_file, "SELECT application_version FROM application_versions ORDER BY id;"),
             QStringList({"8.1.0", "8.3.0"}));
    // The units above type 2 and all the levels were deleted above; the full counts of 7 and 5
    // show that the start filled them in again.
    QCOMPARE(lookupCounts(m_file), QStringList({"162", "7", "5", "3", "5", "4"}));
}

void TestLoggingDatabase::emptyPathUsesWorkingDirectory()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const Db::DbErrors result = initialise(QString());
    // Restored before the first comparison, because a failing QCOMPARE leaves the function at once
    // and later tests would then run in a folder that is removed. The result is kept in a variable
    // for this reason.
    QDir::setCurrent(previous);
    QCOMPARE(result, Db::Ok);
    // With no path given the initialiser uses a file name of its own, different from the one the
    // controller uses.
    QCOMPARE(lookupCounts(m_dir->filePath("test_db1_1_0.s3db")).first(), QString("162"));
}

// A table script that fails leaves no table behind, so the next start creates them all.
void TestLoggingDatabase::failedCreationKeepsNothing()
{
    // A table of the same name but with other columns stands in the way of the script that creates
    // the tables.
    QVERIFY(sqliteExec(m_file, "CREATE TABLE levels (x);"));
    QTest::ignoreMessage(QtCriticalMsg, "ERROR failed to get ApplicationVersion from database ");
    QTest::ignoreMessage(
            QtCriticalMsg,
            qPrintable("LoggingDatabase - ERROR creating the tables failed: " + m_file));
    QVERIFY(initialise(m_file) != Db::Ok);
    // Only the table laid out beforehand may remain; a table created before the script failed
    // would show up here.
    QCOMPARE(sqlite(m_file, "SELECT name FROM sqlite_master WHERE type='table';"),
             QStringList{"levels"});

    // With the obstacle gone the file has no tables, so this start has to create the whole schema
    // as in a new file.
    QVERIFY(sqliteExec(m_file, "DROP TABLE levels;"));
    QCOMPARE(initialise(m_file), Db::Ok);
    QCOMPARE(sqlite(m_file, "SELECT count(*) FROM sqlite_master WHERE type='table';"),
             QStringList{"13"});
    QCOMPARE(lookupCounts(m_file), QStringList({"162", "7", "5", "3", "5", "4"}));
}

void TestLoggingDatabase::unusableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("firstMessage");
    QTest::addColumn<int>("expected");
    // The folder "gone" is never made, so SQLite can neither open nor create the file.
    QTest::newRow("folder missing")
            << "gone/log_db1_1_0.db3" << QByteArray()
            << "LoggingDatabase - ERROR database not open: " << int(Db::DATABASE_NOT_CONNECTED);
    // Forty repeats make 920 bytes of text. The content must not be empty: SQLite takes a
    // zero-length file for a new database and would fill it.
    QTest::newRow("not a database")
            << "log_db1_1_0.db3" << QByteArray("no database, only text\n").repeated(40)
            << "LoggingDatabase - ERROR createDatabaseSchemata db error: "
            << int(Db::DATABASE_ERROR);
}

// A file that cannot be used is reported, and the result is the error of the application
// version read that follows; the database object is still returned, and the file left alone.
void TestLoggingDatabase::unusableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, firstMessage);
    QFETCH(int, expected);
    const QString path = m_dir->filePath(name);
    if (!content.isEmpty()) {
        // The block closes the file, and so writes out its buffer, before the initialiser opens
        // the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Only the beginning is matched, because the text after it differs with the path or the error.
    // The escaping keeps punctuation in the message from being read as a pattern.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^" + QRegularExpression::escape(firstMessage)));
    QTest::ignoreMessage(QtCriticalMsg, "ERROR failed to get ApplicationVersion from database ");
    // Calls the initialiser directly instead of through initialise(), because the returned object
    // is checked here as well as the result.
    Db::DbErrors result = Db::UNDEFINED;
    DatabaseInitialiser initialiser(path);
    std::unique_ptr<Db::LoggingDatabase> database(initialiser.initDatabase(result));
    QVERIFY(database);
    QCOMPARE(int(result), expected);
    // Empty content stands for the missing folder, where no file may have appeared. In the other
    // case the bytes must be the ones written above.
    if (content.isEmpty()) {
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

// A start recognises a lookup row by its type and leaves a changed name alone. A single row coming
// back for type 1 also shows that no second row was added beside it.
void TestLoggingDatabase::lookupNameIsKept()
{
    QCOMPARE(initialise(m_file), Db::Ok);
    QVERIFY(sqliteExec(m_file, "UPDATE units SET name = 'Metre' WHERE type = 1;"));
    QCOMPARE(initialise(m_file), Db::Ok);
    QCOMPARE(sqlite(m_file, "SELECT name FROM units WHERE type = 1;"), QStringList({"Metre"}));
}

void TestLoggingDatabase::missingFolderUsesWorkingDirectory()
{
    const QString missing = m_dir->filePath(QStringLiteral("no/such/folder"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QTest::ignoreMessage(QtCriticalMsg, qPrintable("DataBaseDir does not exist dir: " + missing));
    auto controller = readyController(missing);
    // The working directory is needed only until the controller has opened its file. It is set
    // back before the pointer is checked, so that a timeout does not leave later tests in this
    // folder.
    QDir::setCurrent(previous);
    QVERIFY(controller);
    // The path compared is absolute, so it still names the right file after the working directory
    // has changed back.
    QCOMPARE(controller->databasePath(), m_dir->filePath("log_db1_1_0.db3"));
    QCOMPARE(controller->initResult(), Db::Ok);
    QVERIFY(QFileInfo::exists(m_dir->filePath("log_db1_1_0.db3")));
}

// Messages that arrive during the cleaning pass are held and written once it ends, in the order
// they came. The controller is built directly here, since readyController() would run the event
// loop and the pass would be over.
void TestLoggingDatabase::messagesBeforeCleaningAreStoredInOrder()
{
    LoggingController controller(m_dir->path(), nullptr, UiMessenger::instance());
    // The cleaning reports its end through the event loop, which has not run yet.
    QVERIFY(!controller.isReady());
    UiMessage first;
    first.setBody(QStringLiteral("first"));
    UiMessage second;
    second.setBody(QStringLiteral("second"));
    UiMessage third;
    third.setBody(QStringLiteral("third"));
    // The values set here come back below as "Reel|2|1|42|1|9": the tags are gone from the title,
    // category 2 and level Warning are stored as 2 and 1, 0x2A is 42, and the last field is the id
    // of the devices row with type 154 and serial number 4711.
    third.setTitle(QStringLiteral("<b>Reel</b>"));
    third.setCategory(2);
    third.setLevel(Tavrin::Base::UiMessageTypes::Warning);
    third.setErrorCode(0x2A);
    third.setDeviceType(154);
    third.setDeviceSerialNumber(4711);
    // The device the third message names, known before the message is written.
    QVERIFY(sqliteExec(m_file, "INSERT INTO devices (id, device_type, can_node_id, serial_number, "
                               "is_atex) VALUES (9, 154, '3', '4711', 0);"));
    // Two messages come by the signal and the third by a direct call; both ways lead into the same
    // queue, hence the count of 3.
    emit UiMessenger::instance()->messageChanged(&first);
    emit UiMessenger::instance()->messageChanged(&second);
    // Held, not written: the call says so.
    QCOMPARE(controller.logUiMessage(&third), Db::QUEUED);
    QCOMPARE(controller.pendingMessageCount(), 3);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages;"), QString("0"));

    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    // By the time the controller calls itself ready the queue must already be written, so no later
    // message can overtake a held one.
    QCOMPARE(controller.pendingMessageCount(), 0);
    QCOMPARE(sqlite(m_file, "SELECT body FROM messages ORDER BY id;"),
             QStringList({"first", "second", "third"}));
    // The held copy keeps what the message says, its device's serial number too.
    QCOMPARE(sqlite(m_file, "SELECT m.title, m.category, m.level, m.code, e.event_type, "
                            "e.device_id FROM messages m JOIN events e ON e.id = m.event_id "
                            "WHERE m.body = 'third';"),
             QStringList({"Reel|2|1|42|1|9"}));
}

void TestLoggingDatabase::messagesAfterCleaningAreStored_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("stored");
    // More messages than the log view reads at once, in the journal the program's writer leaves
    // the file in and in the one a file system without WAL keeps.
    QTest::newRow("wal, 300 messages") << "wal" << 300;
    QTest::newRow("delete, 300 messages") << "delete" << 300;
    // Of the 12000 old messages 10001 remain, so the pass removes 1999; the rows with 300 lie
    // below that limit and keep them all.
    QTest::newRow("wal, 12000 messages, trimmed") << "wal" << 12000;
}

// A start over a used file: the cleaning pass on its own connection, then the program's
// messages on the GUI thread's.
void TestLoggingDatabase::messagesAfterCleaningAreStored()
{
    QFETCH(QString, journal);
    QFETCH(int, stored);
    QCOMPARE(initialise(m_file), Db::Ok);
    // The recursive query counts from 1 to the wanted number and makes one event for each, then
    // one message with the same id. After that 300 responses of 2000 characters are inserted and
    // deleted, which leaves free pages in the file. The values are put into the text with arg()
    // because a journal mode cannot be bound as a parameter.
    QVERIFY(sqliteExec(m_file,
                       QStringLiteral("PRAGMA journal_mode=%1; "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < %2) INSERT INTO events(id, time_stamp) "
                                      "SELECT i, 'then' FROM n; "
                                      "INSERT INTO messages(id, event_id, body) SELECT id, id, "
                                      "'old' FROM events; "
                                      // free pages that only the pass's VACUUM gives back
                                      "INSERT INTO user_responses(message_id, response) "
                                      "SELECT id, printf('%.2000c', 'x') FROM events LIMIT "
                                      "300; "
                                      "DELETE FROM user_responses;")
                               .arg(journal)
                               .arg(stored)));
    auto controller = readyController(m_dir->path());
    QVERIFY(controller);
    UiMessage message;
    message.setBody(QStringLiteral("after cleaning"));
    // Ok and not QUEUED: after the pass a message is written during the call.
    QCOMPARE(controller->logUiMessage(&message), Db::Ok);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body = 'after cleaning';"),
             QString("1"));
    // The pass itself ran: the file compacted, the oldest rows trimmed.
    QCOMPARE(sqliteValue(m_file, "PRAGMA freelist_count;"), QString("0"));
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body = 'old';"),
             QString::number(qMin(stored, 10001)));
    // The message was logged while the view was inactive, so the model is read again only with
    // this call; without it row 0 need not be the new message.
    controller->setLogViewActive(true);
    auto model = controller->database()->getAtexLogModel();
    QVERIFY(model);
    QCOMPARE(model->data(model->index(0, 0), model->roleNames().key("body")).toString(),
             QString("after cleaning"));
}

// A message that names no device is booked on the control unit: serial number 90210 and device 7.
// The last two rows are the limits of that rule. Serial number 555 is kept and finds no devices
// row, and type 3 keeps its serial number 0; both are stored with device id 0.
void TestLoggingDatabase::messageWithoutDevice_data()
{
    QTest::addColumn<bool>("setType");
    QTest::addColumn<uint>("type");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("storedSerial");
    QTest::addColumn<QString>("deviceId");

    // The control unit is the devices row with id 7.
    QTest::newRow("type set to no device") << true << 0u << 0 << 90210 << "7";
    // What every sender gets that names no device: the bus's default type.
    QTest::newRow("as the bus builds it") << false << 0u << 0 << 90210 << "7";
    QTest::newRow("a device's own serial") << false << 0u << 555 << 555 << "0";
    QTest::newRow("another device") << true << 3u << 0 << 0 << "0";
}

void TestLoggingDatabase::messageWithoutDevice()
{
    QFETCH(bool, setType);
    QFETCH(uint, type);
    QFETCH(int, serial);
    QFETCH(int, storedSerial);
    QFETCH(QString, deviceId);

    auto controller = readyController(m_dir->path());
    QVERIFY(controller);
    QVERIFY(sqliteExec(m_file, "INSERT INTO devices (id, device_type, can_node_id, serial_number, "
                               "is_atex) VALUES (7, 120, '1', '90210', 0);"));
    // Must be the serial number of the row inserted above, as the event finds its device id 7
    // through it.
    controller->eventLogger()->setControlUnitSerialNumber(90210);
    UiMessage message;
    if (setType)
        message.setDeviceType(type);
    message.setDeviceSerialNumber(serial);
    // The tags have to be removed before the entities are decoded. "&lt;2&gt;" then ends up as the
    // plain text "<2>"; in the other order it would be taken for a tag and lost.
    message.setTitle(QStringLiteral("<b>Pump</b> &amp; reel &lt;2&gt;"));
    message.setBody(QStringLiteral("<p>Line <i>one</i></p>"));
    message.setCategory(2);
    message.setLevel(Tavrin::Base::UiMessageTypes::Warning);
    QCOMPARE(controller->logUiMessage(&message), Db::Ok);
    // The message object itself is checked, since logging fills in the missing serial number there
    // and not only in the stored row. Type 120 is expected in every row but "another device",
    // which keeps its 3.
    QCOMPARE(message.getDeviceType(), setType && type != 0 ? type : 120u);
    QCOMPARE(message.getDeviceSerialNumber(), storedSerial);
    controller.reset(); // the rows are read with no connection of the program left open
    QCOMPARE(sqlite(m_file, "SELECT m.title, m.body, m.category, m.level, e.event_type, "
                            "e.device_id FROM messages m JOIN events e ON e.id = m.event_id;"),
             QStringList({"Pump & reel <2>|Line one|2|1|1|" + deviceId}));
    // Stored in UTC.
    QVERIFY(sqliteValue(m_file, "SELECT time_stamp FROM events;").endsWith(QLatin1Char('Z')));
}

void TestLoggingDatabase::filterButtonsRoundTrip()
{
    auto controller = readyController(m_dir->path());
    QVERIFY(controller);
    // Pairs of category and level, chosen so that the filters below give different selections:
    // category 2 matches the first and third, levels 0 and 1 match the first and last, and the
    // text "c1 l3" matches only the second.
    const QList<QPair<int, int>> messages{{2, 0}, {1, 3}, {2, 3}, {0, 1}};
    for (const auto &categoryAndLevel : messages) {
        UiMessage message;
        message.setCategory(categoryAndLevel.first);
        message.setLevel(Tavrin::Base::UiMessageTypes::MsgLevel(categoryAndLevel.second));
        message.setBody(
                QStringLiteral("c%1 l%2").arg(categoryAndLevel.first).arg(categoryAndLevel.second));
        QCOMPARE(controller->logUiMessage(&message), Db::Ok);
    }
    auto model = controller->database()->getAtexLogModel();
    QVERIFY(model);
    QSignalSpy filterSet(controller.get(), &LoggingController::logFilterSet);
    // The filter reads what has been shown so far, batch or not.
    controller->setLogModelFilter({2}, {}, QString());
    QCOMPARE(model->rowCount(), 2);
    // An empty list or an empty text sets no limit, so here only the level counts.
    controller->setLogModelFilter({}, {0, 1}, QString());
    QCOMPARE(model->rowCount(), 2);
    controller->setLogModelFilter({"x"}, {}, QString()); // not a number: category 0
    QCOMPARE(model->rowCount(), 1);
    controller->setLogModelFilter({}, {}, QStringLiteral("c1 l3"));
    QCOMPARE(model->rowCount(), 1);
    // Clears the filter. The check of the newest row at the end depends on it, as it expects the
    // message logged last to be in the model.
    controller->setLogModelFilter({}, {}, QString());
    QCOMPARE(model->rowCount(), 4);
    // One signal for each of the five calls, the clearing one included, carrying the filter as it
    // was passed in.
    QCOMPARE(filterSet.size(), 5);
    QCOMPARE(filterSet.first().at(0).toList(), QVariantList({2}));
    QCOMPARE(filterSet.last(), QVariantList({QVariantList(), QVariantList(), QString()}));
    // Newest first.
    QCOMPARE(model->data(model->index(0, 0), model->roleNames().key("body")).toString(),
             QString("c0 l1"));
}

void TestLoggingDatabase::viewReReadOnlyWhileShown()
{
    auto controller = readyController(m_dir->path());
    QVERIFY(controller);
    auto model = controller->database()->getAtexLogModel();
    QVERIFY(model);
    // The later counts are compared with this one, so the test does not depend on how many rows
    // the model starts with.
    const int before = model->rowCount();
    UiMessage hidden;
    hidden.setBody(QStringLiteral("while hidden"));
    QCOMPARE(controller->logUiMessage(&hidden), Db::Ok);
    // Written, but the view is not re-read while no screen shows it.
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body = 'while hidden';"),
             QString("1"));
    QCOMPARE(model->rowCount(), before);
    QVERIFY(controller->isLogModelStale());
    // Showing the view makes up for the reading left out while it was hidden and clears the stale
    // mark.
    controller->setLogViewActive(true);
    QCOMPARE(model->rowCount(), before + 1);
    QVERIFY(!controller->isLogModelStale());
    UiMessage shown;
    shown.setBody(QStringLiteral("while shown"));
    QCOMPARE(controller->logUiMessage(&shown), Db::Ok);
    // While the view is active the model follows within the logging call, with no further step by
    // the caller.
    QCOMPARE(model->rowCount(), before + 2);
    QCOMPARE(model->data(model->index(0, 0), model->roleNames().key("body")).toString(),
             QString("while shown"));
}

// Supplies a main() with a QCoreApplication: the tests need its event loop for the controller's
// reports but no display. The moc file is included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoggingDatabase)
#include "tst_loggingdatabase.moc"
