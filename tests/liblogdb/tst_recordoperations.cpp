/*
 * Runs the insert, update and remove helpers of SqlComonTools against a fresh database and checks
 * three things: the return value, the DbErrors value handed back by reference, and what a direct
 * query finds in the table. Inserting gives the id of the new row or 0 on failure, updating gives
 * the id of the record, and removing gives an error text. The error variable is set to UNDEFINED
 * before the calls whose outcome is checked, so a value left by an earlier call cannot pass for a
 * result. Records come from messageRecord(), which needs the open fixture database.
 */
#include "logdbfixture.h"

#include "liblogdb/sqlcomontools.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

using namespace Velk::LoggingDatabase;

class TestRecordOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void insert_data();
    void insert();
    void insertSameIdTwiceFails();
    void insertWithoutColumnsFails();
    void valuesAreBound_data();
    void valuesAreBound();
    void nullValuesStayNull();
    void notGeneratedFieldsAreWritten();
    void refusedStatements_data();
    void refusedStatements();
    void update_data();
    void update();
    void remove();
    void removeFromUnknownTable();
    void closedConnection();

private:
    QSqlRecord messageRecord(int id, const QString &body);
    // Created anew in init(), so the first message inserted without an id gets id 1; several tests
    // rely on that.
    QScopedPointer<LogDbFixture::Database> m_database;
};

void TestRecordOperations::init()
{
    m_database.reset(new LogDbFixture::Database);
    QVERIFY(m_database->ready);
}

void TestRecordOperations::cleanup()
{
    m_database.reset();
}

QSqlRecord TestRecordOperations::messageRecord(int id, const QString &body)
{
    // The fields come from the table itself. setValue() with a name the record lacks does nothing,
    // so a renamed column would stay unset here without an error.
    QSqlRecord record = m_database->db().record(QStringLiteral("messages"));
    record.setValue(QStringLiteral("id"), id);
    // init() adds no events, so the writes below also show that a message can be stored without
    // its event.
    record.setValue(QStringLiteral("event_id"), 3);
    record.setValue(QStringLiteral("category"), 2);
    record.setValue(QStringLiteral("level"), 1);
    // The value is 1376769 in decimal, which is how the query in insert() reads it back.
    record.setValue(QStringLiteral("code"), 0x150201);
    record.setValue(QStringLiteral("exported"), 0);
    record.setValue(QStringLiteral("title"), QStringLiteral("Title"));
    record.setValue(QStringLiteral("body"), body);
    return record;
}

void TestRecordOperations::insert_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("keepId");
    QTest::addColumn<int>("expectedId");
    // A row with id 7 exists already, so a new id is 8.
    QTest::newRow("new record, keep id") << 0 << true << 8;
    QTest::newRow("new record") << 0 << false << 8;
    // An id other than 0 is written as given when it is to be kept.
    QTest::newRow("id 42 kept") << 42 << true << 42;
    // Here the 42 of the record is ignored and the row gets 7 + 1 = 8.
    QTest::newRow("id 42 not kept") << 42 << false << 8;
}

void TestRecordOperations::insert()
{
    QFETCH(int, id);
    QFETCH(bool, keepId);
    QFETCH(int, expectedId);
    DbErrors error = UNDEFINED;
    // Puts the row with id 7 in place, which makes the next free number predictable.
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), true,
                                                  QStringLiteral("messages"),
                                                  messageRecord(7, QStringLiteral("first")), error),
             7);
    QCOMPARE(error, Ok);

    error = UNDEFINED;
    const int newId = SqlComonTools::insertRecordIntoTable(
            m_database->db(), keepId, QStringLiteral("messages"),
            messageRecord(id, QStringLiteral("b")), error);
    QCOMPARE(newId, expectedId);
    QCOMPARE(error, Ok);
    // Joins two columns into one text, so a single read checks both: "b" and 1376769 give
    // "b1376769". Selecting by the expected id also proves that the row is stored under the id
    // returned.
    QCOMPARE(LogDbFixture::scalar(m_database->db(),
                                  QStringLiteral("SELECT body || code FROM messages WHERE id = %1;")
                                          .arg(expectedId))
                     .toString(),
             QStringLiteral("b%1").arg(0x150201));
}

