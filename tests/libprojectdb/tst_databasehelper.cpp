/*
 * Checks the static helpers that translate between table types, object types and the two
 * databases, and those that format times. Enum values are passed as plain integers, so the tests
 * also fix the numbering and can try values outside the enums. Each _data function supplies rows
 * to its namesake, and the expected number or flag is read back by column name. The last test has
 * no fixed expectation and compares a fresh time stamp with the clock read before and after it.
 */
#include "libprojectdb/io/cdatabasehelper.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Tavrin::Database;

class TestDatabaseHelper : public QObject
{
    Q_OBJECT

private slots:
    void objectTypeFromTypeValue_data();
    void objectTypeFromTypeValue();
    void tableTypeFromObjectType_data();
    void tableTypeFromObjectType();
    void databaseMembership_data();
    void databaseMembership();
    void tableMembership_data();
    void tableMembership();
    void dateTimeText_data();
    void dateTimeText();
    void timeStampIsNow();
};

void TestDatabaseHelper::objectTypeFromTypeValue_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("objectType");

    // An invalid QVariant stands for a record without a type value.
    const QVariant none;
    QTest::newRow("PROJECT any") << 0 << none << 1;
    // PROJECT and JOB have one object type, so even an unknown type text doesn't matter.
    QTest::newRow("JOB any") << 1 << QVariant(QStringLiteral("XYZ")) << 2;
    QTest::newRow("SECTION SEC") << 2 << QVariant(QStringLiteral("SEC")) << 3;
    QTest::newRow("SECTION LAT") << 2 << QVariant(QStringLiteral("LAT")) << 4;
    // The type text must match exactly: lower case, a trailing blank, an empty text and a null all
    // give 0.
    QTest::newRow("SECTION lat") << 2 << QVariant(QStringLiteral("lat")) << 0;
    QTest::newRow("SECTION LAT blank") << 2 << QVariant(QStringLiteral("LAT ")) << 0;
    QTest::newRow("SECTION empty") << 2 << QVariant(QString("")) << 0;
    QTest::newRow("SECTION null") << 2 << none << 0;
    QTest::newRow("SECINSP") << 3 << none << 5;
    QTest::newRow("SECOBS") << 4 << none << 6;
    QTest::newRow("NODE") << 5 << none << 7;
    QTest::newRow("NODINSP") << 6 << none << 8;
    QTest::newRow("METAVER") << 7 << none << 9;
    QTest::newRow("PARTICIPANT") << 8 << none << 10;
    QTest::newRow("CONTACT") << 9 << none << 11;
    QTest::newRow("OPERATOR") << 10 << none << 12;
    QTest::newRow("EQUIPMENT") << 11 << none << 13;
    // For the media tables CLI selects one object type, while PI1 and PI2 share another.
    QTest::newRow("SECOBSMM CLI") << 12 << QVariant(QStringLiteral("CLI")) << 15;
    QTest::newRow("SECOBSMM PI1") << 12 << QVariant(QStringLiteral("PI1")) << 14;
    QTest::newRow("SECOBSMM PI2") << 12 << QVariant(QStringLiteral("PI2")) << 14;
    QTest::newRow("SECOBSMM PIC") << 12 << QVariant(QStringLiteral("PIC")) << 0;
    QTest::newRow("NODOBSMM CLI") << 13 << QVariant(QStringLiteral("CLI")) << 25;
    QTest::newRow("NODOBSMM PI2") << 13 << QVariant(QStringLiteral("PI2")) << 24;
    QTest::newRow("LOCATION") << 14 << none << 16;
    QTest::newRow("SECMES INC") << 15 << QVariant(QStringLiteral("INC")) << 17;
    QTest::newRow("SECMES other") << 15 << QVariant(QStringLiteral("DIA")) << 0;
    QTest::newRow("SECMP") << 16 << none << 18;
    QTest::newRow("JOBPX any") << 17 << QVariant(QStringLiteral("CLI")) << 0;
    QTest::newRow("USRVER") << 18 << none << 19;
    QTest::newRow("DOCU CLI") << 19 << QVariant(QStringLiteral("CLI")) << 22;
    // DOCU accepts PIC and refuses PI1, the reverse of SECOBSMM, so the two tables can't share one
    // list of picture codes.
    QTest::newRow("DOCU PIC") << 19 << QVariant(QStringLiteral("PIC")) << 21;
    QTest::newRow("DOCU PI1") << 19 << QVariant(QStringLiteral("PI1")) << 0;
    QTest::newRow("NODOBS") << 20 << none << 23;
    QTest::newRow("NODPART") << 21 << none << 26;
    QTest::newRow("NODENTRY") << 22 << none << 27;
    // Numbers just outside the table range give 0 even with a type text that SECTION would accept.
    QTest::newRow("23") << 23 << QVariant(QStringLiteral("SEC")) << 0;
    QTest::newRow("-1") << -1 << QVariant(QStringLiteral("SEC")) << 0;
}

