/*
 * Checks the record classes in memory, without opening a database. Two lists drive most of it:
 * kinds() pairs a factory for each class with its expected table name and type, and fieldChanges()
 * holds one check for each setter call to be tested. The _data slots turn list positions into test
 * rows, and the tests look the entry up again by that position. The other tests cover default
 * values, the rules for setting an id, and copying. A new record class or field is covered once it
 * has its entry in these lists.
 */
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

// One record class as the tests see it: a label for the test row, a way to make an object, and
// what that object should report about itself.
struct Kind
{
    const char *name;
    // Returns a new object that the caller owns and has to delete. The lambdas return the concrete
    // class, which is converted to the base pointer here.
    std::function<AbstractDbTable *()> create;
    const char *tableName;
    ComponentTypes type;
};

// Shares its name with the test slot TestRecords::kinds(), so code inside the class has to write
// ::kinds() to reach this list.
const QVector<Kind> &kinds()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const QVector<Kind> all = {
            {"Category", [] { return new Category; }, CategoryModel::TableName, ComponentCategory},
            {"Device", [] { return new Device; }, DeviceModel::TableName, ComponentDevice},
            {"DeviceType", [] { return new DeviceType; }, DeviceTypeModel::TableName,
             ComponentDeviceType},
            {"Event", [] { return new Event; }, EventModel::TableName, ComponentEvent},
            {"EventType", [] { return new EventType; }, EventTypeModel::TableName,
             ComponentEventType},
            {"Level", [] { return new Level; }, LevelModel::TableName, ComponentLevel},
            {"Message", [] { return new Message; }, MessageModel::TableName, ComponentMessage},
            {"Unit", [] { return new Unit; }, UnitModel::TableName, ComponentUnit},
            {"UserResponse", [] { return new UserResponse; }, UserResponseModel::TableName,
             ComponentUserResponse},
            {"EventValue", [] { return new EventValue; }, EventValueModel::TableName,
             ComponentEventValue},
            {"ValueType", [] { return new ValueType; }, ValueTypeModel::TableName,
             ComponentValueType},
            {"DatabaseVersion", [] { return new DatabaseVersion; }, DatabaseVersionModel::TableName,
             ComponentDatabaseVersion},
            {"ApplicationVersion", [] { return new ApplicationVersion; },
             ApplicationVersionModel::TableName, ComponentApplicationVersion},
    };
    return all;
}

// Changes one field of a copy and tells whether the copy still compares equal.
template<typename R, typename T, typename V>
std::function<bool()> differsIn(void (T::*setter)(const V &), V value)
{
    // Captures the setter and the value by copy, because the function runs long after this call
    // has returned. V is deduced from the setter and from the value, so a value whose type differs
    // from that of the field does not compile. T is separate from R, so a setter may also come
    // from a base class of the record.
    return [setter, value]() {
        R original(3);
        // Copying first leaves the changed field as the one possible difference; both objects keep
        // id 3.
        R changed(original);
        (changed.*setter)(value);
        // Asks both operators. The result is false only if == says no and != says yes, so a class
        // whose two operators disagree is reported as still equal and fails the test.
        return original == changed || !(original != changed);
    };
}

