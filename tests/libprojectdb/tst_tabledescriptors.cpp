#include "libprojectdb/schema/cabstracttabledescriptor.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QtTest>

#include <memory>

using namespace Tavrin::Database;

namespace {

QStringList fileFields(const QString *const *fields)
{
    QStringList result;
    for (; *fields; ++fields)
        result.append(**fields);
    return result;
}

QList<int> relationPositions(DBTableType type)
{
    std::unique_ptr<const DBTableRelation *[]> relations(
            CTableDescriptors::queryDependingTableRelations(type));
    QList<int> positions;
    for (const DBTableRelation **it = relations.get(); *it; ++it)
        positions.append(int(*it - CTableDescriptors::tableRelations()) + 1);
    return positions;
}

} // namespace

class TestTableDescriptors : public QObject
{
    Q_OBJECT

private slots:
    void init() { CTableDescriptors::initialize(); }
    void cleanup() { CTableDescriptors::finalize(); }

    void descriptors_data();
    void descriptors();
    void externalFileFields_data();
    void externalFileFields();
    void tableTypeFromName_data();
    void tableTypeFromName();
    void tableTypeFromDirKey_data();
    void tableTypeFromDirKey();
    void referencedTable_data();
    void referencedTable();
    void dependingRelations_data();
    void dependingRelations();
    void relationsPointIntoOneList();
    void outOfRangeAndUninitialisedLookups_data();
    void outOfRangeAndUninitialisedLookups();
};