void TestRecordOperations::insertSameIdTwiceFails()
{
    DbErrors error = UNDEFINED;
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), true,
                                                  QStringLiteral("messages"),
                                                  messageRecord(42, QStringLiteral("a")), error),
             42);
    error = UNDEFINED;
    // The id is taken, so the database refuses the row. The result is 0, although the record
    // carries 42.
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), true,
                                                  QStringLiteral("messages"),
                                                  messageRecord(42, QStringLiteral("b")), error),
             0);
    QCOMPARE(error, INSERT_ERROR);
    // The first row must survive unchanged: an insert does not replace an existing row.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT body FROM messages WHERE id = 42;")
                     .toString(),
             QStringLiteral("a"));
}

void TestRecordOperations::insertWithoutColumnsFails()
{
    // Id is the single field and is not to be kept, so no column is left to write. That has to end
    // as an error, not as an empty row.
    QSqlRecord onlyId;
    onlyId.append(QSqlField(QStringLiteral("id"), QVariant::Int));
    onlyId.setValue(0, 5);
    DbErrors error = UNDEFINED;
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), false,
                                                  QStringLiteral("messages"), onlyId, error),
             0);
    QCOMPARE(error, INSERT_ERROR);
}

// Each text would change the statement, or be changed itself, if it were put into the SQL as text
// and not bound as a value.
void TestRecordOperations::valuesAreBound_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("apostrophe") << "Camera's cable isn't connected";
    QTest::newRow("statement") << "x'); DROP TABLE messages; --";
    // Looks like positional and named placeholders; a text searched for placeholders after being
    // filled in would come out altered.
    QTest::newRow("placeholder") << ":2 :body ?";
    QTest::newRow("quotes and semicolons") << "\"a\";'b';;";
    // Covers letters outside ASCII, a no-break space and a line break, which must come back as
    // they went in.
    QTest::newRow("unicode and breaks") << "Druck über 3\u00a0bar\nzweite Zeile";
}

void TestRecordOperations::valuesAreBound()
{
    QFETCH(QString, body);
    DbErrors error = UNDEFINED;
    const int id = SqlComonTools::insertRecordIntoTable(
            m_database->db(), false, QStringLiteral("messages"), messageRecord(0, body), error);
    QCOMPARE(error, Ok);
    // The doubled body differs from the inserted one, so the read below can succeed only if the
    // update really wrote it.
    QSqlRecord changed = messageRecord(id, body + body);
    error = UNDEFINED;
    // The flag is false, yet the row is found by the id in the record: for an update, not keeping
    // the id does not mean ignoring it.
    QCOMPARE(SqlComonTools::updateRecordInTable(m_database->db(), false, QStringLiteral("messages"),
                                                changed, error),
             id);
    QCOMPARE(error, Ok);
    QCOMPARE(
            LogDbFixture::scalar(m_database->db(),
                                 QStringLiteral("SELECT body FROM messages WHERE id = %1;").arg(id))
                    .toString(),
            body + body);
    // One row shows that the table still exists and that the update changed the row instead of
    // adding another.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) FROM messages;").toInt(), 1);
}

void TestRecordOperations::nullValuesStayNull()
{
    QSqlRecord record = messageRecord(0, QString());
    // messageRecord() filled in 2, so the field has to be set back to null by hand.
    record.setNull(QStringLiteral("category"));
    record.setNull(QStringLiteral("body"));
    DbErrors error = UNDEFINED;
    const int id = SqlComonTools::insertRecordIntoTable(m_database->db(), false,
                                                        QStringLiteral("messages"), record, error);
    QCOMPARE(error, Ok);
    // IS NULL gives 1 or 0 and the two digits are joined, so "11" means both are null. If the
    // category had been stored as 0, the result would be "01".
    QCOMPARE(LogDbFixture::scalar(m_database->db(),
                                  QStringLiteral("SELECT (category IS NULL) || (body IS NULL) "
                                                 "FROM messages WHERE id = %1;")
                                          .arg(id))
                     .toString(),
             QStringLiteral("11"));
}

