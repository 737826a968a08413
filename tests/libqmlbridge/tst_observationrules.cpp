/*
 * Checks which values the observation edit model adds, composes, copies or holds back once an item
 * is chosen and its fields are filled, under three catalogs that share their content and differ in
 * their registry key. The setting is built once, before the cases: registry, grid template, one
 * inspection per catalog and the catalog files. Each case then creates its own model and sets the
 * inspection first, then an empty observation id for a new observation, then the item. It reads
 * the outcome from the model's values or from its rows. No case stores anything, so the cases
 * share just the installed setting.
 */
#include "observationfixture.h"
#include "testapplication.h"

#include "libcatmanager/ctemplatemanager.h"
#include "libqmlbridge/observationeditmodel.h"

#include <QtTest>

using namespace Tavrin::Database;
using RulesModel = Tavrin::QmlWrapper::ObservationEditModel;

namespace {

// The same small catalog under the registry's keys of a Dutch catalog, of DANDAS-lite and of a
// catalog with no rules of its own: a defect with a class list, two characterisations and a
// remark whose default holds the node inspection marker; roots with a plain remark default; a
// bend with an angle.
const char *rulesCatalog = R"(<?xml version="1.0" encoding="utf-8"?>
<KTCAT>
  <CATALOG><CAT_PK>%1</CAT_PK></CATALOG>
  <CATPRO><PRO_PK>P1</PRO_PK><PRO_SortOrder>1</PRO_SortOrder></CATPRO>
  <CLASS><CLASS_PK>R1</CLASS_PK><CLASS_Item>[[Defects]]</CLASS_Item><CLASS_SortOrder>1</CLASS_SortOrder></CLASS>
  <CLASS><CLASS_PK>R2</CLASS_PK><CLASS_Item>[[Bends]]</CLASS_Item><CLASS_SortOrder>2</CLASS_SortOrder></CLASS>
  <BASECODE><BC_PK>D1</BC_PK><BC_Class_FK>R1</BC_Class_FK><BC_Item>[[Deformation]]</BC_Item><BC_Code>[[BAA]]</BC_Code><BC_SortOrder>1</BC_SortOrder></BASECODE>
  <BASECODE><BC_PK>D2</BC_PK><BC_Class_FK>R1</BC_Class_FK><BC_Item>[[Roots]]</BC_Item><BC_Code>[[BBA]]</BC_Code><BC_SortOrder>2</BC_SortOrder></BASECODE>
  <BASECODE><BC_PK>D3</BC_PK><BC_Class_FK>R2</BC_Class_FK><BC_Item>[[Bend]]</BC_Item><BC_Code>[[BDA]]</BC_Code><BC_SortOrder>1</BC_SortOrder><BC_TypeFlags>1024</BC_TypeFlags></BASECODE>
  <PARAM><PARAM_PK>PA1</PARAM_PK><PARAM_Caption>[[Class]]</PARAM_Caption><PARAM_DataType>TXT</PARAM_DataType><PARAM_SortOrder>1</PARAM_SortOrder></PARAM>
  <PARAM><PARAM_PK>PA2</PARAM_PK><PARAM_Caption>[[First]]</PARAM_Caption><PARAM_DataType>TXT</PARAM_DataType><PARAM_SortOrder>2</PARAM_SortOrder></PARAM>
  <PARAM><PARAM_PK>PA3</PARAM_PK><PARAM_Caption>[[Second]]</PARAM_Caption><PARAM_DataType>TXT</PARAM_DataType><PARAM_SortOrder>3</PARAM_SortOrder></PARAM>
  <PARAM><PARAM_PK>PA4</PARAM_PK><PARAM_Caption>[[Remark]]</PARAM_Caption><PARAM_DataType>TXT</PARAM_DataType><PARAM_SortOrder>4</PARAM_SortOrder></PARAM>
  <PARAM><PARAM_PK>PA5</PARAM_PK><PARAM_Caption>[[Angle]]</PARAM_Caption><PARAM_DataType>INT</PARAM_DataType><PARAM_SortOrder>5</PARAM_SortOrder></PARAM>
  <COL><COL_Profile_FK>P1</COL_Profile_FK><COL_Column_ID>[[COL_ID_CLASS]]</COL_Column_ID><COL_DataType>TXT</COL_DataType></COL>
  <COL><COL_Profile_FK>P1</COL_Profile_FK><COL_Column_ID>[[COL_ID_CHAR1]]</COL_Column_ID><COL_DataType>TXT</COL_DataType></COL>
  <COL><COL_Profile_FK>P1</COL_Profile_FK><COL_Column_ID>[[COL_ID_CHAR2]]</COL_Column_ID><COL_DataType>TXT</COL_DataType></COL>
  <COL><COL_Profile_FK>P1</COL_Profile_FK><COL_Column_ID>[[COL_ID_REMARKS]]</COL_Column_ID><COL_DataType>TXT</COL_DataType></COL>
  <COL><COL_Profile_FK>P1</COL_Profile_FK><COL_Column_ID>[[COL_ID_QUANT1]]</COL_Column_ID><COL_DataType>INT</COL_DataType></COL>
  <PARAMX><PX_PK>PX1</PX_PK><PX_BaseCode_FK>D1</PX_BaseCode_FK><PX_Param_FK>PA1</PX_Param_FK><PX_Column_ID>COL_ID_CLASS</PX_Column_ID><PX_ListClass_ID>LC_CLASS</PX_ListClass_ID></PARAMX>
  <PARAMX><PX_PK>PX2</PX_PK><PX_BaseCode_FK>D1</PX_BaseCode_FK><PX_Param_FK>PA2</PX_Param_FK><PX_Column_ID>COL_ID_CHAR1</PX_Column_ID></PARAMX>
  <PARAMX><PX_PK>PX3</PX_PK><PX_BaseCode_FK>D1</PX_BaseCode_FK><PX_Param_FK>PA3</PX_Param_FK><PX_Column_ID>COL_ID_CHAR2</PX_Column_ID></PARAMX>
  <PARAMX><PX_PK>PX4</PX_PK><PX_BaseCode_FK>D1</PX_BaseCode_FK><PX_Param_FK>PA4</PX_Param_FK><PX_Column_ID>COL_ID_REMARKS</PX_Column_ID><PX_Default>  #NodeInspection upstream</PX_Default></PARAMX>
  <PARAMX><PX_PK>PX5</PX_PK><PX_BaseCode_FK>D2</PX_BaseCode_FK><PX_Param_FK>PA4</PX_Param_FK><PX_Column_ID>COL_ID_REMARKS</PX_Column_ID><PX_Default>Roots seen</PX_Default></PARAMX>
  <PARAMX><PX_PK>PX6</PX_PK><PX_BaseCode_FK>D3</PX_BaseCode_FK><PX_Param_FK>PA5</PX_Param_FK><PX_Column_ID>COL_ID_QUANT1</PX_Column_ID></PARAMX>
  <LC><LC_PK>L1</LC_PK><LC_Class_ID>[[LC_CLASS]]</LC_Class_ID><LC_Profile_FK>P1</LC_Profile_FK></LC>
  <LIST><LIST_Class_FK>L1</LIST_Class_FK><LIST_Item>A</LIST_Item><LIST_Caption>[[Light]]</LIST_Caption><LIST_SortOrder>1</LIST_SortOrder></LIST>
  <LIST><LIST_Class_FK>L1</LIST_Class_FK><LIST_Item>B</LIST_Item><LIST_Caption>[[Medium]]</LIST_Caption><LIST_SortOrder>2</LIST_SortOrder></LIST>
  <LIST><LIST_Class_FK>L1</LIST_Class_FK><LIST_Item>C</LIST_Item><LIST_Caption>[[Heavy]]</LIST_Caption><LIST_SortOrder>3</LIST_SortOrder></LIST>
</KTCAT>
)";

