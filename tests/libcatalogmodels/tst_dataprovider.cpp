/*
 * Runs the provider against a real project database and a real catalog. The tests hand it an
 * inspection, whose INS_Catalog_REF chooses the catalog, then ask for the data of a catalog item
 * and check its menus, parameters, default values and node markers. initTestCase loads one project
 * that the tests share, and cleanupTestCase unloads it before the database library is finalized.
 * Providers are made afresh in each test, but installed catalogs stay for the tests that follow.
 */
#include "../libprojectdb/projectfixture.h"
#include "catalogmodelsfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalog.h"
#include "libcatalog/cataloginputfield.h"
#include "libcatalogmodels/catalogobservationmodeldataprovider.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QDate>
#include <QSignalSpy>
#include <QThread>
#include <QTime>
#include <QtTest>

using namespace Tavrin::CatalogModels;
using namespace Tavrin::Database;
using Tavrin::Catalogs::CatalogInputField;
using Tavrin::Shared::InputField;

namespace {

// Inspections i1 and i2 lie on the same section with opposite directions, 2 and 1, so their end
// and start nodes swap. Both l1 and s1 are rows of SECTION; the type LAT makes l1 a lateral, and
// i3 hangs below it. i4 names "cat-late", which initTestCase does not install, and ni1 belongs to
// a node instead of a section.
const char projectRows[] =
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-P','NOD','N-FROM',1),('n2','prj-P','NOD','N-TO',2);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
        "OBJ_ToNode_REF, OBJ_SortOrder) VALUES ('s1','prj-P','SEC','S1','n1','n2',1),"
        "('l1','prj-P','LAT','L1','n1','n2',2);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_Catalog_REF, INS_SortOrder) VALUES ('i1','s1','SEC','I1',2,'cat-models',1),"
        "('i2','s1','SEC','I2',1,'cat-models',2),('i4','s1','SEC','I4',2,'cat-late',3),"
        "('i3','l1','SEC','I3',2,'cat-models',1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_Catalog_REF, "
        "INS_SortOrder) VALUES ('ni1','n1','NOD','NI1','cat-models',1);";

QStringList texts(const CatalogItemMenuItemModel &menu)
{
    QStringList result;
    for (int row = 0; row < menu.rowCount(); ++row)
        result.append(menu.getListItem(row).text());
    return result;
}

// One menu as "title|selected|entry,entry".
QString describe(const CatalogItemMenuItemModel &menu)
{
    // A selected index of -1 means that nothing is chosen on this level.
    // "|0|Longitudinal,Circular" is a menu without a caption whose first entry is chosen.
    return menu.caption() + QLatin1Char('|') + QString::number(menu.getSelectedIndex())
           + QLatin1Char('|') + texts(menu).join(QLatin1Char(','));
}

QStringList describe(const ObservationEditModelData &data)
{
    QStringList result;
    for (const auto &menu : data.menuModels)
        result.append(describe(*menu));
    return result;
}

// Gives the first model bound to the column, or a null pointer if there is none; callers that
// dereference the result at once rely on the column being present. The shared pointer keeps the
// model alive even when the data it was taken from was a temporary.
QSharedPointer<CatalogItemParameterModel> parameter(const ObservationEditModelData &data,
                                                    const QString &column)
{
    for (const auto &model : data.parameterModels) {
        if (model->boundColumn() == column)
            return model;
    }
    return {};
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and a slot with a _data partner once
// per row. missingCatalogThenRetry needs "cat-late" to be absent when it starts, so a test placed
// before it must not install that id.
class TestDataProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sameInspectionTwice();
    void menus_data();
    void menus();
    void openLevelShowsTheChosenPath();
    void parameters();
    void continuousDefectPruning_data();
    void continuousDefectPruning();
    void defaults();
    void nodeMarkers_data();
    void nodeMarkers();
    void nodeInspectionMapsToNodeColumns();
    void nodeMarkersOfAnotherLoadedProject();
    void unknownItem();
    void itemQuestions();
    void missingCatalogThenRetry();

private:
    QSharedPointer<CDomainObject> inspection(const QString &id) const;

    CatalogFiles m_catalogs;
    QTemporaryDir m_dir;
    // Set by initTestCase and shared by the tests, which read it through inspection().
    QSharedPointer<CProjectObject> m_project;
};

void TestDataProvider::initTestCase()
{
    QVERIFY(m_catalogs.isValid() && m_dir.isValid());
    QVERIFY(m_catalogs.install("cat-models", "models.xml"));
    // Comes before the project is created and loaded; cleanupTestCase makes the matching finalize
    // call after unloading.
    CDatabaseLibrary::initialize();
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "P", QLatin1String(projectRows),
                                              QString(), project));
    m_project = TestSupport::loadFixtureProject(project.folder);
    QVERIFY(m_project);
}

