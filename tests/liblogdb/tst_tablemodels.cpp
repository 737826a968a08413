/*
 * Drives the table models against a real SQLite database and checks what they return, which error
 * they report, what ends up in the rows and which signals they emit. init() gives each test
 * function and each data row a new database in m_database, so ids start at 1 and expected ids can
 * be written as plain numbers. Most tests create a model on the fixture's manager, write through
 * it, and then look at the table with direct SQL to avoid trusting the model's own reader. Error
 * variables start as UNDEFINED, so a call that forgets to set its result is noticed.
 */
#include "logdbfixture.h"

#include "liblogdb/applicationversionmodel.h"
#include "liblogdb/categorymodel.h"
#include "liblogdb/databaseversionmodel.h"
#include "liblogdb/devicemodel.h"
#include "liblogdb/devicetypemodel.h"
#include "liblogdb/eventmodel.h"
#include "liblogdb/eventtypemodel.h"
#include "liblogdb/eventvaluemodel.h"
#include "liblogdb/levelmodel.h"
#include "liblogdb/messagemodel.h"
#include "liblogdb/unitmodel.h"
#include "liblogdb/userresponsemodel.h"
#include "liblogdb/valuetypemodel.h"

#include <QtTest>

#include <functional>

using namespace Velk::LoggingDatabase;