// Ties together the names under which one test catalog is known to the registry, to the project
// database and to the cases.
struct RulesCatalog
{
    // Serves as the registry's primary key, as CAT_PK inside the file, as the base of the file
    // name and as the catalog reference of the inspection. These have to agree for an inspection
    // to lead to its catalog.
    const char *id;
    // Goes into the registry as CDIR_Key. Apart from the ids it is the one thing in which the
    // catalogs differ, so a difference in the model's behaviour comes from here.
    const char *key;
    // Used as both primary key and visible key of the inspection that is created on this catalog.
    const char *inspection;
};

// initTestCase walks this table for the registry, for the inspections and for the files, so a row
// added here gets all three without further changes.
const RulesCatalog rulesCatalogs[] = {{"cat-nl", "EN13508_NEN3399-2015_NL_NLD_SEC", "inl"},
                                      {"cat-dk", "DAS_DANDAS-lite_DK_DAN_SEC", "idk"},
                                      {"cat-xx", "CUSTOM_RULES_X_DEU_SEC", "ixx"}};

// Lets the data rows name a catalog while the model is given an inspection, which is how it finds
// the catalog.
QString inspectionOf(const QString &catalogId)
{
    for (const RulesCatalog &catalog : rulesCatalogs) {
        if (catalogId == QLatin1String(catalog.id))
            return QLatin1String(catalog.inspection);
    }
    // An unknown id yields a null string, so a data row has to use one of the ids in the table.
    return QString();
}

