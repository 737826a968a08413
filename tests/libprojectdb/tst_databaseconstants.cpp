/*
 * Compares schema constants, SQL texts, column lists and import maps with values written out here,
 * so an unintended edit to one of them fails a test. The table-driven checks take their rows from
 * the function of the same name ending in _data, which Qt Test calls first. The others call the
 * library function and check its result directly. No database is opened and no state passes from
 * one test to the next.
 */
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QtTest>

using namespace Tavrin::Database;

class TestDatabaseConstants : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void objectTypeCodes();
    void preloadColumns_data();
    void preloadColumns();
    void distanceSteps();
    void participantImportMaps();
    void newRecordTemplateIsIndependent();
};

void TestDatabaseConstants::texts_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("value");

    QTest::newRow("version") << QString(CODE_DATABASE_VERSION) << "1.0.0.70";
    QTest::newRow("global meta") << QString(GLOBAL_META_DATABASE_FILE_NAME) << "Meta.db3";
    QTest::newRow("client ref") << QString(V_CLIENT_REF) << "V_Client_REF";
    QTest::newRow("manager ref") << QString(V_MANAGER_REF) << "V_Manager_REF";
    QTest::newRow("glenmar") << QString(V_GLENMAR_FULLNAME) << "V_Glenmar_FullName";
    QTest::newRow("shape") << QString(SHAPE_WKT_COLUMN) << "OBJ_Shape_WKT";
    QTest::newRow("shape m") << QString(V_SHAPE_WKT_M) << "V_OBJ_Shape_WKT_M";
    // This code and the next are both CON, so the text alone can't tell a contractor from a
    // connection node; the column it is read from has to.
    QTest::newRow("contractor") << QString(PARTICIPANT_TYPE_CONTRACTOR) << "CON";
    QTest::newRow("connection node") << QString(OBJECT_TYPE_CONNECTION_NODE) << "CON";
    QTest::newRow("TKN_FILE") << QString(TKN_FILE) << "ktfile";
    QTest::newRow("TKN_CREATED_VERSION") << QString(TKN_CREATED_VERSION) << "version";
    QTest::newRow("TKN_PROJECT_VERSION") << QString(TKN_PROJECT_VERSION) << "version";
    QTest::newRow("TKN_PROJECT_PROJECT_PATH") << QString(TKN_PROJECT_PROJECT_PATH) << "prjpath";
    QTest::newRow("TKN_PROJECT_AUTONAMING_SECTION")
            << QString(TKN_PROJECT_AUTONAMING_SECTION) << "AutonamingCustomSectionFormat";
    QTest::newRow("combined both") << QString(MEAMethod::CombinedBoth) << "TAVRIN_COMBINED_BOTH";
    QTest::newRow("log participant helper")
            << QString(LogSource::ParticipantHelper) << "Tavrin::ParticipantHelper";
    QTest::newRow("log domain reader")
            << QString(LogSource::DomainReader) << "DatabaseLibrary::DomainReader";
    // The blank after the last question mark belongs to the constant and is compared too.
    QTest::newRow("count sections")
            << QString(Sql::CountSectionsByKey)
            << "SELECT COUNT(1) FROM SECTION WHERE OBJ_Deleted IS NULL AND OBJ_Key = ? ";
    QTest::newRow("rename document") << QString(Sql::RenameDocument)
                                     << "UPDATE docu SET DOC_FileName = :name WHERE DOC_PK = :id";
    QTest::newRow("camera keys") << QString(Sql::SuggestCameraKeys)
                                 << "SELECT EQ_PK, EQ_KEY FROM EQUIPMENT WHERE EQ_Type = 'CAM' AND "
                                    "EQ_Deleted IS NULL AND "
                                    "EQ_KEY LIKE :name ORDER BY EQ_KEY LIMIT 10";
}

void TestDatabaseConstants::texts()
{
    QFETCH(QString, constant);
    // QTEST compares with the column named here, which must match the name given to addColumn.
    QTEST(constant, "value");
}

void TestDatabaseConstants::objectTypeCodes()
{
    QStringList codes;
    for (const QLatin1String &code : OBJECT_TYPE_CODES)
        codes.append(code);
    // Joining the codes pins their order as well as their text: UKN stands at index 0 and again at
    // 3, so a lookup by code alone would be ambiguous.
    QCOMPARE(codes.join(QLatin1Char(',')),
             QStringLiteral("UKN,ADR,LOC,UKN,SEC,NOD,LAT,SOC,BLD,CON,LSC,LNO,DEP,GUL,ZON,SZO,PRO"));
}