namespace {

// The milliseconds are not zero, so the round trips cover fractions of a second as well.
const QDateTime Time(QDate(2026, 12, 17), QTime(9, 30, 12, 345));

// Stores a record, reads it back, changes it through the setter and stores it again.
template<typename Model, typename Record, typename Setter, typename V>
void roundTrip(const QSharedPointer<SqlDatabaseManager> &manager, Record record,
               void (Setter::*setter)(const V &), V changedValue)
{
    // Setter is deduced apart from Record, so a setter inherited from a base class fits too. V is
    // deduced from both the setter and the new value, so the two must agree exactly: a QString
    // setter needs a QString, not a plain literal.
    Model model(manager);
    DbErrors error = UNDEFINED;
    const int id = model.insertOrUpdateComponent(record, true, error, false);
    QCOMPARE(error, Ok);
    QVERIFY(id > 0);
    // The insert writes the new id back into the caller's record. The update further down depends
    // on that, since it finds its row by this id.
    QCOMPARE(record.getId(), id);
    Record stored = model.getComponentById(id, error);
    QCOMPARE(error, Ok);
    QVERIFY(stored == record);

    (record.*setter)(changedValue);
    // Makes sure that the new value really differs from the old one and that the comparison sees
    // this field; otherwise the second half would prove nothing.
    QVERIFY(stored != record);
    // The second argument is false this time. It matters just for ids that aren't in the table, so
    // an existing row is still updated in place, and the row count of 1 at the end confirms it.
    QCOMPARE(model.insertOrUpdateComponent(record, false, error, false), id);
    QCOMPARE(error, Ok);
    stored = model.getComponentById(id, error);
    QVERIFY(stored == record);
    QCOMPARE(model.getComponentsByCondition(QString(), error).size(), 1);
}

QVector<QPair<const char *, std::function<void(const QSharedPointer<SqlDatabaseManager> &)>>>
roundTrips()
{
    using M = QSharedPointer<SqlDatabaseManager>;
    // A generic lambda, as five record types share these three setters. The quote, semicolon and
    // double quotes in the texts would upset a statement in which values were pasted without care.
    const auto lookup = [](auto record) {
        record.setType(4);
        record.setName(QStringLiteral("Name's"));
        record.setDescription(QStringLiteral("a; \"b\""));
        return record;
    };
    // Each entry pairs a row label with a function that builds a record and runs the round trip on
    // the given manager. Tests address entries by position.
    return {
            {"Category",
             [](const M &m) {
                 Category r;
                 r.setType(3);
                 r.setName(QStringLiteral("Warnings"));
                 roundTrip<CategoryModel>(m, r, &Category::setName, QStringLiteral("Errors"));
             }},
            {"Device",
             [](const M &m) {
                 Device r;
                 r.setDeviceType(2);
                 r.setCanNodeId(QStringLiteral("0x21"));
                 r.setSerialNumber(QStringLiteral("SN-1"));
                 r.setIsAtex(true);
                 roundTrip<DeviceModel>(m, r, &Device::setIsAtex, false);
             }},
            {"DeviceType",
             [lookup](const M &m) {
                 // Changes the code from 4 to 0, which must come back as an ordinary value.
                 roundTrip<DeviceTypeModel>(m, lookup(DeviceType()), &DeviceType::setType, 0);
             }},
            {"Event",
             [](const M &m) {
                 Event r;
                 r.setEventType(5);
                 r.setDeviceId(6);
                 r.setTimeStamp(Time);
                 roundTrip<EventModel>(m, r, &Event::setTimeStamp, Time.addSecs(1));
             }},
            {"EventType",
             [lookup](const M &m) {
                 roundTrip<EventTypeModel>(m, lookup(EventType()), &EventType::setName,
                                           QStringLiteral("x"));
             }},
            {"Level",
             [lookup](const M &m) {
                 // The new description is a null QString. Qt treats null and empty strings as
                 // equal, so it doesn't matter which of the two the reader returns.
                 roundTrip<LevelModel>(m, lookup(Level()), &Level::setDescription, QString());
             }},
            {"Message",
             [](const M &m) {
                 Message r;
                 r.setEventId(1);
                 r.setCategory(2);
                 r.setLevel(3);
                 r.setCode(0x150201);
                 r.setExported(1);
                 r.setTitle(QStringLiteral("Camera"));
                 // A line break inside the text, along with both kinds of quote, must come back
                 // unchanged.
                 r.setBody(QStringLiteral("The camera's lamp; \"hot\"\nsecond line"));
                 // Goes from 3 to 0, that is, from a reference to none, and has to read back as 0
                 // whatever the column holds for it.
                 roundTrip<MessageModel>(m, r, &Message::setLevel, 0);
             }},
            {"Unit",
             [lookup](const M &m) {
                 roundTrip<UnitModel>(m, lookup(Unit()), &Unit::setType, -1);
             }},
            {"UserResponse",
             [](const M &m) {
                 UserResponse r;
                 r.setMessageId(9);
                 r.setResponse(QStringLiteral("Ok"));
                 roundTrip<UserResponseModel>(m, r, &UserResponse::setResponse,
                                              QStringLiteral("Cancel"));
             }},
            {"EventValue",
             [](const M &m) {
                 EventValue r;
                 r.setEventId(1);
                 r.setUnit(2);
                 r.setValueType(3);
                 r.setValue(QStringLiteral("12.5"));
                 roundTrip<EventValueModel>(m, r, &EventValue::setUnit, 0);
             }},
            {"ValueType",
             [lookup](const M &m) {
                 roundTrip<ValueTypeModel>(m, lookup(ValueType()), &ValueType::setName,
                                           QStringLiteral("Pressure"));
             }},
            {"DatabaseVersion",
             [](const M &m) {
                 DatabaseVersion r;
                 r.setSchemataVersion(VersionType(1, 2, 0));
                 r.setDbLibVersion(VersionType(0, 0, 2));
                 r.setInstallDat(Time);
                 r.setSchemaMinCompatibleVersion(VersionType(1, 2, 0));
                 // A part with two digits: 10 must survive as one number, and 1.10.3 must not be
                 // mistaken for 1.1.
                 roundTrip<DatabaseVersionModel>(m, r, &DatabaseVersion::setSchemataVersion,
                                                 VersionType(1, 10, 3));
             }},
            {"ApplicationVersion",
             [](const M &m) {
                 ApplicationVersion r;
                 r.setInstallDat(Time);
                 r.setApplicationVersion(QStringLiteral("2.0.0"));
                 r.setComment(QStringLiteral("first start"));
                 // Replaces a valid time with an invalid one, so a record without an install time
                 // must also store and read back as equal.
                 roundTrip<ApplicationVersionModel>(m, r, &ApplicationVersion::setInstallDat,
                                                    QDateTime());
             }},
    };
}

// Records the hook calls that the generic write makes.
class RecordingMessageModel : public MessageModel
{
public:
    using MessageModel::MessageModel;
    // Mutable because the hook that fills it is a const method.
    mutable QVector<bool> subComponentCalls;
    mutable QStringList customNotifications;

protected:
    // Replaces the model's own handling and just notes the flag: false after an insert, true after
    // an update. With the last argument of the write set to false, the hook isn't called at all.
    void insertOrUpdateSubComponents(Message &, bool isUpdate, DbErrors &) const override
    {
        subComponentCalls.append(isUpdate);
    }
    void dbCustomNotification(const QString &name, QSqlDriver::NotificationSource,
                              const QVariant &payload) override
    {
        // Gives entries such as "messages=1", the notification's name and its payload as text.
        customNotifications.append(name + QLatin1Char('=') + payload.toString());
    }
};

} // namespace

class TestTableModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripEveryTable_data();
    void roundTripEveryTable();
    void newMessageGetsItsId();
    void existingRowIsUpdated_data();
    void existingRowIsUpdated();
    void absentId_data();
    void absentId();
    void zeroReferencesAreNull();
    void writeOnlyWhenChanged();
    void readById();
    void readByColumnWithQuote();
    void readByCondition_data();
    void readByCondition();
    void unparsableVersionReadsAsZero();
    void modelOwningItsManager();
    void managerAndConnectionReplaced();
    void closedConnection();
    void failures_data();
    void failures();
    void subscriptions();
    void notificationsBecomeSignals_data();
    void notificationsBecomeSignals();
    void driverNotificationsArrive();
    void jsonPayloads_data();
    void jsonPayloads();

private:
    // Filled by init() and emptied by cleanup(), so it is valid throughout a test function but not
    // between two of them.
    QScopedPointer<LogDbFixture::Database> m_database;
};

void TestTableModels::init()
{
    // Qt Test calls init() before each data row too, not just once per function. If the check
    // below fails, the test function itself is skipped.
    m_database.reset(new LogDbFixture::Database);
    QVERIFY(m_database->ready);
}

void TestTableModels::cleanup()
{
    // The models are locals of the test functions and are gone by now, so none of them still uses
    // the manager when the database is taken down.
    m_database.reset();
}

void TestTableModels::roundTripEveryTable_data()
{
    // A row carries just the position in the list. The test builds the list again and picks the
    // same entry, which works because its order is fixed.
    QTest::addColumn<int>("index");
    const auto all = roundTrips();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).first) << i;
}

void TestTableModels::roundTripEveryTable()
{
    QFETCH(int, index);
    // A failed check inside roundTrip() leaves just that function, but Qt Test still records the
    // failure for this row.
    roundTrips().at(index).second(m_database->manager);
}

void TestTableModels::newMessageGetsItsId()
{
    MessageModel model(m_database->manager);
    DbErrors error = UNDEFINED;
    for (int expected = 1; expected <= 3; ++expected) {
        Message message;
        message.setBody(QStringLiteral("m%1").arg(expected));
        // Ids count up from 1 in the new database, and the return value and the record's own id
        // must agree.
        QCOMPARE(model.insertOrUpdateComponent(message, true, error, false), expected);
        QCOMPARE(error, Ok);
        QCOMPARE(message.getId(), expected);
    }
}

void TestTableModels::existingRowIsUpdated_data()
{
    QTest::addColumn<bool>("withSubComponents");
    QTest::addColumn<QVector<bool>>("calls");
    // The first write inserts and the second updates, hence false and then true.
    QTest::newRow("with sub-components") << true << QVector<bool>{false, true};
    QTest::newRow("without") << false << QVector<bool>();
}

void TestTableModels::existingRowIsUpdated()
{
    QFETCH(bool, withSubComponents);
    QFETCH(QVector<bool>, calls);
    RecordingMessageModel model(m_database->manager);
    DbErrors error = UNDEFINED;
    Message message;
    message.setTitle(QStringLiteral("first"));
    const int id = model.insertOrUpdateComponent(message, true, error, withSubComponents);
    message.setTitle(QStringLiteral("second"));
    // The record got its id from the first write, so this one finds the row and updates it,
    // although the arguments are the same as before.
    QCOMPARE(model.insertOrUpdateComponent(message, true, error, withSubComponents), id);
    QCOMPARE(error, Ok);
    QCOMPARE(model.subComponentCalls, calls);
    // Joins the row count and the title in one text: "1second" means one row, and that it holds
    // the later title.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) || title FROM messages;")
                     .toString(),
             QStringLiteral("1second"));
}

void TestTableModels::absentId_data()
{
    QTest::addColumn<bool>("keepId");
    QTest::addColumn<int>("storedId");
    // The record asks for id 42, which isn't in the empty table. Kept, the row is inserted as 42;
    // not kept, the database picks the id, which is 1.
    QTest::newRow("kept") << true << 42;
    QTest::newRow("not kept") << false << 1;
}

