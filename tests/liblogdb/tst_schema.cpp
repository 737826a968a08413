/*
 * Checks the SQLite tables that the LogDbFixture scripts create, and the table and column names
 * that the model classes export, against texts written out by hand in this test. Tests that need a
 * database build their own LogDbFixture::Database and stop if it isn't ready, so no state passes
 * from one test to the next. The structure is read through the sqlite3 tool on the database file,
 * while behaviour is tried through Qt's SQL classes. A change to a script or constant therefore
 * needs the same change in the expected texts here.
 */
#include "logdbfixture.h"

#include "liblogdb/abstracttablesignals.h"
#include "liblogdb/applicationversionmodel.h"
#include "liblogdb/categorymodel.h"
#include "liblogdb/databaseversionmodel.h"
#include "liblogdb/dbresources.h"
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

using namespace Velk::LoggingDatabase;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table of rows for the
// slot of the same name without that ending, which then runs once for each row.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void tablesMatchTheirScripts_data();
    void tablesMatchTheirScripts();
    void onlyTheThirteenTables();
    void scriptsHoldOneStatement();
    void scriptRunTwiceFails();
    void foreignKeysAreDeclarationsOnly();
    void dropScript();
    void nameConstants_data();
    void nameConstants();
    void resourcesSurviveReregistration();
};

void TestSchema::tablesMatchTheirScripts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns"); // PRAGMA table_info: name|type|notnull|pk
    QTest::addColumn<QString>("foreignKeys"); // PRAGMA foreign_key_list: table|from|to|upd|del

    // Five tables share this shape. The " type|" inside it, with its leading space, is also what
    // the test looks for to decide that a table must have a unique type column.
    const QString lookup =
            QStringLiteral("id|INTEGER|0|1 type|INTEGER|0|0 name|TEXT|0|0 description|TEXT|0|0");
    QTest::newRow("database_versions")
            << "database_versions"
            << "id|INTEGER|0|1 schemata_version|TEXT|0|0 db_lib_version|TEXT|0|0 "
               "install_dat|DATETIME|0|0 schema_min_compatible_version|TEXT|0|0"
            << "";
    QTest::newRow("units") << "units" << lookup << "";
    QTest::newRow("value_types") << "value_types" << lookup << "";
    QTest::newRow("device_types") << "device_types" << lookup << "";
    QTest::newRow("event_types") << "event_types" << lookup << "";
    QTest::newRow("levels") << "levels" << lookup << "";
    // event_id is NOT NULL here (the 1 after INTEGER), whereas the event_id of messages may be
    // null. Deleting an event is declared to cascade; the unit and value_type references point at
    // the type code of their table, not at its id.
    QTest::newRow("event_values")
            << "event_values"
            << "id|INTEGER|0|1 event_id|INTEGER|1|0 unit|INTEGER|0|0 value_type|INTEGER|0|0 "
               "value|TEXT|0|0"
            << "events|event_id|id|RESTRICT|CASCADE units|unit|type|RESTRICT|NO ACTION "
               "value_types|value_type|type|RESTRICT|NO ACTION";
    QTest::newRow("devices") << "devices"
                             << "id|INTEGER|0|1 device_type|INTEGER|0|0 can_node_id|TEXT|0|0 "
                                "serial_number|TEXT|0|0 is_atex|BOOLEAN|0|0"
                             << "device_types|device_type|type|RESTRICT|NO ACTION";
    // This table has no description column and so can't use the shared text, yet it still contains
    // " type|" and is held to the same unique rule as the lookup tables.
    QTest::newRow("categorys") << "categorys"
                               << "id|INTEGER|0|1 type|INTEGER|0|0 name|TEXT|0|0"
                               << "";
    QTest::newRow("events")
            << "events"
            << "id|INTEGER|0|1 event_type|INTEGER|0|0 device_id|INTEGER|0|0 time_stamp|DATETIME|0|0"
            << "event_types|event_type|type|RESTRICT|NO ACTION "
               "devices|device_id|id|RESTRICT|CASCADE";
    QTest::newRow("messages")
            << "messages"
            << "id|INTEGER|0|1 event_id|INTEGER|0|0 category|INTEGER|0|0 level|INTEGER|0|0 "
               "code|INTEGER|0|0 exported|INTEGER|0|0 title|TEXT|0|0 body|TEXT|0|0"
            << "events|event_id|id|RESTRICT|CASCADE categorys|category|type|RESTRICT|NO ACTION "
               "levels|level|type|RESTRICT|NO ACTION";
    QTest::newRow("user_responses") << "user_responses"
                                    << "id|INTEGER|0|1 message_id|INTEGER|1|0 response|TEXT|0|0"
                                    << "messages|message_id|id|RESTRICT|CASCADE";
    QTest::newRow("application_versions")
            << "application_versions"
            << "id|INTEGER|0|1 install_dat|DATETIME|0|0 application_version|TEXT|0|0 "
               "comment|TEXT|0|0"
            << "";
}