void TestDataProvider::cleanupTestCase()
{
    // Null if initTestCase stopped before the project was loaded, and then there is nothing to
    // unload.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

// Searches the shared project's sections, then its laterals, then its nodes, and returns the first
// inspection with this id. An unknown id gives a null pointer, so tests check either the result or
// the provider's catalog where a null would otherwise go unnoticed.
QSharedPointer<CDomainObject> TestDataProvider::inspection(const QString &id) const
{
    for (int i = 0; i < m_project->sectionCount(); ++i) {
        const auto section = m_project->section(i);
        for (int j = 0; j < section->inspectionCount(); ++j) {
            if (section->inspection(j)->id() == id)
                return section->inspection(j);
        }
    }
    for (int i = 0; i < m_project->lateralCount(); ++i) {
        const auto lateral = m_project->lateral(i);
        for (int j = 0; j < lateral->inspectionCount(); ++j) {
            if (lateral->inspection(j)->id() == id)
                return lateral->inspection(j);
        }
    }
    for (int i = 0; i < m_project->nodeCount(); ++i) {
        // Node inspections are found with the general child search, which needs the object type
        // beside the id.
        const auto found = m_project->node(i)->findChildObjectById(ObjectTypeNodeInspection, id);
        if (found)
            return found;
    }
    return {};
}

void TestDataProvider::sameInspectionTwice()
{
    CatalogObservationModelDataProvider provider;
    QSignalSpy changed(&provider, &CatalogObservationModelDataProvider::catalogChanged);
    LogCapture log;
    // A null inspection is logged as an error and leaves the provider without an inspection id.
    provider.setInspection(nullptr);
    QCOMPARE(log.texts("[Log][error  ]", "CatalogObservationModelDataProvider"),
             QStringList{"Inspection is null"});
    QVERIFY(provider.getInspectionId().isEmpty());

    const auto first = inspection("i1");
    QVERIFY(first);
    provider.setInspection(first);
    provider.setInspection(first);
    // Two calls but one signal: the second stops at the id comparison, which the two log counts
    // below confirm, with one skip and one resolved catalog.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(log.linesContaining("[setInspection] same id, skipping reload").size(), 1);
    QCOMPARE(log.linesContaining("[setInspection] resolved catalogId=cat-models").size(), 1);
    QCOMPARE(provider.getCatalogId(), QStringLiteral("cat-models"));
    QCOMPARE(provider.getInspectionId(), QStringLiteral("i1"));
    QVERIFY(provider.getCatalog());
    QCOMPARE(provider.getCatalog()->catalogId(), QStringLiteral("cat-models"));
    provider.setProfile("P9");
    QCOMPARE(provider.getProfile(), QStringLiteral("P9"));
}

void TestDataProvider::menus_data()
{
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("code");
    const QString top = QStringLiteral("Select Category");
    // The root lists the top-level items; C2 is virtual (its B3 inlined, the virtual B4 left
    // out); C3 stands for its one virtual leaf B5.
    const QString rootMenu = top + "|-1|Pipe defects,Lateral,Bends,Deposits";
    // An empty item id asks for the root level: one menu with nothing chosen, and no code.
    QTest::newRow("root") << QString() << QStringList{rootMenu} << QString();
    QTest::newRow("top-level item")
            << "C1" << QStringList{top + "|-1|Crack,Fracture,Digit code,Small code"} << QString();
    // E1 lies below Crack, which lies below C1. The first two menus show the levels passed on the
    // way with index 0 chosen in both; the third lists the children of E1 and is still open, hence
    // -1.
    QTest::newRow("three levels down")
            << "E1"
            << QStringList{top + "|0|Crack,Fracture,Digit code,Small code",
                           "|0|Longitudinal,Circular", "|-1|Open,Closed"}
            << "BABA";
    QTest::newRow("leaf: no menu of its own level")
            << "E3"
            << QStringList{top + "|0|Crack,Fracture,Digit code,Small code",
                           "|1|Longitudinal,Circular"}
            << "BABB";
    // B3 belongs to the virtual C2, so it is chosen directly in the root menu, at index 1, and C2
    // gets no menu of its own.
    QTest::newRow("virtual parent skipped")
            << "B3" << QStringList{top + "|1|Pipe defects,Lateral,Bends,Deposits"} << "BCA";
    // The item itself is found, so its code and id are still filled in; just the menus stay empty.
    QTest::newRow("parent missing: no menus") << "E9" << QStringList() << "ZZZ";
}

void TestDataProvider::menus()
{
    QFETCH(QString, itemId);
    QFETCH(QStringList, menus);
    QFETCH(QString, code);
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    // Starts after setInspection, so that the log holds what the menu request itself writes.
    LogCapture log;
    const ObservationEditModelData data = provider.getDataForCatalogById(itemId, false);
    QCOMPARE(describe(data), menus);
    QCOMPARE(data.observationCode, code);
    QCOMPARE(data.catalogItemId, itemId);
    if (itemId == "E9")
        QCOMPARE(log.linesContaining("Catalog item nowhere has no parent").size(), 1);
    if (itemId.isEmpty()) {
        // What a choice selects: the inlined B3 and, under the caption of C3, its leaf B5.
        const CatalogItemMenuItemModel &root = *data.menuModels.first();
        QStringList keys;
        for (int row = 0; row < root.rowCount(); ++row) {
            const Tavrin::Shared::ListItem item = root.getListItem(row);
            // Key and value hold the same id, so a choice can be read from either.
            QCOMPARE(item.value(), item.key().toString());
            keys.append(item.key().toString());
        }
        QCOMPARE(keys, (QStringList{"C1", "B3", "B5", "C4"}));
    }
}

// The level still open names the levels chosen above it; the chosen levels name none.
void TestDataProvider::openLevelShowsTheChosenPath()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    // Collects the path of each menu from the top level down, so the open level, if there is one,
    // comes last.
    const auto paths = [&provider](const QString &itemId) {
        QStringList result;
        for (const auto &menu : provider.getDataForCatalogById(itemId, false).menuModels)
            result.append(menu->chosenPath());
        return result;
    };
    QCOMPARE(paths(QString()), QStringList{QString()});
    QCOMPARE(paths("C1"), QStringList{"Pipe defects"});
    QCOMPARE(paths("E1"),
             (QStringList{QString(), QString(), "Pipe defects > Crack > Longitudinal"}));
    // A leaf has no open level, so nothing to name.
    QCOMPARE(paths("E3"), (QStringList{QString(), QString()}));
    // A virtual class is inlined, never chosen: its code names itself only.
    QCOMPARE(paths("B6"), (QStringList{QString(), "Deposits"}));
}