void TestTableModels::absentId()
{
    QFETCH(bool, keepId);
    QFETCH(int, storedId);
    EventModel model(m_database->manager);
    Event event(42);
    event.setTimeStamp(Time);
    DbErrors error = UNDEFINED;
    QCOMPARE(model.insertOrUpdateComponent(event, keepId, error, false), storedId);
    QCOMPARE(error, Ok);
    // The record still says 42 in both cases, even when its row is number 1. A caller that lets
    // the database choose must therefore use the returned id.
    QCOMPARE(event.getId(), 42);
    // With two rows the list would read like "1,42", which toInt() turns into 0, so this also
    // proves that there is a single row.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT group_concat(id) FROM events;").toInt(),
             storedId);
}

void TestTableModels::zeroReferencesAreNull()
{
    QSqlDatabase db = m_database->db();
    // With this row a category of type 0 really exists. The message further down must still get
    // NULL for its category 0, and the insert at the end has something to collide with.
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO categorys(type, name) VALUES (0, 'zero');"));
    EventModel events(m_database->manager);
    Event event;
    event.setTimeStamp(Time);
    DbErrors error = UNDEFINED;
    const int id = events.insertOrUpdateComponent(event, true, error, false);
    QCOMPARE(error, Ok);
    // In SQLite || joins texts, so "11" means both columns are NULL and "10" that just event_type
    // is.
    const QString nulls = QStringLiteral(
            "SELECT (event_type IS NULL) || (device_id IS NULL) FROM events WHERE id = %1;");
    QCOMPARE(LogDbFixture::scalar(db, nulls.arg(id)).toString(), QStringLiteral("11"));

    event.setDeviceId(5);
    events.insertOrUpdateComponent(event, true, error, false);
    QCOMPARE(LogDbFixture::scalar(db, nulls.arg(id)).toString(), QStringLiteral("10"));
    // Going back to 0 must clear the column on an update as well, not just leave it out and keep
    // the 5.
    event.setDeviceId(0);
    events.insertOrUpdateComponent(event, true, error, false);
    QCOMPARE(error, Ok);
    QCOMPARE(LogDbFixture::scalar(db, nulls.arg(id)).toString(), QStringLiteral("11"));

    MessageModel messages(m_database->manager);
    Message message;
    message.setLevel(2);
    messages.insertOrUpdateComponent(message, true, error, false);
    // Expected is "1" for the null category followed by the level 2.
    QCOMPARE(LogDbFixture::scalar(db, "SELECT (category IS NULL) || level FROM messages;")
                     .toString(),
             QStringLiteral("12"));

    // Lookup codes are values, not references: 0 is stored as 0.
    CategoryModel categories(m_database->manager);
    Category category;
    category.setType(0);
    category.setName(QStringLiteral("again"));
    // A unique column accepts any number of NULLs, so the refusal proves that 0 was really written
    // as 0. A failed insert returns 0 in place of an id.
    QCOMPARE(categories.insertOrUpdateComponent(category, true, error, false), 0);
    QCOMPARE(error, INSERT_ERROR);
}

void TestTableModels::writeOnlyWhenChanged()
{
    QSqlDatabase db = m_database->db();
    LevelModel model(m_database->manager);
    Level level;
    level.setType(1);
    level.setName(QStringLiteral("Info"));
    DbErrors error = UNDEFINED;
    const int id = model.insertOrUpdateIfChanged(level, true, error, false);
    QCOMPARE(error, Ok);
    QCOMPARE(id, 1);

    // total_changes() counts the rows changed on this connection since it was opened, so even an
    // update that writes the same values again would raise it.
    const int changesBefore = LogDbFixture::scalar(db, "SELECT total_changes();").toInt();
    // An unchanged record still returns its id with Ok; the caller can't tell from the result that
    // nothing was written.
    QCOMPARE(model.insertOrUpdateIfChanged(level, true, error, false), id);
    QCOMPARE(error, Ok);
    QCOMPARE(LogDbFixture::scalar(db, "SELECT total_changes();").toInt(), changesBefore);

    level.setDescription(QStringLiteral("changed"));
    QCOMPARE(model.insertOrUpdateIfChanged(level, true, error, false), id);
    // Exactly one more, so the change costs a single row write.
    QCOMPARE(LogDbFixture::scalar(db, "SELECT total_changes();").toInt(), changesBefore + 1);
    QCOMPARE(model.getComponentById(id, error), level);
}

void TestTableModels::readById()
{
    UnitModel model(m_database->manager);
    DbErrors error = UNDEFINED;
    // An id that isn't there is no error. The caller gets Ok and an empty record, and has to look
    // at its id, 0, to notice.
    const Unit missing = model.getComponentById(12, error);
    QCOMPARE(error, Ok);
    QCOMPARE(missing.getId(), 0);
}