// A value in this list has to differ from what a new record holds, such as 1 against 0 or "n"
// against an empty text. With the default value the objects would stay equal and the test would
// fail for no fault of the class.
const QVector<QPair<const char *, std::function<bool()>>> &fieldChanges()
{
    // A fixed, valid time with milliseconds, unlike the null time stamp of a new record.
    const QDateTime time(QDate(2026, 5, 4), QTime(3, 2, 1, 9));
    static const QVector<QPair<const char *, std::function<bool()>>> all = {
            {"Category.type", differsIn<Category>(&Category::setType, 1)},
            {"Category.name", differsIn<Category>(&Category::setName, QStringLiteral("n"))},
            {"Device.deviceType", differsIn<Device>(&Device::setDeviceType, 1)},
            {"Device.canNodeId", differsIn<Device>(&Device::setCanNodeId, QStringLiteral("n"))},
            {"Device.serialNumber",
             differsIn<Device>(&Device::setSerialNumber, QStringLiteral("n"))},
            {"Device.isAtex", differsIn<Device>(&Device::setIsAtex, true)},
            {"DeviceType.type", differsIn<DeviceType>(&DeviceType::setType, 1)},
            {"DeviceType.name", differsIn<DeviceType>(&DeviceType::setName, QStringLiteral("n"))},
            {"DeviceType.description",
             differsIn<DeviceType>(&DeviceType::setDescription, QStringLiteral("n"))},
            {"Event.eventType", differsIn<Event>(&Event::setEventType, 1)},
            {"Event.deviceId", differsIn<Event>(&Event::setDeviceId, 1)},
            {"Event.timeStamp", differsIn<Event>(&Event::setTimeStamp, time)},
            {"EventType.type", differsIn<EventType>(&EventType::setType, 1)},
            {"EventType.name", differsIn<EventType>(&EventType::setName, QStringLiteral("n"))},
            {"EventType.description",
             differsIn<EventType>(&EventType::setDescription, QStringLiteral("n"))},
            {"Level.type", differsIn<Level>(&Level::setType, 1)},
            {"Level.name", differsIn<Level>(&Level::setName, QStringLiteral("n"))},
            {"Level.description", differsIn<Level>(&Level::setDescription, QStringLiteral("n"))},
            {"Message.eventId", differsIn<Message>(&Message::setEventId, 1)},
            {"Message.category", differsIn<Message>(&Message::setCategory, 1)},
            {"Message.level", differsIn<Message>(&Message::setLevel, 1)},
            {"Message.code", differsIn<Message>(&Message::setCode, 1)},
            {"Message.exported", differsIn<Message>(&Message::setExported, 1)},
            {"Message.title", differsIn<Message>(&Message::setTitle, QStringLiteral("n"))},
            {"Message.body", differsIn<Message>(&Message::setBody, QStringLiteral("n"))},
            {"Message.body case", differsIn<Message>(&Message::setBody, QStringLiteral("N"))},
            {"Unit.type", differsIn<Unit>(&Unit::setType, 1)},
            {"Unit.name", differsIn<Unit>(&Unit::setName, QStringLiteral("n"))},
            {"Unit.description", differsIn<Unit>(&Unit::setDescription, QStringLiteral("n"))},
            {"UserResponse.messageId", differsIn<UserResponse>(&UserResponse::setMessageId, 1)},
            {"UserResponse.response",
             differsIn<UserResponse>(&UserResponse::setResponse, QStringLiteral("n"))},
            {"EventValue.eventId", differsIn<EventValue>(&EventValue::setEventId, 1)},
            {"EventValue.unit", differsIn<EventValue>(&EventValue::setUnit, 1)},
            {"EventValue.valueType", differsIn<EventValue>(&EventValue::setValueType, 1)},
            {"EventValue.value", differsIn<EventValue>(&EventValue::setValue, QStringLiteral("n"))},
            {"ValueType.type", differsIn<ValueType>(&ValueType::setType, 1)},
            {"ValueType.name", differsIn<ValueType>(&ValueType::setName, QStringLiteral("n"))},
            {"ValueType.description",
             differsIn<ValueType>(&ValueType::setDescription, QStringLiteral("n"))},
            {"DatabaseVersion.schemataVersion",
             differsIn<DatabaseVersion>(&DatabaseVersion::setSchemataVersion,
                                        VersionType(1, 2, 1))},
            {"DatabaseVersion.dbLibVersion",
             differsIn<DatabaseVersion>(&DatabaseVersion::setDbLibVersion, VersionType(0, 0, 2))},
            {"DatabaseVersion.installDat",
             differsIn<DatabaseVersion>(&DatabaseVersion::setInstallDat, time)},
            {"DatabaseVersion.schemaMinCompatibleVersion",
             differsIn<DatabaseVersion>(&DatabaseVersion::setSchemaMinCompatibleVersion,
                                        VersionType(1, 0, 0))},
            {"ApplicationVersion.installDat",
             differsIn<ApplicationVersion>(&ApplicationVersion::setInstallDat, time)},
            {"ApplicationVersion.applicationVersion",
             differsIn<ApplicationVersion>(&ApplicationVersion::setApplicationVersion,
                                           QStringLiteral("n"))},
            {"ApplicationVersion.comment",
             differsIn<ApplicationVersion>(&ApplicationVersion::setComment, QStringLiteral("n"))},
    };
    return all;
}

} // namespace

// Needs no init() or cleanup(), since the records are made inside the tests and share nothing that
// changes.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void newMessageDefaults();
    void newDatabaseVersionDefaults();
    void idRules();
    void everyFieldTakesPartInEquality_data();
    void everyFieldTakesPartInEquality();
    void idTakesPartInEquality();
    void copiesAreEqual();
};

void TestRecords::kinds_data()
{
    // Passes a position and not the Kind itself, since a test column needs a type known to Qt's
    // meta type system, which int already is.
    QTest::addColumn<int>("index");
    // The leading colons pick the list; without them the name would mean the slot of this class.
    for (int i = 0; i < ::kinds().size(); ++i)
        QTest::newRow(::kinds().at(i).name) << i;
}

void TestRecords::kinds()
{
    QFETCH(int, index);
    const Kind &kind = ::kinds().at(index);
    // The object is deleted through a pointer to AbstractDbTable, so that class has to keep a
    // virtual destructor.
    QScopedPointer<AbstractDbTable> record(kind.create());
    QCOMPARE(record->type(), kind.type);
    // The table name is the component name plus "s", without regard to grammar: "category" gives
    // "categorys". Correcting the spelling on one side alone breaks this rule.
    QCOMPARE(record->getComponentName() + QLatin1Char('s'), QString::fromLatin1(kind.tableName));
    // A record made without an id starts at 0, which stands for not stored yet.
    QCOMPARE(record->getId(), 0);
}