void TestDataProvider::parameters()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    // Looked up by code here; "BAC" must lead to the same item B2 that other tests fetch by id.
    const ObservationEditModelData data = provider.getDataForCatalogByCode("BAC", false);
    QCOMPARE(data.catalogItemId, QStringLiteral("B2"));
    QCOMPARE(data.menuModels.size(), 1); // the level above the leaf B2
    QStringList columns;
    for (const auto &model : data.parameterModels) {
        columns.append(model->boundColumn());
        QCOMPARE(model->tableName(), QStringLiteral("SECTION"));
    }
    // The order of the fields counts as well as their presence.
    QCOMPARE(columns, (QStringList{"OBS_ClockPos1", "OBS_Q1_Value", "OBS_CD_Code2",
                                   "OBS_DemandDate", "OBS_O1_Value", "OBS_O2_Value", "OBS_Q2_Value",
                                   "V_COL_ID_END_NODE", "OBS_StartPoint_REF"}));
    // The field is mandatory, so empty text is invalid, just as 13 is.
    const auto clock = parameter(data, "OBS_ClockPos1");
    QVERIFY(clock->isMandatory());
    QVERIFY(clock->isValid("12"));
    QVERIFY(!clock->isValid("13"));
    QVERIFY(!clock->isValid(""));
    const auto width = parameter(data, "OBS_Q1_Value");
    QCOMPARE(width->defaultValue(), QStringLiteral("5"));
    QCOMPARE(width->step(), QVariant(0.5));
    QVERIFY(width->isValid("359.5"));
    QVERIFY(!width->isValid("0.3"));
    // A limit that is no number: no numeric validator, the field still takes anything.
    const auto odd = parameter(data, "OBS_Q2_Value");
    QVERIFY(odd->textValidator().validatorTypes().isEmpty());
    QVERIFY(odd->isValid("99"));
    // Both fields hold a node; this flag tells the end node from the start node.
    QCOMPARE(parameter(data, "V_COL_ID_END_NODE")->m_isEndNode, true);
    QCOMPARE(parameter(data, "OBS_StartPoint_REF")->m_isEndNode, false);
    QCOMPARE(data.parameterModels.size(), 9);
}