void TestTableModels::readByColumnWithQuote()
{
    DeviceModel model(m_database->manager);
    DbErrors error = UNDEFINED;
    // The second text is the first with its quote doubled, as an SQL literal would spell it, and
    // the two must stay different values. The third would match all rows if it were pasted raw
    // into a condition.
    for (const QString &serial : {QStringLiteral("O'Brien-1"), QStringLiteral("O''Brien-1"),
                                  QStringLiteral("x' OR '1'='1")}) {
        Device device;
        device.setSerialNumber(serial);
        model.insertOrUpdateComponent(device, true, error, false);
        QCOMPARE(error, Ok);
    }
    const QList<Device> found = model.getComponentsByColumn(
            QLatin1String(DeviceModel::ColSerialNumber), QStringLiteral("O'Brien-1"), error);
    QCOMPARE(error, Ok);
    // Just the first of the three rows, id 1, may match; the one with the doubled quote must not.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().getSerialNumber(), QStringLiteral("O'Brien-1"));
    QCOMPARE(found.first().getId(), 1);
    QCOMPARE(model.getComponentsByColumn(QLatin1String(DeviceModel::ColSerialNumber),
                                         QStringLiteral("x' OR '1'='1"), error)
                     .size(),
             1);
    // An unknown column gives an empty list, like a search without hits, so just the error code
    // tells the two apart.
    QCOMPARE(model.getComponentsByColumn(QStringLiteral("no_such_column"), QStringLiteral("1"),
                                         error)
                     .size(),
             0);
    QCOMPARE(error, DATABASE_ERROR);
}

void TestTableModels::readByCondition_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("error");
    // The test stores eight events with ids 1 to 8: ids 6, 7 and 8 match here, and the limit in
    // the next row leaves 8 and 7. The trailing semicolon is optional.
    QTest::newRow("without semicolon") << "WHERE id > 5" << 3 << int(Ok);
    QTest::newRow("with semicolon") << "WHERE id > 5 ORDER BY id DESC LIMIT 2;" << 2 << int(Ok);
    // An empty condition selects the whole table.
    QTest::newRow("everything") << "" << 8 << int(Ok);
    QTest::newRow("bad condition") << "WHERE nothing" << 0 << int(DATABASE_ERROR);
}

void TestTableModels::readByCondition()
{
    QFETCH(QString, condition);
    QFETCH(int, count);
    QFETCH(int, error);
    EventModel model(m_database->manager);
    DbErrors result = UNDEFINED;
    for (int i = 0; i < 8; ++i) {
        Event event;
        // Types run from 0 to 7 and ids from 1 to 8, so type = id - 1 holds for all rows. It also
        // covers the first event, whose type 0 is stored as NULL and must read back as 0.
        event.setEventType(i);
        model.insertOrUpdateComponent(event, true, result, false);
    }
    const QList<Event> events = model.getComponentsByCondition(condition, result);
    QCOMPARE(int(result), error);
    QCOMPARE(events.size(), count);
    for (const Event &event : events)
        QCOMPARE(event.getEventType(), event.getId() - 1);
}

void TestTableModels::unparsableVersionReadsAsZero()
{
    // Written by direct SQL, since a VersionType can't hold such texts.
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "INSERT INTO database_versions(schemata_version, db_lib_version) "
                               "VALUES ('1.x.0', '{0,0,2}');"));
    DatabaseVersionModel model(m_database->manager);
    DbErrors error = UNDEFINED;
    const DatabaseVersion version = model.getComponentById(1, error);
    QCOMPARE(error, Ok);
    // Text that doesn't parse gives the default version without an error, so a reader can't tell
    // it from a stored default.
    QCOMPARE(version.getSchemataVersion(), VersionType());
    QCOMPARE(version.getDbLibVersion(), VersionType());
}

void TestTableModels::modelOwningItsManager()
{
    auto *model = new MessageModel(m_database->connection);
    // Built from a connection and not from a manager, the model makes its own manager and becomes
    // its QObject parent.
    QCOMPARE(model->getDatabaseManager()->parent(), model);
    Message message;
    DbErrors error = UNDEFINED;
    QCOMPARE(model->insertOrUpdateComponent(message, true, error, false), 1);
    // A QPointer watches the object without holding it and turns null once it is destroyed.
    // Keeping the shared pointer here would mix a second owner into the check.
    QPointer<SqlDatabaseManager> manager = model->getDatabaseManager().data();
    delete model;
    QVERIFY(manager.isNull());
    // The fixture's own manager still reaches the row.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) FROM messages;").toInt(), 1);
}