void TestTableDescriptors::descriptors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("dirKey");
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("parentKey");
    QTest::addColumn<QString>("primaryKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typeColumn");
    QTest::addColumn<QString>("sortOrder");
    QTest::addColumn<QString>("timeStamp");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("columns");

    const QString n; // a null string: the table has no such column
    // clang-format off
    QTest::newRow("PROJECT") << 0 << "PROJECT" << "05C88654-22B8-49E1-A63A-6E52C5F2833E" << -1 << n << "PRJ_PK" << "PRJ_Key" << "PRJ_Type" << n << "PRJ_TimeStamp" << n << 95;
    QTest::newRow("JOB") << 1 << "JOB" << "5CB09269-319C-4FD9-B225-B8749F0541E2" << -1 << n << "JOB_PK" << "JOB_Key" << "JOB_Type" << "JOB_SortOrder" << "JOB_TimeStamp" << "JOB_Deleted" << 133;
    QTest::newRow("SECTION") << 2 << "SECTION" << "8524D730-9D96-4F03-9504-FBA7C6861EEB" << 0 << "OBJ_Project_FK" << "OBJ_PK" << "OBJ_Key" << "OBJ_Type" << "OBJ_SortOrder" << "OBJ_TimeStamp" << "OBJ_Deleted" << 219;
    QTest::newRow("SECINSP") << 3 << "SECINSP" << "9A02C9D3-D23D-4335-B0C9-745115B73D09" << 2 << "INS_Section_FK" << "INS_PK" << "INS_Key" << "INS_Type" << "INS_SortOrder" << "INS_TimeStamp" << "INS_Deleted" << 190;
    QTest::newRow("SECOBS") << 4 << "SECOBS" << "ECC78DFF-9638-49F1-8793-6E3C9308082B" << 3 << "OBS_Inspection_FK" << "OBS_PK" << n << n << "OBS_SortOrder" << "OBS_TimeStamp" << "OBS_Deleted" << 93;
    QTest::newRow("NODE") << 5 << "NODE" << "DCD22357-6358-4024-96B0-2CED3ED790DB" << 0 << "OBJ_Project_FK" << "OBJ_PK" << "OBJ_Key" << "OBJ_Type" << "OBJ_SortOrder" << "OBJ_TimeStamp" << "OBJ_Deleted" << 192;
    QTest::newRow("NODINSP") << 6 << "NODINSP" << "484d74ef-8253-441b-986d-482d227dc080" << 5 << "INS_Node_FK" << "INS_PK" << "INS_Key" << "INS_Type" << "INS_SortOrder" << "INS_TimeStamp" << "INS_Deleted" << 161;
    QTest::newRow("METAVER") << 7 << "METAVER" << "AA9FC392-D580-4DA9-8319-0FA0AC1538B8" << -1 << n << "VER_PK" << n << "VER_Type" << n << "VER_TimeStamp" << n << 10;
    QTest::newRow("PARTICIPANT") << 8 << "PARTICIPANT" << "70FF75D8-926F-4839-9750-1968D9073EB6" << -1 << n << "P_PK" << "P_Key" << "P_Type" << "P_SortOrder" << "P_TimeStamp" << n << 62;
    QTest::newRow("CONTACT") << 9 << "CONTACT" << "3DED01F3-DF35-4502-B969-20EA9519744E" << 8 << "C_Participant_FK" << "C_PK" << n << "C_Type" << "C_SortOrder" << "C_TimeStamp" << n << 18;
    QTest::newRow("OPERATOR") << 10 << "OPERATOR" << "F6E5EA71-B73C-4B04-9617-17D625A556E0" << -1 << n << "OP_PK" << "OP_Key" << "OP_Type" << "OP_SortOrder" << "OP_TimeStamp" << n << 44;
    QTest::newRow("EQUIPMENT") << 11 << "EQUIPMENT" << "430298E6-BB22-4954-9FE6-5CA781ED3CD6" << -1 << n << "EQ_PK" << "EQ_Key" << "EQ_Type" << "EQ_SortOrder" << "EQ_TimeStamp" << n << 41;
    QTest::newRow("SECOBSMM") << 12 << "SECOBSMM" << "254C3C87-6061-47BF-B8EF-D6BF9446998B" << 4 << "OMM_Observation_FK" << "OMM_PK" << "OMM_Key" << "OMM_Type" << "OMM_SortOrder" << "OMM_TimeStamp" << "OMM_Deleted" << 18;
    QTest::newRow("NODOBSMM") << 13 << "NODOBSMM" << "5E5A2604-6637-4D38-8F1C-C1B16BF31A53" << 20 << "OMM_Observation_FK" << "OMM_PK" << "OMM_Key" << "OMM_Type" << "OMM_SortOrder" << "OMM_TimeStamp" << "OMM_Deleted" << 18;
    QTest::newRow("LOCATION") << 14 << "LOCATION" << "0DDC09CD-1012-472C-ABA9-BDF444B04914" << -1 << n << "LOC_PK" << "LOC_Key" << "LOC_Type" << "LOC_SortOrder" << "LOC_TimeStamp" << n << 20;
    QTest::newRow("SECMES") << 15 << "SECMES" << "1B4699E6-B98E-4089-9BDE-219616C9942D" << 3 << "MES_Inspection_FK" << "MES_PK" << n << "MES_Type" << "MES_SortOrder" << "MES_TimeStamp" << "MES_Deleted" << 66;
    QTest::newRow("SECMP") << 16 << "SECMP" << "E69496B7-D1AE-40AA-B2D6-E0B3549C60E4" << 15 << "MP_Measurement_FK" << "MP_PK" << "MP_Key" << n << "MP_SortOrder" << "MP_TimeStamp" << "MP_Deleted" << 16;
    QTest::newRow("JOBPX") << 17 << "JOBPX" << "1F7F1B75-C749-4F0C-A792-0361413EE643" << 1 << "JPX_Job_FK" << "JPX_PK" << n << "JPX_Type" << n << "JPX_TimeStamp" << n << 5;
    QTest::newRow("USRVER") << 18 << "USRVER" << "8530CDBE-312C-42EB-B569-B3394676C1B2" << -1 << n << "VER_PK" << n << "VER_Type" << n << "VER_TimeStamp" << n << 10;
    QTest::newRow("DOCU") << 19 << "DOCU" << "B461492F-5D0B-4BB0-A07D-A262A642A887" << -1 << "DOC_Record_REF" << "DOC_PK" << "DOC_Key" << "DOC_Type" << "DOC_SortOrder" << "DOC_TimeStamp" << "DOC_Deleted" << 26;
    QTest::newRow("NODOBS") << 20 << "NODOBS" << "A1C3E5F7-2B4D-4E6F-8A0B-1C2D3E4F5A6B" << 6 << "OBS_Inspection_FK" << "OBS_PK" << n << n << "OBS_SortOrder" << "OBS_TimeStamp" << "OBS_Deleted" << 92;
    QTest::newRow("NODPART") << 21 << "NODPART" << "6636CAED-99C2-4E4B-9234-CB59F19B0F9B" << 5 << "NOP_Node_FK" << "NOP_PK" << "NOP_Key" << "NOP_Type" << "NOP_SortOrder" << "NOP_TimeStamp" << "NOP_Deleted" << 86;
    QTest::newRow("NODENTRY") << 22 << "NODENTRY" << "5D18FC0B-7B86-43AB-9384-D6D1C794EB4E" << 5 << "NOE_Node_FK" << "NOE_PK" << "NOE_Key" << "NOE_Type" << "NOE_SortOrder" << "NOE_TimeStamp" << "NOE_Deleted" << 46;
    // clang-format on
}