void TestDataProvider::continuousDefectPruning_data()
{
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("keys");
    // The empty entry and 7 stay in both cases. Closing a defect drops 1 and offers 3, 5 and 9;
    // otherwise 1 stays and those three go. 9 stands before 7 because the list is not sorted by
    // number.
    QTest::newRow("closes a defect") << true << QStringList{"", "3", "5", "9", "7"};
    QTest::newRow("opens or goes on") << false << QStringList{"", "1", "7"};
}

void TestDataProvider::continuousDefectPruning()
{
    QFETCH(bool, closes);
    QFETCH(QStringList, keys);
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    // The data is a temporary that is gone after this statement; the shared pointer keeps the
    // parameter model for the loop below.
    const auto defect = parameter(provider.getDataForCatalogById("B2", closes), "OBS_CD_Code2");
    QVERIFY(defect);
    QStringList found;
    for (const auto &item : defect->listItems())
        found.append(item.key().toString());
    QCOMPARE(found, keys);
}

void TestDataProvider::defaults()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    const ObservationEditModelData data = provider.getDataForCatalogById("B2", false);
    // Read before and after: the date may turn while the defaults are made.
    const QString dayBefore = QDate::currentDate().toString("yyyy-MM-dd");
    // Accepts the day noted above as well as the day at the moment of the check, so a run across
    // midnight still passes.
    const auto isToday = [&dayBefore](const QString &date) {
        return date == dayBefore || date == QDate::currentDate().toString("yyyy-MM-dd");
    };
    QVERIFY(isToday(parameter(data, "OBS_DemandDate")->defaultValue()));
    QCOMPARE(parameter(data, "OBS_O1_Value")->defaultValue(), QStringLiteral("false"));
    QCOMPARE(parameter(data, "OBS_O2_Value")->defaultValue(), QStringLiteral("true"));

    // Builds a bare field from a data type number and a default value, so that the conversion can
    // be tested without a catalog item.
    const auto field = [](int type, const QString &value) {
        CatalogInputField f;
        f.setDataType(InputField::DataType(type));
        f.setDefaultValue(value);
        return f;
    };
    // For data type 4, "1" and "0" become "true" and "false".
    QCOMPARE(provider.getDefaultTextValue(field(4, "1")), QStringLiteral("true"));
    QCOMPARE(provider.getDefaultTextValue(field(4, "0")), QStringLiteral("false"));
    // The today marker is matched without regard to case and depends on the data type: type 5
    // turns it into the current date, type 6 further down into the current time, and type 2 keeps
    // it as plain text. A fixed date such as 2026-01-01 passes through unchanged.
    QVERIFY(isToday(provider.getDefaultTextValue(field(5, "=ToDay()"))));
    QCOMPARE(provider.getDefaultTextValue(field(5, "2026-01-01")), QStringLiteral("2026-01-01"));
    QCOMPARE(provider.getDefaultTextValue(field(2, "=today()")), QStringLiteral("=today()"));
    QCOMPARE(provider.getDefaultTextValue(field(1, "")), QString());
    // The time is read twice; a minute may turn in between.
    const QString before = QTime::currentTime().toString("hh:mm");
    const QString time = provider.getDefaultTextValue(field(6, "=today()"));
    const QString after = QTime::currentTime().toString("hh:mm");
    QVERIFY2(time == before || time == after, qPrintable(time));
}

void TestDataProvider::nodeMarkers_data()
{
    QTest::addColumn<QString>("inspectionId");
    QTest::addColumn<QString>("endNode");
    QTest::addColumn<QString>("startNode");
    // Section s1 runs from n1 (N-FROM) to n2 (N-TO). i1 has direction 2 and goes against that, so
    // it ends at N-FROM; i2 has direction 1 and ends at N-TO.
    QTest::newRow("upstream: end at the from-node") << "i1"
                                                    << "N-FROM"
                                                    << "N-TO";
    QTest::newRow("downstream: end at the to-node") << "i2"
                                                    << "N-TO"
                                                    << "N-FROM";
    // l1 has both node references and i3 has direction 2 like i1, yet both markers stay empty
    // because the inspection is not below a section.
    QTest::newRow("under a lateral: nothing") << "i3"
                                              << ""
                                              << "";
}