// Reads the sqlite3 tool's rows and keeps the given columns, joined by "|", rows by " ".
static QString toolRows(const QString &path, const QString &pragma, const QVector<int> &keep)
{
    // The tool prints a row such as "0|id|INTEGER|0||1"; keeping cells 1, 2, 3 and 5 gives
    // "id|INTEGER|0|1". The split must keep empty cells, or the blank default value would vanish
    // and shift the key flag from place 5 to 4.
    QStringList rows;
    const QStringList lines =
            LogDbFixture::sqlite3(path, pragma).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        QStringList kept;
        // value() yields an empty text for a cell that isn't there, so a short row ends in a
        // failed comparison and not in an out-of-range access.
        for (int i : keep)
            kept.append(cells.value(i));
        rows.append(kept.join(QLatin1Char('|')));
    }
    return rows.join(QLatin1Char(' '));
}

void TestSchema::tablesMatchTheirScripts()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(QString, foreignKeys);

    LogDbFixture::Database database;
    QVERIFY(database.ready);
    // cid|name|type|notnull|dflt_value|pk
    QCOMPARE(toolRows(database.path, QStringLiteral("PRAGMA table_info(%1);").arg(table),
                      {1, 2, 3, 5}),
             columns);
    // id|seq|table|from|to|on_update|on_delete|match, the last constraint listed first
    const QStringList lines =
            LogDbFixture::sqlite3(database.path,
                                  QStringLiteral("PRAGMA foreign_key_list(%1);").arg(table))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Prepending turns the tool's last-first listing back into the order of declaration. mid(2, 5)
    // drops id and seq in front and the match cell behind, leaving for example
    // "events|event_id|id|RESTRICT|CASCADE".
    QStringList rows;
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        rows.prepend(QStringList(cells.mid(2, 5)).join(QLatin1Char('|')));
    }
    QCOMPARE(rows.join(QLatin1Char(' ')), foreignKeys);

    // .schema prints the stored CREATE text, along with the indexes and triggers that belong to
    // the table. A single "CREATE " therefore also shows that the script adds none of those.
    const QString schema =
            LogDbFixture::sqlite3(database.path, QStringLiteral(".schema %1").arg(table));
    QVERIFY2(schema.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(table)), qPrintable(schema));
    QCOMPARE(schema.count(QLatin1String("CREATE ")), 1);
    QCOMPARE(schema.count(QLatin1String("MATCH SIMPLE ON UPDATE RESTRICT")), rows.size());

    // The lookup codes are the only unique column besides the key.
    const bool lookup = columns.contains(QLatin1String(" type|"));
    // The id column doesn't turn up in this query, because SQLite keeps no separate index for an
    // INTEGER PRIMARY KEY. The brackets are needed as unique is an SQL keyword. A unique index
    // over two columns would print two names and fail the comparison.
    const QString unique = LogDbFixture::sqlite3(
            database.path, QStringLiteral("SELECT ii.name FROM pragma_index_list('%1') AS il, "
                                          "pragma_index_info(il.name) AS ii WHERE il.[unique] = 1;")
                                   .arg(table));
    QCOMPARE(unique.trimmed(), lookup ? QStringLiteral("type") : QString());
}