void TestTableModels::managerAndConnectionReplaced()
{
    // Another file, under another name: connections are named after the file.
    QTemporaryDir dir;
    // The directory is declared before the connection and the model, so it is removed after both
    // are gone.
    QSharedPointer<IDatabaseConnection> other(
            new SqlLiteDatabaseConnection(dir.filePath(QStringLiteral("other.db3"))));
    MessageModel model(m_database->manager);
    model.setConnection(other);
    QVERIFY(model.getDatabaseManager() != m_database->manager);
    // Like the constructor that takes a connection, this creates a manager owned by the model; the
    // fixture's manager is left as it was.
    QCOMPARE(model.getDatabaseManager()->parent(), &model);
    QSqlDatabase otherDb = model.getDatabaseManager()->getDatabase();
    // The file is new and has no tables until this call, so it must come before the first write.
    QVERIFY(LogDbFixture::createTables(otherDb));
    Message message;
    message.setBody(QStringLiteral("other"));
    DbErrors error = UNDEFINED;
    QCOMPARE(model.insertOrUpdateComponent(message, true, error, false), 1);
    QCOMPARE(LogDbFixture::scalar(otherDb, "SELECT body FROM messages;").toString(),
             QStringLiteral("other"));
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) FROM messages;").toInt(), 0);

    // Both connections now report to the model.
    QSignalSpy custom(&model, &AbstractTableSignals::componentAdded);
    QVERIFY(m_database->db().driver()->subscribeToNotification(QStringLiteral("messages_added")));
    QVERIFY(otherDb.driver()->subscribeToNotification(QStringLiteral("messages_added")));
    // Emits the driver's signal by hand, which makes the check independent of real table changes.
    // Within one thread the call runs at once, so the spy can be read right after it.
    QVERIFY(QMetaObject::invokeMethod(
            m_database->db().driver(), "notification",
            Q_ARG(QString, QStringLiteral("messages_added")),
            Q_ARG(QSqlDriver::NotificationSource, QSqlDriver::OtherSource),
            Q_ARG(QVariant, QVariant(3))));
    QVERIFY(QMetaObject::invokeMethod(
            otherDb.driver(), "notification", Q_ARG(QString, QStringLiteral("messages_added")),
            Q_ARG(QSqlDriver::NotificationSource, QSqlDriver::OtherSource),
            Q_ARG(QVariant, QVariant(4))));
    // One signal from the first connection and one from the second: replacing the connection
    // doesn't end the reports from the earlier one.
    QCOMPARE(custom.size(), 2);

    model.setDatabaseManager(m_database->manager);
    QCOMPARE(model.getDatabaseManager(), m_database->manager);
    Message back;
    // The write lands in the fixture's file again, where it is the first row, while the other file
    // keeps its single message.
    QCOMPARE(model.insertOrUpdateComponent(back, true, error, false), 1);
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) FROM messages;").toInt(), 1);
    QCOMPARE(LogDbFixture::scalar(otherDb, "SELECT count(*) FROM messages;").toInt(), 1);
}

void TestTableModels::closedConnection()
{
    QTemporaryDir dir;
    // The folder "missing" is not created, and SQLite makes a file but no folders, so the
    // connection can't open.
    QSharedPointer<SqlDatabaseManager> manager(new SqlDatabaseManager(
            QSharedPointer<IDatabaseConnection>(new SqlLiteDatabaseConnection(
                    dir.filePath(QStringLiteral("missing/closed.db3"))))));
    MessageModel model(manager);
    Message message;
    DbErrors error = UNDEFINED;
    // Without a connection nothing throws: writes return 0, reads give empty lists or a record
    // with id 0, and subscribing returns false.
    QCOMPARE(model.insertOrUpdateComponent(message, true, error, false), 0);
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
    QCOMPARE(model.getComponentsByColumn(QStringLiteral("id"), QStringLiteral("1"), error).size(),
             0);
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
    QCOMPARE(model.getComponentsByCondition(QString(), error).size(), 0);
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
    QCOMPARE(model.getComponentById(1, error).getId(), 0);
    QVERIFY(!model.subscribeToNotifications(AddTrigger));
}