// Finds the model row of the parameter bound to a column. The parameters are taken to be the last
// rows of the model, in the order of parameterModels(), so the rows before them are skipped. With
// 6 rows and 4 parameters the first parameter is in row 2, and the one at position 1 is in row 3.
int rowOf(const RulesModel &model, const QString &column)
{
    const int first = model.rowCount() - model.parameterModels().size();
    for (int i = 0; i < model.parameterModels().size(); ++i) {
        if (model.parameterModels().at(i)->boundColumn() == column)
            return first + i;
    }
    // No parameter is bound to the column; callers test for a negative row before they build an
    // index from it.
    return -1;
}

// Writes a value the way an input row does and reports whether the model took it. A missing row
// gives false as well, and the short circuit keeps -1 away from index(). For a column with a list,
// the value is the position in the list and not the entry's text.
bool setColumn(RulesModel &model, const QString &column, const QVariant &value)
{
    const int row = rowOf(model, column);
    return row >= 0 && model.setData(model.index(row), value, RulesModel::RoleInputValue);
}

} // namespace

// The catalog value rules of the observation edit model: the damage class of the national
// catalogs that have one, the composed DANDAS-lite code and its mirrored class, the bend's angle
// copied to the joint angle, and the remark default that only marks a node inspection.
class TestObservationRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void damageClass_data();
    void damageClass();
    void danDasCode_data();
    void danDasCode();
    void danDasClassIsMirrored();
    void bendAngleIsTheJointAngle();
    void remarkDefault_data();
    void remarkDefault();

private:
    // The temporary folders are members so that the paths handed out in initTestCase stay valid
    // for all cases; they are deleted together with the test object.
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    QTemporaryDir m_catalogDir;
    // Handed to the catalog configuration by address, so it must outlive the cases that load a
    // catalog.
    TestFileNameProvider m_catalogFiles;
    ObservationProject m_fixture;
};

void TestObservationRules::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid() && m_catalogDir.isValid());
    // Both directories are set before the first path is asked for, since the files below are
    // written to paths that CApplicationDirectories returns.
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // Removes anything already in the folder, so the registry written next stands alone there.
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    // The registry starts with the grid template, and the loop adds one CATDIR entry per catalog.
    // T-OBS is the name by which the project and the final load refer to the template, and tpl_obs
    // is the base name of its file.
    QString registry = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n"
                                      "  <SYSTPL><TPL_PK>T-OBS</TPL_PK><TPL_Key>tpl_obs</TPL_Key>"
                                      "<TPL_Type>SEC</TPL_Type></SYSTPL>\n");
    for (const RulesCatalog &catalog : rulesCatalogs)
        registry += QStringLiteral("  <CATDIR><CDIR_PK>%1</CDIR_PK><CDIR_Key>%2</CDIR_Key>"
                                   "<CDIR_ObjectType>SEC</CDIR_ObjectType></CATDIR>\n")
                            .arg(QLatin1String(catalog.id), QLatin1String(catalog.key));
    QVERIFY(writeTestFile(CApplicationDirectories::readonlyConfigDirectory()
                                  + QStringLiteral("CatalogTemplateRegistry.xml"),
                          (registry + QStringLiteral("</NewDataSet>\n")).toUtf8()));
    // The observation grid knows the remark and the damage class.
    QVERIFY(writeTestFile(CApplicationDirectories::templateDirectory() + "tpl_obs.xml",
                          templateWithColumns("T-OBS", "grid_so", "SECOBS",
                                              {{"OBS_Memo", false}, {"OBS_RateValue", false}})));
    // The registry and the template file are on disk before init(), so whatever the application
    // reads from there at start is the test's own.
    Tavrin::AppLogic::CoreApplication::instance()->init();
    QVERIFY(Tavrin::AppLogic::CoreApplication::instance()->templateManager());

    // The project is pointed at the template first; the inspections are then appended to the same
    // script, and the fixture gets it as a whole.
    QString inspections = QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'T-OBS';");
    // Incremented before use, so the three inspections on s1 get the sort orders 21, 22 and 23.
    int sort = 20;
    for (const RulesCatalog &catalog : rulesCatalogs)
        inspections += QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                                      "INS_Key, INS_InspectionDir, INS_Catalog_REF, "
                                      "INS_SortOrder) VALUES ('%1','s1','SEC','%1',1,'%2',%3);")
                               .arg(QLatin1String(catalog.inspection), QLatin1String(catalog.id))
                               .arg(++sort);
    // The project is set up before the catalog provider is replaced; in the reverse order the
    // fixture's provider would take the place of this one.
    QVERIFY(m_fixture.setUp(inspections));
    // The fixture's own catalog provider gives way to one that knows these catalogs too.
    const QString folder = m_catalogDir.path() + QLatin1Char('/');
    // Each catalog gets its own copy of the same text, in which %1 is the single place marker and
    // becomes the catalog's id.
    for (const RulesCatalog &catalog : rulesCatalogs) {
        QVERIFY(writeCatalogFile(folder + QLatin1String(catalog.id) + QStringLiteral(".xml"),
                                 QString::fromUtf8(rulesCatalog).arg(QLatin1String(catalog.id))));
        m_catalogFiles.add(QLatin1String(catalog.id),
                           QLatin1String(catalog.id) + QStringLiteral(".xml"));
    }
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_catalogFiles);
    Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(folder);
    // Loaded synchronously, so the first case already finds the template's columns and does not
    // depend on timing.
    QVERIFY(Tavrin::AppLogic::CoreApplication::instance()->templateManager()->loadTemplateSync(
            "T-OBS"));
}