void TestSchema::onlyTheThirteenTables()
{
    LogDbFixture::Database database;
    QVERIFY(database.ready);
    // Unique columns bring automatic indexes with them, which are filtered out. Anything else
    // would show up with its type in front, be it a view, a trigger, an index or the
    // sqlite_sequence table that AUTOINCREMENT creates.
    const QString objects = LogDbFixture::sqlite3(
            database.path,
            QStringLiteral("SELECT type || ':' || name FROM sqlite_master "
                           "WHERE name NOT LIKE 'sqlite_autoindex_%' ORDER BY name;"));
    QCOMPARE(
            objects.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QStringList({"table:application_versions", "table:categorys", "table:database_versions",
                         "table:device_types", "table:devices", "table:event_types",
                         "table:event_values", "table:events", "table:levels", "table:messages",
                         "table:units", "table:user_responses", "table:value_types"}));
}

void TestSchema::scriptsHoldOneStatement()
{
    for (const QString &script : LogDbFixture::tableScripts()) {
        QFile file(script);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(script));
        // text is the whole file with its comments, statement just the part that gets executed.
        // The marker comments are looked up in the first, and their absence is checked in the
        // second.
        const QString text = QString::fromUtf8(file.readAll());
        const QString statement = LogDbFixture::scriptStatement(script);
        // Qt's SQLite driver refuses a query text that holds more than one statement, so a second
        // one in a script would make its execution fail.
        QCOMPARE(statement.count(QLatin1Char(';')), 1);
        QVERIFY(statement.trimmed().endsWith(QLatin1Char(';')));
        QVERIFY(!statement.contains(QLatin1String("--")));
        // Counted from 0, the third word is the table name: "CREATE TABLE units (" gives "units".
        // This relies on single spaces between the words.
        const QString table = statement.section(QLatin1Char(' '), 2, 2);
        QVERIFY(text.contains(QLatin1String("-- BEGIN Table: ") + table));
        QVERIFY(text.contains(QLatin1String("-- END Table: ") + table));
        QVERIFY(text.contains(QLatin1String("--DROP TABLE if exists ") + table));
        // The file was opened without the Text flag, so line ends are compared as stored; a script
        // saved with "\r\n" would not match.
        QVERIFY(text.contains(
                QLatin1String("id INTEGER PRIMARY KEY,\n--                 UNIQUE NOT NULL\n")));
    }
}

void TestSchema::scriptRunTwiceFails()
{
    LogDbFixture::Database database;
    QVERIFY(database.ready);
    // The fixture has already run these scripts once. A second run must be refused, which means
    // that a script can't carry IF NOT EXISTS and that running it on an existing database doesn't
    // pass silently.
    for (const QString &script : LogDbFixture::tableScripts()) {
        QSqlQuery query(database.db());
        QVERIFY2(!query.exec(LogDbFixture::scriptStatement(script)), qPrintable(script));
        QVERIFY(query.lastError().text().contains(QLatin1String("already exists")));
    }
}

void TestSchema::foreignKeysAreDeclarationsOnly()
{
    LogDbFixture::Database database;
    QVERIFY(database.ready);
    QSqlDatabase db = database.db();
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO events(id, event_type) VALUES (1, 99);"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO event_values(event_id, value) VALUES (1, 'v');"));
    QVERIFY(LogDbFixture::exec(
            db,
            "INSERT INTO messages(event_id, category, body) VALUES (1, 42, 'x'), (777, 1, 'y');"));
    // With enforcement on, ON DELETE CASCADE would remove the event value and the first message
    // too. The counts of 2 and 1 show that dependent rows stay behind, so code that deletes events
    // can't count on the cascade.
    QVERIFY(LogDbFixture::exec(db, "DELETE FROM events;"));
    QCOMPARE(LogDbFixture::scalar(db, "SELECT count(*) FROM messages;").toInt(), 2);
    QCOMPARE(LogDbFixture::scalar(db, "SELECT count(*) FROM event_values;").toInt(), 1);
}