void TestRecordOperations::notGeneratedFieldsAreWritten()
{
    QSqlRecord record = messageRecord(0, QStringLiteral("written"));
    // Qt's own statement builder leaves out fields marked as not generated. The helpers must write
    // them all the same, so callers cannot use this flag to skip a column.
    record.setGenerated(QStringLiteral("body"), false);
    DbErrors error = UNDEFINED;
    const int id = SqlComonTools::insertRecordIntoTable(m_database->db(), false,
                                                        QStringLiteral("messages"), record, error);
    QCOMPARE(error, Ok);
    // The record still holds id 0, and the update finds its row by this field, so the new id has
    // to be entered first. setValue() does not touch the generated flag, so the update meets it as
    // false too.
    record.setValue(QStringLiteral("id"), id);
    record.setValue(QStringLiteral("body"), QStringLiteral("again"));
    QCOMPARE(SqlComonTools::updateRecordInTable(m_database->db(), false, QStringLiteral("messages"),
                                                record, error),
             id);
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT body FROM messages;").toString(),
             QStringLiteral("again"));
}

// The return value differs by operation: a refused insert gives 0, a refused update still gives
// the id of the record, here 1. Callers therefore have to look at the error value to notice a
// failed update.
void TestRecordOperations::refusedStatements_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // a field of that name added to the record
    QTest::addColumn<int>("result");
    QTest::newRow("insert, unknown table") << false << "no_such_table"
                                           << "" << 0;
    QTest::newRow("insert, unknown column") << false << "messages"
                                            << "colour" << 0;
    QTest::newRow("update, unknown table") << true << "no_such_table"
                                           << "" << 1;
    QTest::newRow("update, unknown column") << true << "messages"
                                            << "colour" << 1;
}

void TestRecordOperations::refusedStatements()
{
    QFETCH(bool, update);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, result);
    DbErrors error = UNDEFINED;
    // The first row of an empty table gets id 1, the id the record for the update uses.
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), false,
                                                  QStringLiteral("messages"),
                                                  messageRecord(0, QStringLiteral("old")), error),
             1);
    QSqlRecord record = messageRecord(1, QStringLiteral("new"));
    // The extra field gets a value of its own, so the statement names a column that the table does
    // not have.
    if (!column.isEmpty()) {
        record.append(QSqlField(column, QVariant::String));
        record.setValue(column, QStringLiteral("red"));
    }
    error = UNDEFINED;
    const int got = update ? SqlComonTools::updateRecordInTable(m_database->db(), false, table,
                                                                record, error)
                           : SqlComonTools::insertRecordIntoTable(m_database->db(), false, table,
                                                                  record, error);
    QCOMPARE(got, result);
    // A failed update reports INSERT_ERROR as well; the code does not tell the two operations
    // apart.
    QCOMPARE(error, INSERT_ERROR);
    // Joins the bodies of all rows. An insert that got through would give "old,new", an update
    // that got through "new".
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT group_concat(body) FROM messages;")
                     .toString(),
             QStringLiteral("old"));
}

void TestRecordOperations::update_data()
{
    QTest::addColumn<bool>("keepId");
    QTest::addColumn<int>("rowId");
    // The number of rows in the table afterwards, not the number of rows changed.
    QTest::addColumn<int>("rows");
    QTest::newRow("keep id") << true << 1 << 1;
    QTest::newRow("without id") << false << 1 << 1;
    // Row 99 does not exist. The update still reports Ok and returns 99, adds no row and leaves
    // row 1 as it was.
    QTest::newRow("no such row") << false << 99 << 1;
}