void TestDatabaseHelper::objectTypeFromTypeValue()
{
    QFETCH(int, table);
    QFETCH(QVariant, value);
    QTEST(int(CDatabaseHelper::objectTypeFromTypeFieldValue(DBTableType(table), value)),
          "objectType");
}

void TestDatabaseHelper::tableTypeFromObjectType_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("table");

    // The index is the object type. Types 3 and 4 both lead to table 2, so the way back from a
    // table needs the type text. Types 0 and 28 have no table and give -1.
    const int tables[] = {-1, 0,  1,  2,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                          12, 14, 15, 16, 18, 17, 19, 19, 20, 13, 13, 21, 22, -1};
    for (int objectType = 0; objectType <= 28; ++objectType)
        QTest::addRow("%d", objectType) << objectType << tables[objectType];
    QTest::newRow("negative") << -3 << -1;
}

void TestDatabaseHelper::tableTypeFromObjectType()
{
    QFETCH(int, objectType);
    QTEST(int(CDatabaseHelper::tableTypeFromObjectType(ObjectType(objectType))), "table");
}

void TestDatabaseHelper::databaseMembership_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("meta");

    QTest::newRow("0") << 0 << false << false;
    for (int type = 1; type <= 8; ++type)
        QTest::addRow("%d", type) << type << true << false;
    // Object types 9 to 13 belong to the tables 7 to 11, which are the ones kept in the meta
    // database.
    for (int type = 9; type <= 13; ++type)
        QTest::addRow("%d", type) << type << false << true;
    for (int type = 14; type <= 27; ++type)
        QTest::addRow("%d", type) << type << true << false;
    // The first number past the end belongs to neither database, so false from one check doesn't
    // imply true from the other.
    QTest::newRow("28") << 28 << false << false;
    QTest::newRow("-1") << -1 << false << false;
}

void TestDatabaseHelper::databaseMembership()
{
    QFETCH(int, objectType);
    QTEST(CDatabaseHelper::isProjectDatabaseObject(ObjectType(objectType)), "project");
    QTEST(CDatabaseHelper::isMetaDatabaseObject(ObjectType(objectType)), "meta");
}

void TestDatabaseHelper::tableMembership_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("project");
    // The range goes two past either end of the valid numbers 0 to 22.
    for (int table = -2; table <= 24; ++table) {
        // The gap from 7 to 11 holds the meta tables.
        const bool project = (table >= 0 && table <= 6) || (table >= 12 && table <= 22);
        QTest::addRow("%d", table) << table << project;
    }
}

void TestDatabaseHelper::tableMembership()
{
    QFETCH(int, table);
    QTEST(CDatabaseHelper::isProjectDatabaseTable(DBTableType(table)), "project");
}

void TestDatabaseHelper::dateTimeText_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("text");

    // The fraction is cut off, not rounded: 9.999 seconds stay 09 and don't become 10.
    QTest::newRow("milliseconds dropped")
            << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 999)) << "2024-03-05 14:07:09";
    QTest::newRow("leading zero") << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0))
                                  << "2024-03-05 09:05:00";
    QTest::newRow("midnight") << QDateTime(QDate(1999, 12, 31), QTime(0, 0))
                              << "1999-12-31 00:00:00";
}

void TestDatabaseHelper::dateTimeText()
{
    QFETCH(QDateTime, dateTime);
    QTEST(CDatabaseHelper::createDateTimeStr(dateTime), "text");
}

void TestDatabaseHelper::timeStampIsNow()
{
    // The two clock readings enclose the call, so the test needs no fixed time.
    const QDateTime before = QDateTime::currentDateTime();
    const QString stamp = CDatabaseHelper::createTimeStamp();
    const QDateTime after = QDateTime::currentDateTime();
    // The pattern is anchored at both ends and asks for exactly three digits of milliseconds,
    // which createDateTimeStr leaves out.
    QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                     .match(stamp)
                     .hasMatch(),
             qPrintable(stamp));
    // The text carries no zone and is parsed as local time, so the stamp has to be local time too.
    const QDateTime parsed =
            QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The lower bound allows one millisecond of slack, the upper bound none.
    QVERIFY(parsed >= before.addMSecs(-1) && parsed <= after);
}

QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_databasehelper.moc"
