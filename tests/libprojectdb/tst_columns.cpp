/*
 * Pins the column name constants and the column lists of the project database schema to their
 * literal text. The constants are compared one by one with the names expected in the database,
 * then twin tables are compared with each other, and finally some lists are checked for content
 * and length. The tests share no state. A deliberate schema change has to be made here as well,
 * since the expected names and counts are written out.
 */
#include "libprojectdb/schema/tablecolumns.h"

#include <QtTest>

using namespace Tavrin::Database;

class TestColumns : public QObject
{
    Q_OBJECT

private slots:
    void constants_data();
    void constants();
    void twinTablesShareNames_data();
    void twinTablesShareNames();
    void shortenedConstantsStayInTheirLists();
    void listsAreFreshCopies();
};

// The rows favour names that can't be worked out from the constant, so a slip in the header shows
// up here. For example, the PROJECT constants stand for names starting with PRJ_, and
// METATRASH_TIMESTAMP for T_TimeStamp.
void TestColumns::constants_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("value");

    QTest::newRow("PROJECT_KEY") << QString(PROJECT_KEY_COLUMN) << "PRJ_Key";
    QTest::newRow("PROJECT_PK") << QString(PROJECT_PK_COLUMN) << "PRJ_PK";
    QTest::newRow("PROJECT_GEP_Year") << QString(PROJECT_GEP_Year_COLUMN) << "PRJ_GEP_Year";
    QTest::newRow("PROJECT_POINT_REF") << QString(PROJECT_POINT_REF_COLUMN) << "PRJ_Point_REF";
    QTest::newRow("PROJECT_SHAPE_WKT") << QString(PROJECT_SHAPE_WKT_COLUMN) << "PRJ_Shape_WKT";
    QTest::newRow("PROJECT_METADATABASE")
            << QString(PROJECT_METADATABASE_COLUMN) << "PRJ_MetaDatabase";
    QTest::newRow("NODE_GEO_ObjArt") << QString(NODE_GEO_ObjArt_COLUMN) << "OBJ_Geo_ObjArt";
    QTest::newRow("SECMES_X_AxisFrom") << QString(SECMES_X_AxisFrom_COLUMN) << "MES_X_AxisFrom";
    QTest::newRow("SECOBS_C1_Value") << QString(SECOBS_C1_Value_COLUMN) << "OBS_C1_Value";
    QTest::newRow("SECOBS_CD_Code1") << QString(SECOBS_CD_Code1_COLUMN) << "OBS_CD_Code1";
    QTest::newRow("NODOBS_CD_Code2") << QString(NODOBS_CD_Code2_COLUMN) << "OBS_CD_Code2";
    QTest::newRow("TOFP_2NDTERM") << QString(TOFP_2NDTERM_COLUMN) << "TP_2ndTerm";
    // This constant and the next drop the end of the column name, and the ends differ: _REF here,
    // _FK for the condition table. Swapping them would give a column the table doesn't have.
    QTest::newRow("USRCOL_BOUND_TableDir")
            << QString(USRCOL_BOUND_TableDir_COLUMN) << "COL_Bound_TableDir_REF";
    QTest::newRow("USRCOLCOND_BOUND_TableDir")
            << QString(USRCOLCOND_BOUND_TableDir_COLUMN) << "COND_Bound_TableDir_FK";
    QTest::newRow("USRVER_PK") << QString(USRVER_PK_COLUMN) << "VER_PK";
    QTest::newRow("METAVER_VERSION") << QString(METAVER_VERSION_COLUMN) << "VER_Version";
    QTest::newRow("JOB_CONDITION") << QString(JOB_CONDITION_COLUMN) << "JOB_Condition";
    QTest::newRow("DOCU_RECORD_REF") << QString(DOCU_RECORD_REF_COLUMN) << "DOC_Record_REF";
    QTest::newRow("SECOBSMM_FILENAME") << QString(SECOBSMM_FILENAME_COLUMN) << "OMM_FileName";
    QTest::newRow("JOBPROX_PROPERTY_REF")
            << QString(JOBPROX_PROPERTY_REF_COLUMN) << "JPPX_Property_REF";
    QTest::newRow("METATRASH_TIMESTAMP") << QString(METATRASH_TIMESTAMP_COLUMN) << "T_TimeStamp";
}

void TestColumns::constants()
{
    QFETCH(QString, constant);
    // QTEST compares with the "value" column of the current row, so that column needs no QFETCH.
    QTEST(constant, "value");
}

void TestColumns::twinTablesShareNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("observation op code")
            << QString(SECOBS_OPCODE_COLUMN) << QString(NODOBS_OPCODE_COLUMN);
    QTest::newRow("section and node key")
            << QString(SECTION_KEY_COLUMN) << QString(NODE_KEY_COLUMN);
    QTest::newRow("version rows") << QString(USRVER_VERSION_COLUMN)
                                  << QString(METAVER_VERSION_COLUMN);
    QTest::newRow("media file names")
            << QString(SECOBSMM_FILENAME_COLUMN) << QString(NODOBSMM_FILENAME_COLUMN);
    QTest::newRow("meta object and node key")
            << QString(METAOBJ_KEY_COLUMN) << QString(NODE_KEY_COLUMN);
}

// Twin tables with one prefix have separate constants of equal value.
void TestColumns::twinTablesShareNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(first, second);
}

// The two constants without their endings must still match an entry in their table's list. The
// sizes also catch a column that is added or lost elsewhere in a list.
void TestColumns::shortenedConstantsStayInTheirLists()
{
    const QStringList usrcol = GetTableColumnList_USRCOL();
    const QStringList usrcolcond = GetTableColumnList_USRCOLCOND();
    QVERIFY(usrcol.contains(QString(USRCOL_BOUND_TableDir_COLUMN)));
    QVERIFY(usrcolcond.contains(QString(USRCOLCOND_BOUND_TableDir_COLUMN)));
    QCOMPARE(usrcol.size(), 73);
    QCOMPARE(usrcolcond.size(), 11);
    // QStringList compares entry by entry, so the order of the columns counts here too.
    QCOMPARE(GetTableColumnList_JOBPROX(),
             QStringList({"JPPX_PK", "JPPX_Job_FK", "JPPX_Property_REF", "JPPX_TimeStamp"}));
}

// A caller may change the list it gets: after the first one is emptied, the next call still
// returns its 4 names.
void TestColumns::listsAreFreshCopies()
{
    QStringList first = GetTableColumnList_EQINTX();
    first.clear();
    QCOMPARE(GetTableColumnList_EQINTX().size(), 4);
    QCOMPARE(GetTableColumnList_SECTION().size(), 219);
}

QTEST_GUILESS_MAIN(TestColumns)
#include "tst_columns.moc"