void TestObservationRules::cleanupTestCase()
{
    m_fixture.tearDown(false);
    removeInstalledTemplates();
}

// Only the listed national catalogs get a damage class, bound to the damage class column and
// added once.
void TestObservationRules::damageClass_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<bool>("added");
    QTest::newRow("Dutch") << "cat-nl" << true;
    QTest::newRow("DANDAS-lite") << "cat-dk" << false;
    QTest::newRow("other") << "cat-xx" << false;
}

void TestObservationRules::damageClass()
{
    QFETCH(QString, catalog);
    QFETCH(bool, added);
    RulesModel model;
    model.setInspectionId(inspectionOf(catalog));
    model.setObservationId(QString());
    // D2 has a remark as its single catalog parameter. A parameter bound to the damage class
    // column can therefore come from nothing but the rule.
    model.setCurrentItemId("D2");
    QVERIFY(model.currentTemplate());
    QCOMPARE(model.hasParameterWithBoundColumn("OBS_RateValue"), added);
    QCOMPARE(rowOf(model, "OBS_RateValue") >= 0, added);
    // Updating a model that is already filled runs over the added parameter once more. The count
    // below must stay at 1 for the Dutch catalog and at 0 for the others, so a rule that appends
    // without looking would show up as 2.
    model.updateModel();
    int classes = 0;
    for (const auto &parameter : model.parameterModels())
        classes += parameter->boundColumn() == QLatin1String("OBS_RateValue");
    QCOMPARE(classes, added ? 1 : 0);
}

// DANDAS-lite composes the code from the item code, the class and the characterisations, up to
// the first empty one; another catalog keeps the item code.
void TestObservationRules::danDasCode_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("code");
    // The class list offers an empty entry first: entry 1 is A, 2 is B, 3 is C.
    const QString x = QStringLiteral("X");
    const QString y = QStringLiteral("Y");
    // Entry 2 is B, so the code grows from BAA to BAAB and then to BAABX; the empty second
    // characterisation ends it.
    QTest::newRow("class and first") << "cat-dk" << 2 << x << QString() << "BAABX";
    QTest::newRow("all three") << "cat-dk" << 3 << x << y << "BAACXY";
    // Entry 1 gives BAAA. The first characterisation is empty, so composing stops there and the Y
    // behind it is not appended.
    QTest::newRow("no first") << "cat-dk" << 1 << QString() << y << "BAAA";
    // Index 0 picks the list's empty entry, whereas -1 in the next row leaves the class untouched.
    // Both stop the composition at once, although X and Y are filled.
    QTest::newRow("empty class chosen") << "cat-dk" << 0 << x << y << "BAA";
    QTest::newRow("no class") << "cat-dk" << -1 << x << y << "BAA";
    QTest::newRow("other catalog") << "cat-xx" << 3 << x << y << "BAA";
}