void TestSchema::dropScript()
{
    QFile file(QStringLiteral(":/sql/DropTables.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Opened as text, so the kind of line end doesn't matter here, and blank lines are dropped.
    // Any other line, even a comment, would break the comparison.
    const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The list is compared as a whole, so both the names and their order are fixed.
    QStringList expected;
    for (const char *table :
         {"user_responses", "events", "messages", "categorys", "devices", "levels", "event_values",
          "event_types", "device_types", "value_types", "units", "database_versions"})
        expected.append(QStringLiteral("DROP TABLE if exists %1;").arg(QLatin1String(table)));
    QCOMPARE(lines, expected);
}

void TestSchema::nameConstants_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("value");
    // The first argument is just the label in the test output. The second comes from the library
    // and the third is the spelling expected in the database, written out so that a changed
    // constant is noticed.
    const auto row = [](const char *name, const char *constant, const char *value) {
        QTest::newRow(name) << QString::fromLatin1(constant) << QString::fromLatin1(value);
    };
    // The key's name is held once in the common base class and not by the single models.
    row("ColId", AbstractTableSignals::ColId, "id");
    row("ApplicationVersion", ApplicationVersionModel::TableName, "application_versions");
    row("ApplicationVersion.install_dat", ApplicationVersionModel::ColInstallDat, "install_dat");
    row("ApplicationVersion.application_version", ApplicationVersionModel::ColApplicationVersion,
        "application_version");
    row("ApplicationVersion.comment", ApplicationVersionModel::ColComment, "comment");
    row("Category", CategoryModel::TableName, "categorys");
    row("Category.type", CategoryModel::ColType, "type");
    row("Category.name", CategoryModel::ColName, "name");
    row("DatabaseVersion", DatabaseVersionModel::TableName, "database_versions");
    row("DatabaseVersion.schemata_version", DatabaseVersionModel::ColSchemataVersion,
        "schemata_version");
    row("DatabaseVersion.db_lib_version", DatabaseVersionModel::ColDbLibVersion, "db_lib_version");
    row("DatabaseVersion.install_dat", DatabaseVersionModel::ColInstallDat, "install_dat");
    row("DatabaseVersion.schema_min", DatabaseVersionModel::ColSchemaMinCompatibleVersion,
        "schema_min_compatible_version");
    row("Device", DeviceModel::TableName, "devices");
    row("Device.device_type", DeviceModel::ColDeviceType, "device_type");
    row("Device.can_node_id", DeviceModel::ColCanNodeId, "can_node_id");
    row("Device.serial_number", DeviceModel::ColSerialNumber, "serial_number");
    row("Device.is_atex", DeviceModel::ColIsAtex, "is_atex");
    row("DeviceType", DeviceTypeModel::TableName, "device_types");
    row("DeviceType.description", DeviceTypeModel::ColDescription, "description");
    row("Event", EventModel::TableName, "events");
    row("Event.event_type", EventModel::ColEventType, "event_type");
    row("Event.device_id", EventModel::ColDeviceId, "device_id");
    row("Event.time_stamp", EventModel::ColTimeStamp, "time_stamp");
    row("EventType", EventTypeModel::TableName, "event_types");
    row("EventValue", EventValueModel::TableName, "event_values");
    row("EventValue.event_id", EventValueModel::ColEventId, "event_id");
    row("EventValue.unit", EventValueModel::ColUnit, "unit");
    row("EventValue.value_type", EventValueModel::ColValueType, "value_type");
    row("EventValue.value", EventValueModel::ColValue, "value");
    row("Level", LevelModel::TableName, "levels");
    row("Message", MessageModel::TableName, "messages");
    row("Message.event_id", MessageModel::ColEventId, "event_id");
    row("Message.category", MessageModel::ColCategory, "category");
    row("Message.level", MessageModel::ColLevel, "level");
    row("Message.code", MessageModel::ColCode, "code");
    row("Message.exported", MessageModel::ColExported, "exported");
    row("Message.title", MessageModel::ColTitle, "title");
    row("Message.body", MessageModel::ColBody, "body");
    row("Unit", UnitModel::TableName, "units");
    row("UserResponse", UserResponseModel::TableName, "user_responses");
    row("UserResponse.message_id", UserResponseModel::ColMessageId, "message_id");
    row("UserResponse.response", UserResponseModel::ColResponse, "response");
    row("ValueType", ValueTypeModel::TableName, "value_types");
    row("ValueType.type", ValueTypeModel::ColType, "type");
}

void TestSchema::nameConstants()
{
    QFETCH(QString, constant);
    QFETCH(QString, value);
    QCOMPARE(constant, value);
}

void TestSchema::resourcesSurviveReregistration()
{
    // Calling this again must do no harm: the script files have to be reachable after repeated
    // registration, as several parts of a program may each call it.
    initResources();
    initResources();
    for (const QString &script : LogDbFixture::tableScripts())
        QVERIFY2(QFile::exists(script), qPrintable(script));
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The .moc include
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