void TestDataProvider::nodeMarkers()
{
    QFETCH(QString, inspectionId);
    QFETCH(QString, endNode);
    QFETCH(QString, startNode);
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection(inspectionId));
    // Without a catalog, parameter() would return null and the checks below would dereference it.
    QVERIFY(provider.getCatalog());
    const ObservationEditModelData data = provider.getDataForCatalogById("B2", false);
    QCOMPARE(parameter(data, "V_COL_ID_END_NODE")->defaultValue(), endNode);
    QCOMPARE(parameter(data, "OBS_StartPoint_REF")->defaultValue(), startNode);
}

// A copy of the project with other node keys is loaded second, and the process-wide data role
// names the first: the node markers of the copy's inspection give the copy's keys.
void TestDataProvider::nodeMarkersOfAnotherLoadedProject()
{
    TestSupport::FixtureProject copy;
    // The quotes are part of the search text, so that just the whole id 'prj-P' is replaced. Row
    // ids such as n1 and i2 stay the same in both projects; the prefix set by the UPDATE is what
    // shows which database a node key was read from.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), "P2",
            QString::fromLatin1(projectRows).replace("'prj-P'", "'prj-P2'")
                    + "UPDATE NODE SET OBJ_Key = 'P2-' || OBJ_Key;",
            QString(), copy));
    QSharedPointer<CProjectObject> other = TestSupport::loadFixtureProject(copy.folder);
    QVERIFY(other);
    // Named from a thread of its own: this one may hold a connection to the role's file.
    const QString first = m_project->databaseFileName();
    QThread *thread = QThread::create([first] { ConnectionManager::instance()->setDbName(first); });
    thread->start();
    // The name has to be set before the check below, so the thread is waited for.
    thread->wait();
    delete thread;
    QCOMPARE(ConnectionManager::instance()->dbName(), first);
    // Hides the member function of the same name, which searches m_project and would return the
    // first project's i2.
    QSharedPointer<CDomainObject> inspection;
    const auto section = other->section(0);
    for (int j = 0; section && j < section->inspectionCount(); ++j) {
        if (section->inspection(j)->id() == QLatin1String("i2"))
            inspection = section->inspection(j);
    }
    QVERIFY(inspection);
    {
        CatalogObservationModelDataProvider provider;
        provider.setInspection(inspection);
        QVERIFY(provider.getCatalog());
        const ObservationEditModelData data = provider.getDataForCatalogById("B2", false);
        // i2 has direction 1, so it ends at the to-node. Reading through the process-wide name
        // would give "N-TO" without the prefix.
        QCOMPARE(parameter(data, "V_COL_ID_END_NODE")->defaultValue(), QStringLiteral("P2-N-TO"));
        QCOMPARE(parameter(data, "OBS_StartPoint_REF")->defaultValue(),
                 QStringLiteral("P2-N-FROM"));
    }
    // The provider and its data ended with the block above, and the inspection is released here,
    // so both are gone before the project is unloaded.
    inspection.reset();
    QVERIFY(TestSupport::unloadFixtureProject(other));
}

void TestDataProvider::nodeInspectionMapsToNodeColumns()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("ni1"));
    QVERIFY(provider.getCatalog());
    LogCapture log; // the node table lacks some of the pipe columns
    const ObservationEditModelData data = provider.getDataForCatalogById("B2", false);
    QVERIFY(parameter(data, "OBS_ClockPos1"));
    // The same item B2 is bound to NODE columns here, whereas below a section its fields name the
    // table SECTION.
    QCOMPARE(parameter(data, "OBS_ClockPos1")->tableName(), QStringLiteral("NODE"));
    // The end node's column id has no node column; no section above: the marker gives nothing.
    const auto endNode = parameter(data, "");
    QVERIFY(endNode && endNode->m_isEndNode);
    QCOMPARE(endNode->defaultValue(), QString());
}