void TestRecords::newMessageDefaults()
{
    const Message message;
    QCOMPARE(message.getId(), 0);
    // Compares with the bare number, so inserting or moving an entry in the enumeration is noticed
    // even where the code still compiles.
    QCOMPARE(int(message.type()), 7);
    QCOMPARE(message.getComponentName(), QStringLiteral("message"));
    QCOMPARE(message.getEventId(), 0);
    QCOMPARE(message.getCategory(), 0);
    QCOMPARE(message.getLevel(), 0);
    QCOMPARE(message.getCode(), 0);
    QCOMPARE(message.getExported(), 0);
    // Empty and null are different here: Qt's SQL drivers store a null QString as NULL, while an
    // empty one stays a text.
    QVERIFY(message.getTitle().isEmpty() && !message.getTitle().isNull());
    QVERIFY(message.getBody().isEmpty() && !message.getBody().isNull());
    // The name of a class made of two words is written with an underscore, in lower case.
    QCOMPARE(UserResponse().getComponentName(), QStringLiteral("user_response"));
    QCOMPARE(Category().getComponentName(), QStringLiteral("category"));
}

void TestRecords::newDatabaseVersionDefaults()
{
    // Passing an id sets that alone; the other fields keep their defaults.
    const DatabaseVersion version(4);
    QCOMPARE(version.getId(), 4);
    QCOMPARE(version.getSchemataVersion(), VersionType(0, 0, 0));
    // The date of installation is not filled with the current time, so whoever creates the record
    // has to set it.
    QVERIFY(version.getInstallDat().isNull());
    QVERIFY(!Device().getIsAtex());
}

void TestRecords::idRules()
{
    Category category;
    // Without force an id is accepted only while the record has none: 0 becomes 5 here.
    category.setId(5, false);
    QCOMPARE(category.getId(), 5);
    // The record already has id 5, so 9 is ignored without any message; the caller has to read the
    // id back to notice.
    category.setId(9, false);
    QCOMPARE(category.getId(), 5);
    // With the flag set to true the existing id is replaced.
    category.setId(9, true);
    QCOMPARE(category.getId(), 9);
    // Back at 0 the record counts as new, and an id can be set again without the flag.
    category.resetId();
    QCOMPARE(category.getId(), 0);

    Category three(3);
    Category otherThree(3);
    // Gives the two records the same id but different content, which separates the two comparisons
    // below.
    otherThree.setName(QStringLiteral("other"));
    // isSame() holds for equal ids in spite of the different name, whereas the operators look at
    // the fields too. Use the former to ask for the same row, the latter to ask for changes.
    QVERIFY(three.isSame(otherThree));
    QVERIFY(three != otherThree);
}

void TestRecords::everyFieldTakesPartInEquality_data()
{
    QTest::addColumn<int>("index");
    // The label names the class and the field, so a failing row tells directly which field the
    // comparison leaves out.
    for (int i = 0; i < fieldChanges().size(); ++i)
        QTest::newRow(fieldChanges().at(i).first) << i;
}

void TestRecords::everyFieldTakesPartInEquality()
{
    QFETCH(int, index);
    // The stored function returns true if the changed copy still counts as equal, hence the
    // negation.
    QVERIFY2(!fieldChanges().at(index).second(), "a changed field still compares equal");
}

void TestRecords::idTakesPartInEquality()
{
    // No field but the id differs, and that is enough to make the events unequal.
    Event first(1);
    Event second(2);
    QVERIFY(first != second);
    QVERIFY(Event() == Event()); // both time stamps null
    DatabaseVersion a;
    DatabaseVersion b;
    // Both ids are 0 and the versions differ in the last number alone, 1.2.0 against 1.2.1, so all
    // three parts have to be compared.
    a.setSchemataVersion(VersionType(1, 2, 0));
    b.setSchemataVersion(VersionType(1, 2, 1));
    QVERIFY(a != b);
}

void TestRecords::copiesAreEqual()
{
    Message message(12);
    message.setTitle(QStringLiteral("t"));
    // The quotes, the semicolon and the apostrophe must be copied unchanged.
    message.setBody(QStringLiteral("it's; \"quoted\""));
    message.setCategory(2);
    const Message copy(message);
    QVERIFY(copy == message);
    // Constructed first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor, which was checked above.
    Message assigned;
    assigned = message;
    QVERIFY(assigned == message);
    // Both ways of copying take the id along, so a copy stands for the same row as its source.
    // Call resetId() on it to store it as a new one.
    QCOMPARE(assigned.getId(), 12);
}

// Runs the slots with an application object but without a display. The moc file has to be included
// below, because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