// Every lookup by table type, through the registry, against the descriptor table.
void TestTableDescriptors::descriptors()
{
    QFETCH(int, type);
    const auto t = DBTableType(type);
    QVERIFY(CTableDescriptors::descriptor(t));
    QCOMPARE(int(CTableDescriptors::descriptor(t)->tableType()), type);
    QTEST(CTableDescriptors::tableNameFromTableType(t), "table");
    QTEST(CTableDescriptors::tableDirKeyFromTableType(t), "dirKey");
    QTEST(int(CTableDescriptors::parentTableTypeFromTableType(t)), "parent");
    const auto same = [](const QString &actual, const QString &expected) {
        return actual == expected && actual.isNull() == expected.isNull();
    };
    QFETCH(QString, parentKey);
    QFETCH(QString, primaryKey);
    QFETCH(QString, key);
    QFETCH(QString, typeColumn);
    QFETCH(QString, sortOrder);
    QFETCH(QString, timeStamp);
    QFETCH(QString, deleted);
    QVERIFY(same(CTableDescriptors::parentKeyFieldFromTable(t), parentKey));
    QVERIFY(same(CTableDescriptors::primaryKeyFieldFromTable(t), primaryKey));
    QVERIFY(same(CTableDescriptors::keyFieldFromTable(t), key));
    QVERIFY(same(CTableDescriptors::typeFieldFromTable(t), typeColumn));
    QVERIFY(same(CTableDescriptors::sortOrderFieldFromTable(t), sortOrder));
    QVERIFY(same(CTableDescriptors::timeStampFieldFromTable(t), timeStamp));
    QVERIFY(same(CTableDescriptors::deletedFieldFromTable(t), deleted));

    const QStringList columns = CTableDescriptors::columnNamesFromTable(t);
    QTEST(int(columns.size()), "columns");
    QCOMPARE(columns.first(), primaryKey);
    QCOMPARE(columns.last(), timeStamp);
    for (const QString &role : {parentKey, key, typeColumn, sortOrder, deleted}) {
        if (!role.isNull())
            QVERIFY2(columns.contains(role), qPrintable(role));
    }
}

void TestTableDescriptors::externalFileFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("DOCU") << 19 << QStringList({"DOC_FileName", "DOC_FilePath"});
    QTest::newRow("SECOBSMM") << 12 << QStringList({"OMM_FileName"});
    QTest::newRow("NODOBSMM") << 13 << QStringList({"OMM_FileName"});
    QTest::newRow("SECINSP") << 3 << QStringList();
    QTest::newRow("PROJECT") << 0 << QStringList();
}

void TestTableDescriptors::externalFileFields()
{
    QFETCH(int, type);
    const QString *const *fields =
            CTableDescriptors::externalFileFieldsForTableType(DBTableType(type));
    QTEST(fileFields(fields), "fields");
    // Static arrays: the same on every call.
    QCOMPARE(CTableDescriptors::externalFileFieldsForTableType(DBTableType(type)), fields);
}

void TestTableDescriptors::tableTypeFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");

    QTest::newRow("PROJECT") << "PROJECT" << 0;
    QTest::newRow("NODENTRY") << "NODENTRY" << 22;
    QTest::newRow("NODOBS") << "NODOBS" << 20;
    QTest::newRow("lower case") << "project" << -1;
    QTest::newRow("leading blank") << " PROJECT" << -1;
    QTest::newRow("table without descriptor") << "NODSOC" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestTableDescriptors::tableTypeFromName()
{
    QFETCH(QString, name);
    QTEST(int(CTableDescriptors::tableTypeFromTableName(name)), "type");
}

void TestTableDescriptors::tableTypeFromDirKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");

    QTest::newRow("NODINSP") << "484d74ef-8253-441b-986d-482d227dc080" << 6;
    QTest::newRow("NODINSP upper case") << "484D74EF-8253-441B-986D-482D227DC080" << -1;
    QTest::newRow("DOCU") << "B461492F-5D0B-4BB0-A07D-A262A642A887" << 19;
    QTest::newRow("DOCU lower case") << "b461492f-5d0b-4bb0-a07d-a262a642a887" << -1;
    QTest::newRow("unknown") << "00000000-0000-0000-0000-000000000000" << -1;
}