void TestRecordOperations::update()
{
    QFETCH(bool, keepId);
    QFETCH(int, rowId);
    QFETCH(int, rows);
    DbErrors error = UNDEFINED;
    QCOMPARE(SqlComonTools::insertRecordIntoTable(m_database->db(), false,
                                                  QStringLiteral("messages"),
                                                  messageRecord(0, QStringLiteral("old")), error),
             1);
    error = UNDEFINED;
    // The returned id is the one in the record and so no proof that a row was changed; the queries
    // below check that.
    QCOMPARE(SqlComonTools::updateRecordInTable(m_database->db(), keepId,
                                                QStringLiteral("messages"),
                                                messageRecord(rowId, QStringLiteral("new")), error),
             rowId);
    QCOMPARE(error, Ok);
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT count(*) FROM messages;").toInt(),
             rows);
    // Row 1 is read in all cases: it holds "new" if it was the target and "old" if the update
    // aimed at row 99.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT body FROM messages WHERE id = 1;")
                     .toString(),
             rowId == 1 ? QStringLiteral("new") : QStringLiteral("old"));
}

void TestRecordOperations::remove()
{
    DbErrors error = UNDEFINED;
    // The two records carry id 0 and get the ids 1 and 2.
    SqlComonTools::insertRecordIntoTable(m_database->db(), false, QStringLiteral("messages"),
                                         messageRecord(0, QStringLiteral("a")), error);
    SqlComonTools::insertRecordIntoTable(m_database->db(), false, QStringLiteral("messages"),
                                         messageRecord(0, QStringLiteral("b")), error);
    // The second round removes a row that is already gone, which counts as success: Ok and an
    // empty text, as in the first round.
    for (int round = 0; round < 2; ++round) {
        error = UNDEFINED;
        QCOMPARE(SqlComonTools::removeRecordWithId(m_database->db(), QStringLiteral("messages"), 1,
                                                   error),
                 QString());
        QCOMPARE(error, Ok);
    }
    error = UNDEFINED;
    QCOMPARE(SqlComonTools::removeRecordWithId(m_database->db(), QStringLiteral("messages"), 77,
                                               error),
             QString());
    QCOMPARE(error, Ok);
    error = UNDEFINED;
    // Id 0 belongs to a record that was not stored. The call leaves the error value untouched, so
    // it stays UNDEFINED, and a caller who passes 0 learns nothing from it.
    SqlComonTools::removeRecordWithId(m_database->db(), QStringLiteral("messages"), 0, error);
    QCOMPARE(error, UNDEFINED);
    // Message 2 is the sole row left, so none of the calls removed more than the row asked for.
    QCOMPARE(LogDbFixture::scalar(m_database->db(), "SELECT group_concat(body) FROM messages;")
                     .toString(),
             QStringLiteral("b"));
}

void TestRecordOperations::removeFromUnknownTable()
{
    DbErrors error = UNDEFINED;
    const QString text = SqlComonTools::removeRecordWithId(
            m_database->db(), QStringLiteral("no_such_table"), 1, error);
    // A missing table is a real failure, unlike a missing row. The wording of the text is left
    // open, it just must not be empty.
    QCOMPARE(error, REMOVE_FAILED);
    QVERIFY(!text.isEmpty());
}

void TestRecordOperations::closedConnection()
{
    // A default constructed QSqlDatabase is invalid and not open, and needs no file or driver.
    const QSqlDatabase closed;
    DbErrors error = UNDEFINED;
    // The record is still built from the open fixture database; the write alone goes to the closed
    // connection.
    QCOMPARE(SqlComonTools::insertRecordIntoTable(closed, false, QStringLiteral("messages"),
                                                  messageRecord(0, QStringLiteral("a")), error),
             0);
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
    error = UNDEFINED;
    // Gives 0 although the record has id 4, unlike an update refused by the database, which
    // returns the id of the record.
    QCOMPARE(SqlComonTools::updateRecordInTable(closed, false, QStringLiteral("messages"),
                                                messageRecord(4, QStringLiteral("a")), error),
             0);
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
    error = UNDEFINED;
    QCOMPARE(SqlComonTools::removeRecordWithId(closed, QStringLiteral("messages"), 4, error),
             QStringLiteral("Database not open"));
    QCOMPARE(error, DATABASE_NOT_CONNECTED);
}

QTEST_GUILESS_MAIN(TestRecordOperations)
#include "tst_recordoperations.moc"