void TestTableModels::failures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("categories"); // the stored rows afterwards, "id:type,..."
    // Rows 1 and 2 hold types 1 and 2, and a row with id 0 stands last.
    QTest::newRow("update refused")
            << "update row 2 to type 1" << 0 << int(UPDATE_ERROR) << "0:9,1:1,2:2";
    QTest::newRow("insert refused") << "insert type 2" << 0 << int(INSERT_ERROR) << "0:9,1:1,2:2";
    // A missing table is reported as DATABASE_ERROR and not INSERT_ERROR, as the search for an
    // existing row already fails before an insert is tried.
    QTest::newRow("probe of a table that is gone")
            << "insert without table" << 0 << int(DATABASE_ERROR) << "";
    QTest::newRow("column reader stops at id 0")
            << "read type 9" << 0 << int(DATABASE_ERROR) << "0:9,1:1,2:2";
    // Two rows come back although the error is set. An error from this reader doesn't mean an
    // empty list, so callers have to check both.
    QTest::newRow("condition reader skips id 0")
            << "read all" << 2 << int(DATABASE_ERROR) << "0:9,1:1,2:2";
}

void TestTableModels::failures()
{
    QFETCH(QString, operation);
    QFETCH(int, result);
    QFETCH(int, error);
    QFETCH(QString, categories);
    QSqlDatabase db = m_database->db();
    // Id 0 is what a record without a row carries, so a stored row with that id is something the
    // readers can't pass on as valid.
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO categorys(id, type, name) VALUES (1, 1, 'a'), "
                                   "(2, 2, 'b'), (0, 9, 'zero id');"));
    CategoryModel model(m_database->manager);
    DbErrors got = UNDEFINED;
    Category record;
    // The texts must match the data rows exactly; any other text ends up in the last branch, which
    // reads all rows.
    if (operation == QLatin1String("update row 2 to type 1")) {
        record = model.getComponentById(2, got);
        QCOMPARE(got, Ok);
        // Row 1 already holds type 1 and the column is unique, so the update is refused. The
        // record keeps its id 2 and can be corrected and written again.
        record.setType(1);
        QCOMPARE(model.insertOrUpdateComponent(record, true, got, false), result);
        QCOMPARE(record.getId(), 2);
    } else if (operation == QLatin1String("insert type 2")) {
        record.setType(2);
        QCOMPARE(model.insertOrUpdateComponent(record, true, got, false), result);
        // A refused insert must not leave an id behind, or the record would look stored.
        QCOMPARE(record.getId(), 0);
    } else if (operation == QLatin1String("insert without table")) {
        QVERIFY(LogDbFixture::exec(db, "DROP TABLE categorys;"));
        record.setType(5);
        QCOMPARE(model.insertOrUpdateComponent(record, true, got, false), result);
    } else if (operation == QLatin1String("read type 9")) {
        QCOMPARE(model.getComponentsByColumn(QLatin1String(CategoryModel::ColType),
                                             QStringLiteral("9"), got)
                         .size(),
                 result);
    } else {
        const QList<Category> rows = model.getComponentsByCondition(QString(), got);
        QCOMPARE(rows.size(), result);
        QCOMPARE(rows.last().getName(), QStringLiteral("b"));
    }
    QCOMPARE(int(got), error);
    // The inner query sorts by id, which makes the joined text predictable: "0:9,1:1,2:2". After
    // the table was dropped the query fails and the text is empty, as that row expects.
    const QVariant stored = LogDbFixture::scalar(
            db,
            "SELECT group_concat(id || ':' || type) FROM (SELECT * FROM categorys ORDER BY id);");
    QCOMPARE(stored.toString(), categories);
}

void TestTableModels::subscriptions()
{
    CategoryModel model(m_database->manager);
    QSqlDriver *driver = m_database->db().driver();
    QVERIFY(model.subscribeToNotifications(AddTrigger));
    // The name is the table's name plus a suffix for the kind of change.
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"categorys_added"});
    QVERIFY(model.subscribeToNotifications(ChangeTrigger));
    // A new subscription replaces the earlier one: the added name is gone. To follow several kinds
    // of change, combine the flags in one call, as below.
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"categorys_changed"});
    QVERIFY(model.subscribeToNotifications(DbTriggerOptions(AddTrigger | RemoveTrigger)));
    QStringList names = driver->subscribedToNotifications();
    // Sorted, so the order in which the driver lists the names doesn't matter.
    names.sort();
    QCOMPARE(names, QStringList({"categorys_added", "categorys_removed"}));
    QVERIFY(model.unsubscribeFromNotifications());
    QVERIFY(driver->subscribedToNotifications().isEmpty());
}