void TestTableDescriptors::tableTypeFromDirKey()
{
    QFETCH(QString, key);
    QTEST(int(CTableDescriptors::tableTypeFromTableDirKey(key)), "type");
}

void TestTableDescriptors::referencedTable_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("referenced");

    // -2 asks the form without a table type.
    QTest::newRow("NODOBSMM observation") << 13 << "OMM_Observation_FK" << 20;
    QTest::newRow("any observation") << -2 << "OMM_Observation_FK" << 4;
    QTest::newRow("any inspection") << -2 << "OBS_Inspection_FK" << 3;
    QTest::newRow("NODOBS inspection") << 20 << "OBS_Inspection_FK" << 6;
    QTest::newRow("SECINSP node") << 3 << "INS_Node_FK" << -1;
    QTest::newRow("SECTION project") << 2 << "OBJ_Project_FK" << 0;
    QTest::newRow("any job") << -2 << "INS_Job_FK" << 1;
    QTest::newRow("any operator") << -2 << "INS_Operator_REF" << 10;
    QTest::newRow("any equipment") << -2 << "INS_Equipment_REF" << 11;
    QTest::newRow("JOBPX participant") << 17 << "JPX_Participant_REF" << 8;
    QTest::newRow("unknown column") << -2 << "OBJ_Nothing_REF" << -1;
    QTest::newRow("case differs") << 2 << "obj_project_fk" << -1;
}

void TestTableDescriptors::referencedTable()
{
    QFETCH(int, table);
    QFETCH(QString, column);
    const DBTableType result =
            table == -2 ? CTableDescriptors::queryExternalTableTypeFromRefName(column)
                        : CTableDescriptors::queryExternalTableTypeFromRefName(DBTableType(table),
                                                                               column);
    QTEST(int(result), "referenced");
}

void TestTableDescriptors::dependingRelations_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("JOB") << 1 << QList<int>({5, 11, 22, 25});
    QTest::newRow("NODE") << 5 << QList<int>({12, 13, 19, 20, 21, 34, 35, 36});
    QTest::newRow("USRVER") << 18 << QList<int>();
    QTest::newRow("PARTICIPANT") << 8 << QList<int>({1, 2, 6});
    QTest::newRow("PROJECT") << 0 << QList<int>({7, 33});
    QTest::newRow("out of range") << 40 << QList<int>();
    QTest::newRow("none") << -1 << QList<int>();
}

void TestTableDescriptors::dependingRelations()
{
    QFETCH(int, type);
    QTEST(relationPositions(DBTableType(type)), "positions");
}