void TestDatabaseConstants::preloadColumns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("PROJECT") << 0 << QStringList({"PRJ_PK", "PRJ_Key"});
    QTest::newRow("NODOBS") << 20
                            << QStringList({"OBS_PK", "OBS_Inspection_FK", "OBS_OpCode",
                                            "OBS_Observation", "OBS_Depth", "OBS_Memo",
                                            "OBS_CD_Code1", "OBS_Control"});
    QTest::newRow("CONTACT") << 9 << QStringList({"C_PK", "C_Participant_FK", "C_Type", "C_Name1"});
    // An empty list is still an entry, which the contains check in the test tells apart from a
    // missing table.
    QTest::newRow("METAVER") << 7 << QStringList();
}

void TestDatabaseConstants::preloadColumns()
{
    QFETCH(int, type);
    const auto preload = Tavrin::Database::preloadColumns();
    QVERIFY(preload.contains(DBTableType(type)));
    QTEST(preload.value(DBTableType(type)), "columns");
    QVERIFY(!preload.contains(DBTableTypeDocu));
    // The table types run from 0 to 22, which makes 23; without DOCU 22 remain.
    QCOMPARE(preload.size(), 22);
}

void TestDatabaseConstants::distanceSteps()
{
    const auto steps = observationDistanceSteps();
    QCOMPARE(steps.size(), 13);
    // A missing key would give 0.0 here, so these comparisons also prove that the key exists.
    QCOMPARE(steps.value(QStringLiteral("PACP-7m_")), 0.001);
    QCOMPARE(steps.value(QStringLiteral("LACP-6_")), 0.1);
    // No key is part of another one, so a file name matches at most one.
    for (auto a = steps.cbegin(); a != steps.cend(); ++a) {
        // Both orders of a pair are tried because containment works one way: "ab" contains "a",
        // but not the reverse. With 13 keys that makes 156 pairs.
        for (auto b = steps.cbegin(); b != steps.cend(); ++b)
            QVERIFY(a.key() == b.key() || !a.key().contains(b.key()));
    }
}

void TestDatabaseConstants::participantImportMaps()
{
    const auto fields = datFileParticipantFields();
    // The field numbers are text keys, so "1" and "10" are separate entries and not a prefix
    // match.
    QCOMPARE(fields.value(QStringLiteral("10")), QStringLiteral("P_Email"));
    QCOMPARE(fields.value(QStringLiteral("1")), QStringLiteral("P_Name1"));
    QCOMPARE(fields.size(), 10);
    const auto roles = datFileParticipantRoles();
    QCOMPARE(roles.value(QStringLiteral("officer")), QStringLiteral("MAN"));
    QCOMPARE(roles.value(QStringLiteral("client")), QStringLiteral("CLI"));
}

void TestDatabaseConstants::newRecordTemplateIsIndependent()
{
    const auto participant = newRecordTemplate(GetTableColumnList_PARTICIPANT());
    QCOMPARE(participant.size(), 62);
    // Keys are the placeholder form of a column: a colon and the name in lower case, so P_PK
    // becomes :p_pk.
    QVERIFY(participant.contains(QStringLiteral(":p_pk")));
    QVERIFY(participant.contains(QStringLiteral(":p_participant_ref")));
    for (const QVariant &value : participant) {
        QVERIFY(value.isNull());
        // An invalid QVariant is null as well; the type check demands a null that is still typed
        // as a string.
        QCOMPARE(value.userType(), int(QMetaType::QString));
    }
    // The copy shares its data until the write below detaches it, and the original must keep its
    // null.
    auto copy = participant;
    copy[QStringLiteral(":p_pk")] = QStringLiteral("x");
    QVERIFY(participant.value(QStringLiteral(":p_pk")).isNull());
    QCOMPARE(newRecordTemplate(GetTableColumnList_OPERATOR()).size(), 44);
    QVERIFY(newRecordTemplate(GetTableColumnList_EQUIPMENT())
                    .contains(QStringLiteral(":eq_dateofpurchase")));
}

QTEST_GUILESS_MAIN(TestDatabaseConstants)
#include "tst_databaseconstants.moc"