void TestTableModels::notificationsBecomeSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expected");
    // The specific signal comes first, then recordChanged as type/id/reason. Here 1 is the
    // category type, and the reasons are 0 for added, 1 for changed and 2 for removed.
    QTest::newRow("added") << "categorys_added" << QVariant(7) << "added 7, 1/7/0";
    // The payload may also be a text, as long as it holds a number.
    QTest::newRow("changed") << "categorys_changed" << QVariant("8") << "changed 8, 1/8/1";
    QTest::newRow("removed") << "categorys_removed" << QVariant(9) << "removed 9, 1/9/2";
    // Neither 0 nor a text without a number is a usable id, so no signal is sent.
    QTest::newRow("payload 0") << "categorys_added" << QVariant(0) << "";
    QTest::newRow("payload not a number") << "categorys_added" << QVariant("x") << "";
    // Without a suffix the name belongs to none of the three signals, and names are compared with
    // regard to case.
    QTest::newRow("table name") << "categorys" << QVariant(7) << "";
    QTest::newRow("other case") << "Categorys_added" << QVariant(7) << "";
}

void TestTableModels::notificationsBecomeSignals()
{
    QFETCH(QString, name);
    QFETCH(QVariant, payload);
    QFETCH(QString, expected);
    CategoryModel model(m_database->manager);
    // One list for all four signals, so that their order is checked along with their contents.
    QStringList seen;
    connect(&model, &AbstractTableSignals::componentAdded, this,
            [&seen](int id) { seen.append(QStringLiteral("added %1").arg(id)); });
    connect(&model, &AbstractTableSignals::componentChanged, this,
            [&seen](int id) { seen.append(QStringLiteral("changed %1").arg(id)); });
    connect(&model, &AbstractTableSignals::componentRemoved, this,
            [&seen](int id) { seen.append(QStringLiteral("removed %1").arg(id)); });
    connect(&model, &AbstractTableSignals::recordChanged, this,
            [&seen](ComponentType type, int id, ComponentChangeReason reason) {
                seen.append(QStringLiteral("%1/%2/%3").arg(int(type)).arg(id).arg(int(reason)));
            });
    // Calls the slot by name, which works whatever its access level, but the argument types must
    // match its signature. The direct connection runs it before the call returns, so seen is
    // complete on the next line.
    QVERIFY(QMetaObject::invokeMethod(&model, "dbDriverNotification", Qt::DirectConnection,
                                      Q_ARG(QString, name),
                                      Q_ARG(QSqlDriver::NotificationSource, QSqlDriver::SelfSource),
                                      Q_ARG(QVariant, payload)));
    QCOMPARE(seen.join(QStringLiteral(", ")), expected);
}

void TestTableModels::driverNotificationsArrive()
{
    RecordingMessageModel model(m_database->manager);
    // The SQLite driver reports changes of a subscribed table under the table's name.
    QVERIFY(m_database->db().driver()->subscribeToNotification(QStringLiteral("messages")));
    Message message;
    DbErrors error = UNDEFINED;
    const int id = model.insertOrUpdateComponent(message, true, error, false);
    // The SQLite driver queues its notification, so it arrives once the event loop runs;
    // QTRY_COMPARE keeps the loop going until the entry appears or the time is up. The payload is
    // the id of the changed row.
    QTRY_COMPARE(model.customNotifications, QStringList{QStringLiteral("messages=%1").arg(id)});
}

void TestTableModels::jsonPayloads_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("json"); // compact; empty for a null document
    // The payload is JSON wrapped in base64, and may come as bytes or, as in the next row, as
    // text.
    QTest::newRow("object") << QVariant(QByteArray("{\"id\":7}").toBase64()) << "{\"id\":7}";
    QTest::newRow("text payload") << QVariant(QString::fromLatin1(QByteArray("[1,2]").toBase64()))
                                  << "[1,2]";
    // Plain JSON isn't accepted: read as base64 it decodes to bytes that aren't JSON, and the
    // document is null.
    QTest::newRow("not base64 json") << QVariant(QByteArray("{\"id\":7}")) << "";
    QTest::newRow("empty") << QVariant() << "";
}

void TestTableModels::jsonPayloads()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, json);
    EventModel model(m_database->manager);
    const QJsonDocument document = model.varToJsonDoc(payload);
    // A null document is expected exactly when the row gives no JSON, so the contents are compared
    // just for the other rows.
    QCOMPARE(document.isNull(), json.isEmpty());
    if (!json.isEmpty())
        QCOMPARE(QString::fromUtf8(document.toJson(QJsonDocument::Compact)), json);
}

QTEST_GUILESS_MAIN(TestTableModels)
#include "tst_tablemodels.moc"