void TestDataProvider::unknownItem()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    // Taken before the lookups, to show at the end that asking for unknown items adds no entries
    // to the table.
    const int items = provider.getCatalog()->getCatalogItems().size();
    LogCapture log;
    for (const ObservationEditModelData &data : {provider.getDataForCatalogById("nope", false),
                                                 provider.getDataForCatalogByCode("NOPE", true)}) {
        QVERIFY(data.menuModels.isEmpty() && data.parameterModels.isEmpty());
        QVERIFY(data.observationCode.isEmpty() && data.catalogItemId.isEmpty());
    }
    // One message for the lookup by id and one for the lookup by code.
    QCOMPARE(log.linesContaining("[prepareModelData] item is null (id not found in current "
                                 "catalog cat-models), returning empty data")
                     .size(),
             2);
    QCOMPARE(provider.getCatalog()->getCatalogItems().size(), items);

    // A provider that was given no inspection has no catalog; it returns empty data too and logs
    // "<null>" where the catalog id would stand.
    CatalogObservationModelDataProvider empty;
    QVERIFY(empty.getDataForCatalogById("B2", false).catalogItemId.isEmpty());
    QVERIFY(log.linesContaining("catalog <null>").size() == 1);
}

void TestDataProvider::itemQuestions()
{
    CatalogObservationModelDataProvider provider;
    provider.setInspection(inspection("i1"));
    QVERIFY(provider.isLateralConnection("B3"));
    QVERIFY(provider.isLateralConnection("B4")); // 0x2000
    QVERIFY(!provider.isLateralConnection("B2"));
    // An unknown id is answered with false, the same as an item without the property.
    QVERIFY(!provider.isLateralConnection("nope"));
    QVERIFY(provider.isBendObservation("B5"));
    QVERIFY(!provider.isBendObservation("B3"));
    QVERIFY(!provider.isBendObservation("nope"));
    QCOMPARE(provider.getContinousDefectCode("BBA"), QStringLiteral("BBB"));
    QVERIFY(provider.getContinousDefectCode("XXX").isEmpty());
    // With no bit to look for, nothing is found. Comparing the masked flags with the mask would
    // match every item here, since zero equals zero.
    QVERIFY(provider.findObservationIdByFlag(0).isEmpty());
    // The mask joins two bits, and an item needs just one of them: B4 is found through 0x2000.
    QVector<QString> lateral = provider.findObservationIdByFlag(0x8 | 0x2000);
    // Sorted so that the check does not depend on the order in which the items are found.
    std::sort(lateral.begin(), lateral.end());
    QCOMPARE(lateral, (QVector<QString>{"B3", "B4"}));
    QCOMPARE(provider.findObservationIdByFlag(0x400), QVector<QString>{"B5"});
}

void TestDataProvider::missingCatalogThenRetry()
{
    CatalogObservationModelDataProvider provider;
    QSignalSpy changed(&provider, &CatalogObservationModelDataProvider::catalogChanged);
    // Loads a working catalog first, so that the checks below can show that it is dropped when the
    // next one fails.
    provider.setInspection(inspection("i1"));
    QCOMPARE(changed.count(), 1);

    const auto late = inspection("i4");
    LogCapture log;
    provider.setInspection(late);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!provider.getCatalog()); // not the catalog of the earlier inspection
    // The provider keeps the catalog id and inspection id of the failed load, unlike the code
    // model, which clears its id.
    QCOMPARE(provider.getCatalogId(), QStringLiteral("cat-late"));
    QCOMPARE(provider.getInspectionId(), QStringLiteral("i4"));
    QCOMPARE(log.linesContaining("[setInspection] catalog NOT found or failed for id=cat-late")
                     .size(),
             1);
    QVERIFY(provider.getDataForCatalogById("B2", false).catalogItemId.isEmpty());
    // With "cat-models" loaded the answer for B3 is true, so false shows that the earlier catalog
    // is no longer consulted.
    QVERIFY(!provider.isLateralConnection("B3"));

    QVERIFY(m_catalogs.install("cat-late", "models.xml"));
    // The same inspection again, but not skipped as in sameInspectionTwice: its catalog did not
    // load, so the provider tries once more and now signals the change.
    provider.setInspection(late);
    QCOMPARE(changed.count(), 2);
    QVERIFY(provider.getCatalog());
    QCOMPARE(provider.getCatalog()->catalogId(), QStringLiteral("cat-late"));
}

QTEST_GUILESS_MAIN(TestDataProvider)
#include "tst_dataprovider.moc"