void TestTableDescriptors::relationsPointIntoOneList()
{
    const DBTableRelation *relations = CTableDescriptors::tableRelations();
    QCOMPARE(CTableDescriptors::TableRelationCount, 37);
    // Spot checks of entries whose kind differs from their look-alikes.
    QCOMPARE(relations[5].sourceColumn, QStringLiteral("JPX_Participant_REF"));
    QCOMPARE(relations[5].relationKind, RelationCascadeDelete);
    QCOMPARE(relations[10].relationKind, RelationClearOnDelete);
    QCOMPARE(relations[24].sourceColumn, QStringLiteral("MES_Job_FK"));
    QCOMPARE(relations[24].relationKind, RelationReference);
    QCOMPARE(relations[36].sourceTable, QStringLiteral("NODOBS"));
    QCOMPARE(relations[36].referencedColumn, QStringLiteral("INS_PK"));
    QCOMPARE(relations[6].relationKind, RelationProjectLink);
    // The whole list in its order: the lookups take the first match, and the kind decides
    // whether deleting a row clears, deletes or keeps the rows that refer to it.
    const QStringList expected{
            "CONTACT.C_Participant_FK>PARTICIPANT:3",
            "EQUIPMENT.EQ_Participant_REF>PARTICIPANT:2",
            "JOB.JOB_Operator_REF>OPERATOR:2",
            "JOB.JOB_Equipment_REF>EQUIPMENT:2",
            "JOBPX.JPX_Job_FK>JOB:3",
            "JOBPX.JPX_Participant_REF>PARTICIPANT:3",
            "NODE.OBJ_Project_FK>PROJECT:0",
            "NODE.OBJ_Location_REF>LOCATION:2",
            "PROJECT.PRJ_Location_REF>LOCATION:2",
            "SECINSP.INS_Section_FK>SECTION:3",
            "SECINSP.INS_Job_FK>JOB:1",
            "SECINSP.INS_StartNode_REF>NODE:2",
            "SECINSP.INS_EndNode_REF>NODE:2",
            "SECINSP.INS_Camera_REF>EQUIPMENT:2",
            "SECINSP.INS_Operator_REF>OPERATOR:2",
            "SECINSP.INS_Equipment_REF>EQUIPMENT:2",
            "SECINSP.INS_Measurement_REF>SECMES:2",
            "SECINSP.INS_Present_REF>OPERATOR:2",
            "NODINSP.INS_Node_FK>NODE:3",
            "NODPART.NOP_Node_FK>NODE:3",
            "NODENTRY.NOE_Node_FK>NODE:3",
            "NODINSP.INS_Job_FK>JOB:1",
            "NODINSP.INS_Operator_REF>OPERATOR:2",
            "NODINSP.INS_Equipment_REF>EQUIPMENT:2",
            "SECMES.MES_Job_FK>JOB:2",
            "SECMES.MES_Inspection_FK>SECINSP:3",
            "SECMES.MES_Equipment_REF>EQUIPMENT:2",
            "SECMP.MP_Measurement_FK>SECMES:3",
            "SECOBSMM.OMM_Observation_FK>SECOBS:3",
            "NODOBSMM.OMM_Observation_FK>NODOBS:3",
            "SECOBS.OBS_Inspection_FK>SECINSP:3",
            "SECOBS.OBS_LateralSection_REF>SECTION:1",
            "SECTION.OBJ_Project_FK>PROJECT:0",
            "SECTION.OBJ_FromNode_REF>NODE:2",
            "SECTION.OBJ_ToNode_REF>NODE:2",
            "SECOBS.OBS_ConnectedNode_REF>NODE:2",
            "NODOBS.OBS_Inspection_FK>NODINSP:3",
    };
    QStringList actual;
    for (int i = 0; i < CTableDescriptors::TableRelationCount; ++i) {
        const DBTableRelation &r = relations[i];
        actual << QStringLiteral("%1.%2>%3:%4")
                          .arg(r.sourceTable, r.sourceColumn, r.referencedTable)
                          .arg(int(r.relationKind));
    }
    QCOMPARE(actual, expected);
    // Every entry names real tables and a primary key, with types that match the names.
    for (int i = 0; i < CTableDescriptors::TableRelationCount; ++i) {
        const DBTableRelation &r = relations[i];
        QCOMPARE(CTableDescriptors::tableTypeFromTableName(r.sourceTable), r.sourceTableType);
        QCOMPARE(CTableDescriptors::tableTypeFromTableName(r.referencedTable),
                 r.referencedTableType);
        QCOMPARE(CTableDescriptors::primaryKeyFieldFromTable(r.referencedTableType),
                 r.referencedColumn);
        QVERIFY(CTableDescriptors::columnNamesFromTable(r.sourceTableType)
                        .contains(r.sourceColumn));
    }
}

void TestTableDescriptors::outOfRangeAndUninitialisedLookups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("initialised");

    QTest::newRow("-1") << -1 << true;
    QTest::newRow("23") << 23 << true;
    QTest::newRow("large") << 100000 << true;
    QTest::newRow("negative") << -7 << true;
    QTest::newRow("after finalize") << 0 << false;
}

// Checked arguments: a miss, never an access out of bounds or through null.
void TestTableDescriptors::outOfRangeAndUninitialisedLookups()
{
    QFETCH(int, type);
    QFETCH(bool, initialised);
    if (!initialised)
        CTableDescriptors::finalize();
    const auto t = DBTableType(type);
    QVERIFY(!CTableDescriptors::descriptor(t));
    QVERIFY(CTableDescriptors::tableNameFromTableType(t).isNull());
    QVERIFY(CTableDescriptors::tableDirKeyFromTableType(t).isNull());
    QVERIFY(CTableDescriptors::primaryKeyFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::keyFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::typeFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::sortOrderFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::timeStampFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::deletedFieldFromTable(t).isNull());
    QVERIFY(CTableDescriptors::parentKeyFieldFromTable(t).isNull());
    QCOMPARE(int(CTableDescriptors::parentTableTypeFromTableType(t)), -1);
    QVERIFY(CTableDescriptors::columnNamesFromTable(t).isEmpty());
    QVERIFY(!*CTableDescriptors::externalFileFieldsForTableType(t));
    QCOMPARE(int(CTableDescriptors::tableTypeFromTableName(QStringLiteral("PROJECT"))),
             initialised ? 0 : -1);
}

QTEST_GUILESS_MAIN(TestTableDescriptors)
#include "tst_tabledescriptors.moc"