void TestObservationRules::danDasCode()
{
    QFETCH(QString, catalog);
    QFETCH(int, classIndex);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, code);
    RulesModel model;
    model.setInspectionId(inspectionOf(catalog));
    model.setObservationId(QString());
    model.setCurrentItemId("D1");
    // Choosing the item alone gives the plain item code in every catalog; this is the start from
    // which the values below extend it.
    QCOMPARE(model.observationCode(), QStringLiteral("BAA"));
    if (classIndex >= 0)
        QVERIFY(setColumn(model, "OBS_Class", classIndex));
    // An empty characterisation is left unset instead of being written as an empty text.
    if (!first.isEmpty())
        QVERIFY(setColumn(model, "OBS_Char1", first));
    if (!second.isEmpty())
        QVERIFY(setColumn(model, "OBS_Char2", second));
    QCOMPARE(model.observationCode(), code);
}

// The class chosen from its list reaches the damage class and the first quantity as the entry's
// value, not as its index; in another catalog nothing is copied.
void TestObservationRules::danDasClassIsMirrored()
{
    RulesModel model;
    model.setInspectionId(inspectionOf("cat-dk"));
    model.setObservationId(QString());
    model.setCurrentItemId("D1");
    // Entry 2 of the list (after its empty entry) is B.
    QVERIFY(setColumn(model, "OBS_Class", 2));
    QCOMPARE(model.values().value("OBS_Class").toString(), QStringLiteral("B"));
    // D1 has no catalog parameter for the damage class or the first quantity, so both are read
    // from the values and not through a row. Nothing here writes them directly, which makes the
    // copy their source.
    QCOMPARE(model.values().value("OBS_RateValue").toString(), QStringLiteral("B"));
    QCOMPARE(model.values().value("OBS_Q1_Value").toString(), QStringLiteral("B"));

    RulesModel other;
    other.setInspectionId(inspectionOf("cat-xx"));
    other.setObservationId(QString());
    other.setCurrentItemId("D1");
    QVERIFY(setColumn(other, "OBS_Class", 2));
    QCOMPARE(other.values().value("OBS_Class").toString(), QStringLiteral("B"));
    // Asks for the key and not for an empty value, so a copy that wrote an empty text would fail
    // too.
    QVERIFY(!other.values().contains("OBS_RateValue"));
    QVERIFY(!other.values().contains("OBS_Q1_Value"));
}

// A bend's first quantity is its joint angle as well.
void TestObservationRules::bendAngleIsTheJointAngle()
{
    RulesModel model;
    model.setInspectionId(inspectionOf("cat-xx"));
    model.setObservationId(QString());
    model.setCurrentItemId("D3");
    // The angle is the one parameter of D3, and nothing in this case writes the joint angle
    // itself. The catalog without rules of its own is used, so the copy does not hang on a
    // national catalog.
    QVERIFY(setColumn(model, "OBS_Q1_Value", 45));
    QCOMPARE(model.values().value("OBS_JointAngle").toInt(), 45);
    // The quantity keeps its value: the angle is copied, not moved.
    QCOMPARE(model.values().value("OBS_Q1_Value").toInt(), 45);
}

// A remark default holding the node inspection marker anywhere, after blanks too, is not
// written into the remark; any other default is.
void TestObservationRules::remarkDefault_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("remark");
    // The default of D1 begins with two blanks before the marker and has a word after it, so
    // comparing only the start of the text, or the whole of it, would miss it.
    QTest::newRow("marker after blanks") << "D1"
                                         << "";
    QTest::newRow("plain default") << "D2"
                                   << "Roots seen";
}

void TestObservationRules::remarkDefault()
{
    QFETCH(QString, item);
    QFETCH(QString, remark);
    RulesModel model;
    model.setInspectionId(inspectionOf("cat-xx"));
    model.setObservationId(QString());
    model.setCurrentItemId(item);
    // The expected remark of D1 is empty, and a missing parameter would read as empty too. The
    // parameter and its row are therefore required first, or the comparisons could pass without a
    // remark field.
    QVERIFY(model.hasParameterWithBoundColumn("OBS_Memo"));
    const int row = rowOf(model, "OBS_Memo");
    QVERIFY(row >= 0);
    // The stored value and what the row displays are compared separately, so a default that is
    // held back from one but shown in the other is caught.
    QCOMPARE(model.values().value("OBS_Memo").toString(), remark);
    QCOMPARE(model.data(model.index(row), RulesModel::RoleInputValue).toString(), remark);
}

int main(int argc, char *argv[])
{
    // The application object is created before the test object and outlives it, as Qt's event
    // handling needs one while the cases run.
    TestApplication application(argc, argv);
    TestObservationRules test;
    // Records the directory of this source so that Qt Test can resolve test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_observationrules.moc"
