/*
 * Checks the models behind the section and node part forms, using templates generated as XML and a
 * small project loaded once. A template loader reads a template in the background, a data accessor
 * holds the values of a stored or a new object, and a content list model joins the two into rows
 * that can be edited. The node part editor combines such a model with a list of part types. Tests
 * that need template rows first wait for loading to finish, and tests that edit stored objects
 * discard their edits, because all of them share one project.
 */
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/cmvdomainobjectdataaccessor.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"
#include "libqmlbridge/models/cmvsectioncontentlistmodel.h"
#include "libqmlbridge/models/nodeparteditor.h"
#include "libqmlbridge/models/nodeparttypelistmodel.h"

#include "testapplication.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::CATManagement::CTemplateLoader;
using Tavrin::QmlWrapper::CMVDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CMVTemplateLoader;
using Tavrin::QmlWrapper::CMVVirtualDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

// Keeps the event loop running while it waits and gives up with false after ten seconds. Any
// status other than loading counts as settled, so true does not yet mean that the template was
// read well; the row counts checked afterwards show that.
bool settled(const CTemplateLoader &loader)
{
    return QTest::qWaitFor(
            [&loader] { return loader.templateStatus() != CTemplateLoader::TemplateStatusLoading; },
            10000);
}

// One column of a generated program view. The bound name serves as the caption too, and an empty
// default or data source leaves its element out of the XML altogether.
struct Column
{
    QString bound;
    QString table;
    QString defaultValue;
    QString dataSource;
};

// A template of several program views, each with its columns, and value lists given as
// (list, item, caption) triples.
QByteArray templateText(const QString &id, const QList<QPair<QString, QList<Column>>> &views,
                        const QList<QStringList> &listItems = {})
{
    // The texts go into the XML without escaping, so ids, names and captions must not contain
    // characters such as an ampersand or a left angle bracket.
    QString text = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m"
                                  "</TPL_Unit></SYSTPL>")
                           .arg(id);
    // Gives the views the keys V1, V2 and so on. They tie each column to its view through
    // COL_ProgView_FK, while tests ask for a view by its PV_Key, such as detail_n_part.
    int viewNumber = 0;
    for (const auto &view : views) {
        const QString pk = QStringLiteral("V%1").arg(++viewNumber);
        text += QStringLiteral("<PROGVIEW><PV_PK>%1</PV_PK><PV_Key>%2</PV_Key></PROGVIEW>")
                        .arg(pk, view.first);
        // Starts again in each view, so the first column of a view has the sort order 1.
        int order = 0;
        for (const Column &column : view.second) {
            // The three texts are put in by one call, and the following call with a number fills
            // the one placeholder left, %4.
            text += QStringLiteral("<SYSCOL><COL_ProgView_FK>%1</COL_ProgView_FK>"
                                   "<COL_Bound_Column>%2</COL_Bound_Column><TDIR_Key>%3</TDIR_Key>"
                                   "<COL_Caption>%2</COL_Caption><COL_DataType>TXT"
                                   "</COL_DataType><COL_Visible>true</COL_Visible>"
                                   "<COL_SortOrder>%4</COL_SortOrder>")
                            .arg(pk, column.bound, column.table)
                            .arg(++order);
            if (!column.defaultValue.isEmpty())
                text += QStringLiteral("<COL_Default>%1</COL_Default>").arg(column.defaultValue);
            // The data source is the name of a value list and has to match the LIST_Name of the
            // items below, as PartTypes does.
            if (!column.dataSource.isEmpty())
                text += QStringLiteral("<COL_DataSource>%1</COL_DataSource>"
                                       "<COL_DataSourceType>0</COL_DataSourceType>")
                                .arg(column.dataSource);
            text += QStringLiteral("</SYSCOL>");
        }
    }
    // Counts through all items, so the list keeps the order in which the triples were given, and
    // two items with the same code still differ in their sort order.
    int sort = 0;
    for (const QStringList &item : listItems)
        text += QStringLiteral("<SYSLIST><LIST_Name>%1</LIST_Name><LIST_Item>%2</LIST_Item>"
                               "<LIST_Caption>%3</LIST_Caption><LIST_SortOrder>%4</LIST_SortOrder>"
                               "</SYSLIST>")
                        .arg(item.at(0), item.at(1), item.at(2))
                        .arg(++sort);
    return (text + QStringLiteral("</TavrinTemplate>")).toUtf8();
}

// Table names for the TDIR_Key of a column.
const QString node = QStringLiteral("NODE");
const QString part = QStringLiteral("NODPART");
const QString section = QStringLiteral("SECTION");

} // namespace

// The section form's node references, the node part types and the node part editor, over a
// fixture project and templates of a core application of their own.
class TestNodeForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sectionNodeReferences();
    void sectionCompoundNames();
    void sectionStoredReferences();
    void sectionKeyColumnData();
    void partTypes();
    void partTypesFollowTheLoader();
    void newPartEditor_data();
    void newPartEditor();
    void newPartTypeChangeKeepsValues();
    void storedPartEditor();
    void sortOrderAndMark();
    void partTypeModelGoes();

private:
    CQmlDomainObject project() const { return CQmlDomainObject(m_project); }
    CQmlDomainObject child(ObjectType type, const QString &id) const
    {
        return CQmlDomainObject(m_project->findChildObjectById(type, id));
    }
    // Finds a row by its bound column, so the tests do not depend on the order of the columns in a
    // template. Gives an invalid index when no row has that name. The index is looked up anew for
    // each use, as the rows belong to the view shown at that moment.
    QModelIndex rowOf(const QAbstractItemModel &model, const QString &bound) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (model.data(index, CMVObjectContentListModel::RoleBoundColumn).toString() == bound)
                return index;
        }
        return {};
    }

    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    QSharedPointer<CProjectObject> m_project;
};

// Prepares everything the tests share: the application directories in temporary folders, three
// templates, and a project whose job names T-S for sections and laterals and T-N for nodes. The
// directories are set first, since the templates and the project are placed after that.
void TestNodeForms::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // Each entry pairs a template id with the base name of its file: T-S belongs to tpl_s.xml,
    // which is written below.
    QVERIFY(installTemplatesAndInit(
            {{"T-S", "tpl_s", ""}, {"T-N", "tpl_n", ""}, {"T-N2", "tpl_n2", ""}}));
    const QString folder = CApplicationDirectories::templateDirectory();
    // Five columns: both plain node references, two that reach through the downstream reference to
    // the group and the asset number, and the street, which has nothing to do with nodes. No
    // column reaches through the upstream reference.
    QVERIFY(writeTestFile(
            folder + "tpl_s.xml",
            templateText("T-S", {{"detail_s",
                                  {{"OBJ_FromNode_REF", section, {}, {}},
                                   {"OBJ_ToNode_REF", section, {}, {}},
                                   {"OBJ_ToNode_REF.OBJ_Group", section, {}, {}},
                                   {"OBJ_ToNode_REF.OBJ_AssetNumber", section, {}, {}},
                                   {"OBJ_Street", section, {}, {}}}}})));
    // Five items of which four are offered: the one without a code drops out. COVER comes twice
    // with different captions, and CHAMBER has none, to show what the type list makes of them.
    const QList<QStringList> types = {{"PartTypes", "COVER", "Cover plate"},
                                      {"PartTypes", "CHAMBER", ""},
                                      {"PartTypes", "", "No code"},
                                      {"PartTypes", "COVER", "Second cover"},
                                      {"PartTypes", "Shaft", "Shaft"}};
    // Defaults stand only in detail_n_part, for the description and the system. The cover view has
    // three columns and no defaults, and there is no view for Shaft or Pit, so a part of such a
    // type has no rows to show.
    QVERIFY(writeTestFile(folder + "tpl_n.xml",
                          templateText("T-N",
                                       {{"detail_n", {{"OBJ_Key", node, {}, {}}}},
                                        {"detail_n_part",
                                         {{"NOP_Type", part, {}, "PartTypes"},
                                          {"NOP_Key", part, {}, {}},
                                          {"NOP_Description", part, "described", {}},
                                          {"NOP_System", part, "sys", {}},
                                          {"NOP_SortOrder", part, {}, {}}}},
                                        {"detail_n_part_cover",
                                         {{"NOP_Type", part, {}, "PartTypes"},
                                          {"NOP_Class", part, {}, {}},
                                          {"NOP_SortOrder", part, {}, {}}}}},
                                       types)));
    // The same node template without a visible part type column.
    QVERIFY(writeTestFile(
            folder + "tpl_n2.xml",
            templateText("T-N2", {{"detail_n_part", {{"NOP_Key", part, {}, {}}}}}, types)));

    TestSupport::FixtureProject fixture;
    // The rows cover the cases told apart below. Section s1 has an upstream node and an empty text
    // downstream, s2 has NULL at both ends. Part p1 has a key but no type, p2 is a COVER with the
    // sort order 2. The nodes have a group and an asset number for the compound names.
    QVERIFY(TestSupport::createFixtureProject(
            m_projectDir.path(), "Nodes",
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionTpl_REF, "
            "JOB_DefLateralTpl_REF, JOB_DefNodeTpl_REF, JOB_SortOrder) VALUES "
            "('j1','Job 1','TVI','T-S','T-S','T-N',1);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_Group, "
            "OBJ_AssetNumber, OBJ_SortOrder) VALUES "
            "('n1','prj-Nodes','NOD','N1','A','12',1),('n2','prj-Nodes','MAN','N2','B','7',2);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
            "OBJ_ToNode_REF, OBJ_SortOrder) VALUES ('s1','prj-Nodes','SEC','S1','n1','',1),"
            "('s2','prj-Nodes','SEC','S2',NULL,NULL,2);"
            "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Key, NOP_Type, NOP_Class, "
            "NOP_SortOrder) VALUES ('p1','n1','K1','','',1),('p2','n1','K2','COVER','B125',2);",
            "", fixture));
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
}

// The project may be null here, as this also runs after a failed initTestCase.
void TestNodeForms::cleanupTestCase()
{
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    removeInstalledTemplates();
}

// Follows the references of a section that is not stored yet. An edit of a reference column goes
// to the accessor, updates the map of that end and emits the signal of that end only.
void TestNodeForms::sectionNodeReferences()
{
    CMVVirtualDomainObjectDataAccessor accessor;
    accessor.setProjectObject(project());
    // Sets up an empty new section with the project as its parent; no values are passed in.
    accessor.initializeObjectData(ObjectTypeSection, {},
                                  QVariantList{QVariant::fromValue(project())});
    CMVTemplateLoader loader;
    loader.setTemplateId("T-S");
    QVERIFY(settled(loader));
    CMVSectionContentListModel model;
    model.setDataAccessor(&accessor);
    model.setTemplateLoader(&loader);
    QCOMPARE(model.rowCount(), 5);
    // Created after the model has its accessor and loader, so the counts hold only what the edits
    // cause.
    QSignalSpy upstream(&model, &CMVSectionContentListModel::upstreamNodeIdChanged);
    QSignalSpy downstream(&model, &CMVSectionContentListModel::downstreamNodeIdChanged);

    // Not a key column: no map changes.
    QVERIFY(model.setData(rowOf(model, "OBJ_Street"), "Main",
                          CMVObjectContentListModel::RoleInputValue));
    // Counts cannot be negative, so a sum of zero means that neither signal came.
    QCOMPARE(upstream.count() + downstream.count(), 0);
    QVERIFY(model.upstreamNodeId().isEmpty());

    // A new node typed in upstream.
    QVERIFY(model.setData(rowOf(model, "OBJ_FromNode_REF"), "M12",
                          CMVObjectContentListModel::RoleNewObjectReference));
    // RoleNewObjectReference takes the typed key of a node that does not exist yet, while
    // RoleInputValue, used further down, takes the id of an existing one.
    QCOMPARE(upstream.count(), 1);
    QVariantMap up = model.upstreamNodeId();
    QCOMPARE(up.value("isNew").toBool(), true);
    QCOMPARE(up.value("OBJ_Key").toString(), QStringLiteral("M12"));
    // The section itself refers to the new node by an id, not by the typed text alone. The map has
    // to carry that same id, or the node and the reference would not find each other.
    const QVariant newId = accessor.readValue("OBJ_FromNode_REF", true);
    QVERIFY(!newId.toString().isEmpty());
    QVERIFY(newId.toString() != QStringLiteral("M12") || up.value("id") == newId);
    QCOMPARE(up.value("id"), newId);
    QCOMPARE(downstream.count(), 0);

    // An existing node chosen downstream.
    QVERIFY(model.setData(rowOf(model, "OBJ_ToNode_REF"), "n2",
                          CMVObjectContentListModel::RoleInputValue));
    QCOMPARE(downstream.count(), 1);
    QVariantMap down = model.downstreamNodeId();
    QCOMPARE(down.value("isNew").toBool(), false);
    QCOMPARE(down.value("id").toString(), QStringLiteral("n2"));
    // For an existing node the map has the entry OBJ_Key but without a value: the id is enough,
    // and the name and type below come from the node itself.
    QVERIFY(down.contains("OBJ_Key"));
    QVERIFY(!down.value("OBJ_Key").isValid());
    QCOMPARE(model.downstreamNodeName().toString(), QStringLiteral("N2"));
    QCOMPARE(model.downstreamNodeType().toString(), QStringLiteral("MAN"));

    // The same node again: nothing.
    model.setData(rowOf(model, "OBJ_ToNode_REF"), "n2", CMVObjectContentListModel::RoleInputValue);
    QCOMPARE(downstream.count(), 1);

    // Cleared: the map follows with the cleared reference.
    QVERIFY(model.setData(rowOf(model, "OBJ_ToNode_REF"), "",
                          CMVObjectContentListModel::RoleInputValue));
    QCOMPARE(downstream.count(), 2);
    // Compared with what the accessor now reads, and then as text, so the test does not fix how a
    // cleared reference is represented beyond being empty.
    QCOMPARE(model.downstreamNodeId().value("id"), accessor.readValue("OBJ_ToNode_REF", true));
    QVERIFY(model.downstreamNodeId().value("id").toString().isEmpty());
    QCOMPARE(upstream.count(), 1);

    // The check goes by name alone, and upper and lower case matter. The reference itself counts,
    // and so do its group and asset number, even where the template has no such column, as with
    // OBJ_FromNode_REF.OBJ_Group. Another property of the node, such as its street, does not.
    QVERIFY(model.isUpstreamNodeKeyColumn("OBJ_FromNode_REF"));
    QVERIFY(model.isUpstreamNodeKeyColumn("OBJ_FromNode_REF.OBJ_Group"));
    QVERIFY(!model.isUpstreamNodeKeyColumn("OBJ_ToNode_REF"));
    QVERIFY(!model.isUpstreamNodeKeyColumn("OBJ_FromNode_REF.OBJ_Street"));
    QVERIFY(model.isDownstreamNodeKeyColumn("OBJ_ToNode_REF.OBJ_AssetNumber"));
    QVERIFY(!model.isDownstreamNodeKeyColumn("OBJ_tonode_REF"));
}

// A node can be named by its key or by asset number and group. Choosing one through a compound
// column switches the model from the first way to the second, for both ends of the section.
void TestNodeForms::sectionCompoundNames()
{
    CMVDomainObjectDataAccessor accessor;
    accessor.setDBObject(child(ObjectTypeSection, "s1"));
    CMVTemplateLoader loader;
    loader.setTemplateId("T-S");
    QVERIFY(settled(loader));
    CMVSectionContentListModel model;
    model.setDataAccessor(&accessor);
    model.setTemplateLoader(&loader);
    // Before any edit the name is the key of the node.
    QCOMPARE(model.upstreamNodeName().toString(), QStringLiteral("N1"));
    QSignalSpy downstream(&model, &CMVSectionContentListModel::downstreamNodeIdChanged);
    // The downstream node chosen by group and asset number: its id is the value.
    QVERIFY(model.setData(rowOf(model, "OBJ_ToNode_REF.OBJ_Group"), "n2",
                          CMVObjectContentListModel::RoleInputValue));
    QCOMPARE(downstream.count(), 1);
    // The map now describes the node by the two compound parts, and the key is left out entirely,
    // unlike the map of a node chosen by its plain reference.
    const QVariantMap down = model.downstreamNodeId();
    QCOMPARE(down.value("id").toString(), QStringLiteral("n2"));
    QCOMPARE(down.value("OBJ_AssetNumber").toString(), QStringLiteral("7"));
    QCOMPARE(down.value("OBJ_Group").toString(), QStringLiteral("B"));
    QVERIFY(!down.contains("OBJ_Key"));
    // Both ends now go by the compound name, the upstream one too.
    QCOMPARE(model.downstreamNodeName().toString(), QStringLiteral("7__B"));
    // Asset number, two underscores and group: n1 has 12 and A, which gives 12__A. This end was
    // not edited, yet its name changed from N1.
    QCOMPARE(model.upstreamNodeName().toString(), QStringLiteral("12__A"));
    // The section s1 belongs to the shared project, and sectionStoredReferences expects its
    // downstream reference to be empty again.
    model.clearChanges();
    accessor.clearChanges();
}

// Works without a template loader: notifyAboutNodesReference() takes the references from the
// accessor alone. An empty text is announced, a value that does not exist is not.
void TestNodeForms::sectionStoredReferences()
{
    CMVDomainObjectDataAccessor accessor;
    CMVSectionContentListModel model;
    QSignalSpy upstream(&model, &CMVSectionContentListModel::upstreamNodeIdChanged);
    QSignalSpy downstream(&model, &CMVSectionContentListModel::downstreamNodeIdChanged);
    // Without an accessor nothing happens.
    model.notifyAboutNodesReference();
    QCOMPARE(upstream.count() + downstream.count(), 0);
    QVERIFY(!model.upstreamNodeName().isValid());

    // The accessor is given to the model first and gets its section afterwards, so the model has
    // to read the object at the time of the call.
    model.setDataAccessor(&accessor);
    accessor.setDBObject(child(ObjectTypeSection, "s1"));
    // s1: upstream n1, downstream an empty text, both announced on every call.
    for (int call = 1; call <= 2; ++call) {
        model.notifyAboutNodesReference();
        // The count grows with each call although the references stay the same: this call does not
        // compare with what it announced before.
        QCOMPARE(upstream.count(), call);
        QCOMPARE(downstream.count(), call);
    }
    QCOMPARE(model.upstreamNodeId().value("id").toString(), QStringLiteral("n1"));
    QCOMPARE(model.upstreamNodeId().value("isNew").toBool(), false);

    // s2 stores no references: they read as empty texts, which are announced too.
    accessor.setDBObject(child(ObjectTypeSection, "s2"));
    model.notifyAboutNodesReference();
    // Third announcement for each end, after two for s1.
    QCOMPARE(upstream.count(), 3);
    QCOMPARE(downstream.count(), 3);
    QCOMPARE(model.upstreamNodeId().value("id"), QVariant(QString()));

    // A new pipe's references read as nothing at all: the maps follow, no end is announced.
    CMVVirtualDomainObjectDataAccessor fresh;
    fresh.setProjectObject(project());
    // The same kind of new section as in sectionNodeReferences, with no reference set.
    fresh.initializeObjectData(ObjectTypeSection, {}, QVariantList{QVariant::fromValue(project())});
    CMVSectionContentListModel freshModel;
    freshModel.setDataAccessor(&fresh);
    QSignalSpy freshUp(&freshModel, &CMVSectionContentListModel::upstreamNodeIdChanged);
    QSignalSpy freshDown(&freshModel, &CMVSectionContentListModel::downstreamNodeIdChanged);
    freshModel.notifyAboutNodesReference();
    QCOMPARE(freshUp.count() + freshDown.count(), 0);
    // The maps are filled even though no signal came: isNew is false, and id is present but holds
    // an invalid value, where s2 above gave an empty text.
    for (const QVariantMap &map : {freshModel.upstreamNodeId(), freshModel.downstreamNodeId()}) {
        QCOMPARE(map.value("isNew"), QVariant(false));
        QVERIFY(map.contains("id") && !map.value("id").isValid());
    }
}

// For a node key column the model answers even a role it does not know with the value of the
// reference. The role used here is far above those of the model.
void TestNodeForms::sectionKeyColumnData()
{
    CMVDomainObjectDataAccessor accessor;
    accessor.setDBObject(child(ObjectTypeSection, "s1"));
    CMVTemplateLoader loader;
    loader.setTemplateId("T-S");
    QVERIFY(settled(loader));
    CMVSectionContentListModel model;
    model.setDataAccessor(&accessor);
    model.setTemplateLoader(&loader);
    // A role the base does not answer: the key column resolves, the plain column stays invalid.
    const int unanswered = Qt::UserRole + 500;
    // The expected value is read from the accessor under the same bound name, so the test checks
    // where the answer comes from and not a fixed text.
    QCOMPARE(model.data(rowOf(model, "OBJ_ToNode_REF.OBJ_Group"), unanswered),
             accessor.readValue("OBJ_ToNode_REF.OBJ_Group", false));
    QCOMPARE(model.data(rowOf(model, "OBJ_FromNode_REF"), unanswered).toString(),
             accessor.readValue("OBJ_FromNode_REF", false).toString());
    QVERIFY(!model.data(rowOf(model, "OBJ_Street"), unanswered).isValid());
}

// The list is built from the value list behind the NOP_Type column, PartTypes in this template.
void TestNodeForms::partTypes()
{
    CMVTemplateLoader loader;
    loader.setTemplateId("T-N");
    QVERIFY(settled(loader));
    NodePartTypeListModel model;
    QAbstractItemModelTester tester(&model);
    // Asked before there is a loader: no label, and no failure.
    QCOMPARE(model.labelForCode("COVER"), QString());
    QSignalSpy count(&model, &NodePartTypeListModel::countChanged);
    model.setTemplateLoader(&loader);
    // One signal for the whole list, not one for each row.
    QCOMPARE(count.count(), 1);
    // An item without caption is offered under its code, one without a code not at all;
    // duplicate codes stay.
    QCOMPARE(model.rowCount(), 4);
    // Code and label alternate, so row 2 has its code at position 4 and its label at position 5.
    const QStringList expected = {"COVER", "Cover plate",  "CHAMBER", "CHAMBER",
                                  "COVER", "Second cover", "Shaft",   "Shaft"};
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model.index(row);
        QCOMPARE(model.data(index, NodePartTypeListModel::PartCodeRole).toString(),
                 expected.at(2 * row));
        QCOMPARE(model.data(index, NodePartTypeListModel::PartLabelRole).toString(),
                 expected.at(2 * row + 1));
        QCOMPARE(model.data(index, Qt::DisplayRole).toString(), expected.at(2 * row + 1));
        // Qt::UserRole + 10 is 266, beyond the two roles 257 and 258.
        QVERIFY(!model.data(index, Qt::UserRole + 10).isValid());
    }
    // Of the two items with the code COVER the first one gives the label. The search minds upper
    // and lower case, and an unknown code gives an empty text.
    QCOMPARE(model.labelForCode("COVER"), QStringLiteral("Cover plate"));
    QCOMPARE(model.labelForCode("cover"), QString());
    QCOMPARE(model.labelForCode("PIPE"), QString());
    QCOMPARE(model.roleNames().size(), 2);
    QCOMPARE(model.roleNames().value(257), QByteArray("partCode"));
    QCOMPARE(model.roleNames().value(258), QByteArray("partLabel"));
    // A flat list: a row has no children.
    QCOMPARE(model.rowCount(model.index(0)), 0);

    // The same loader again: no signal, no rebuild.
    QSignalSpy loaderChanged(&model, &NodePartTypeListModel::templateLoaderChanged);
    // Both spies start after the first build, so zero here means that setting the same loader did
    // nothing.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setTemplateLoader(&loader);
    QCOMPARE(loaderChanged.count() + reset.count(), 0);
}

// The list has to keep up with its loader without being told: when the loader takes another
// template, and when the loader itself is destroyed.
void TestNodeForms::partTypesFollowTheLoader()
{
    // On the heap, because the test destroys it while the model still points to it.
    auto *loader = new CMVTemplateLoader;
    loader->setTemplateId("T-N");
    QVERIFY(settled(*loader));
    NodePartTypeListModel model;
    model.setTemplateLoader(loader);
    QCOMPARE(model.count(), 4);
    QSignalSpy count(&model, &NodePartTypeListModel::countChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // A rebuild with the same rows: reset, but no count signal.
    model.rebuildModel();
    // The count stays at four, and only a changed count is announced, while views still have to
    // read the rows anew.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 0);

    // A template without a visible type column: empty.
    loader->setTemplateId("T-N2");
    QVERIFY(settled(*loader));
    // The value list is in T-N2 as well, but its part view has no NOP_Type column that would lead
    // to it.
    QCOMPARE(model.count(), 0);
    loader->setTemplateId("T-N");
    QVERIFY(settled(*loader));
    QCOMPARE(model.count(), 4);

    // The loader goes: empty, count then loader signals, in this order.
    QStringList order;
    // Both signals write to one list, which shows their order and also that each came exactly
    // once.
    connect(&model, &NodePartTypeListModel::countChanged, this, [&order] { order << "count"; });
    connect(&model, &NodePartTypeListModel::templateLoaderChanged, this,
            [&order] { order << "loader"; });
    delete loader;
    QCOMPARE(model.count(), 0);
    // The model must not keep a pointer to the destroyed loader.
    QVERIFY(!model.templateLoader());
    QCOMPARE(order, QStringList({"count", "loader"}));
}

// The row numbers are the columns of the view in T-N: three for the cover view, five for the
// general part view, and none where the template has no such view.
void TestNodeForms::newPartEditor_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rows");
    QTest::newRow("cover") << "COVER"
                           << "detail_n_part_cover"
                           << "Cover plate" << 3;
    // The view key is detail_n_part_ followed by the code in lower case, so Pit gives
    // detail_n_part_pit. With no entry in the type list, the code also serves as the label.
    QTest::newRow("no label in the types") << "Pit"
                                           << "detail_n_part_pit"
                                           << "Pit" << 0;
    // Without a type the general view is used, with no ending and no trailing underscore.
    QTest::newRow("no type") << ""
                             << "detail_n_part"
                             << "" << 5;
}

void TestNodeForms::newPartEditor()
{
    QFETCH(QString, code);
    QFETCH(QString, view);
    QFETCH(QString, label);
    QFETCH(int, rows);
    CMVTemplateLoader typeLoader;
    typeLoader.setTemplateId("T-N");
    QVERIFY(settled(typeLoader));
    NodePartTypeListModel types;
    types.setTemplateLoader(&typeLoader);
    NodePartEditor editor;
    editor.setPartTypeModel(&types);
    editor.setProjectObject(project());
    // The editor loads the node template of the project in the background. Rows in its content
    // model show that it has arrived; the row counts below need it.
    QVERIFY(QTest::qWaitFor([&editor] { return editor.contentModel()->rowCount() > 0; }, 10000));
    editor.initializeNewPart(code);
    QVERIFY(editor.isNew());
    QCOMPARE(editor.partType(), code);
    QCOMPARE(editor.partLabel(), label);
    QCOMPARE(editor.contentModel()->programViewKey(), view);
    QCOMPARE(editor.contentModel()->rowCount(), rows);
    // Values are read through the accessor because they need not have a row: the cover view has no
    // description column and the Pit view has no rows at all, yet the default has to be there.
    auto *accessor = editor.contentModel()->dataAccessor();
    QVERIFY(accessor);
    QCOMPARE(accessor->readValue("NOP_Type", false).toString(), code);
    // The defaults of the part view come with the new part.
    QCOMPARE(accessor->readValue("NOP_Description", false).toString(), QStringLiteral("described"));
}

// Changing the type of a new part brings in the defaults once more, but only where a column is
// empty.
void TestNodeForms::newPartTypeChangeKeepsValues()
{
    NodePartEditor editor;
    editor.setProjectObject(project());
    QVERIFY(QTest::qWaitFor([&editor] { return editor.contentModel()->rowCount() > 0; }, 10000));
    // Shaft has no view in the template, so the columns below are set by name without a row to
    // show them.
    editor.initializeNewPart("Shaft");
    CMVObjectContentListModel *model = editor.contentModel();
    QVERIFY(model->setColumn("NOP_Description", "own text"));
    // Empties the default that came with the new part, so that the change of type has a gap to
    // fill.
    QVERIFY(model->setColumn("NOP_System", ""));
    // Setting the type column is all it takes: the editor follows it with its type, the view and
    // the defaults.
    QVERIFY(model->setColumn("NOP_Type", "COVER"));
    auto *accessor = model->dataAccessor();
    QCOMPARE(editor.partType(), QStringLiteral("COVER"));
    QCOMPARE(model->programViewKey(), QStringLiteral("detail_n_part_cover"));
    // Filled columns stay, empty ones get the defaults.
    QCOMPARE(accessor->readValue("NOP_Description", false).toString(), QStringLiteral("own text"));
    // Emptied above and filled again with the default from detail_n_part, although the cover view
    // itself has none.
    QCOMPARE(accessor->readValue("NOP_System", false).toString(), QStringLiteral("sys"));
}

// A stored part shows its own values. It follows a change of type with another view, but it is not
// filled up with defaults as a new part is.
void TestNodeForms::storedPartEditor()
{
    const CQmlDomainObject nodeObject = child(ObjectTypeNode, "n1");
    QVERIFY(nodeObject.isValid());
    const CQmlDomainObject keyOnly = nodeObject.getChildObjectById(ObjectTypeNodePart, "p1");
    const CQmlDomainObject cover = nodeObject.getChildObjectById(ObjectTypeNodePart, "p2");
    QVERIFY(keyOnly.isValid() && cover.isValid());

    NodePartEditor editor;
    // No wait here: the type and the caption checked for this part are those stored with it.
    editor.setProjectObject(project());
    editor.setParentNodeObject(nodeObject);
    QSignalSpy partChanged(&editor, &NodePartEditor::nodePartObjectChanged);
    editor.initializeExistingPart(keyOnly);
    QCOMPARE(partChanged.count(), 1);
    QVERIFY(!editor.isNew());
    // No type: listed under its key.
    QCOMPARE(editor.partType(), QString());
    QCOMPARE(editor.listCaption(), QStringLiteral("K1"));

    NodePartEditor coverEditor;
    coverEditor.setProjectObject(project());
    QVERIFY(QTest::qWaitFor([&coverEditor] { return coverEditor.contentModel()->rowCount() > 0; },
                            10000));
    coverEditor.initializeExistingPart(cover);
    QCOMPARE(coverEditor.partType(), QStringLiteral("COVER"));
    // The type goes before the key K2. No part type model is set in this test, so the code is
    // shown and not the label.
    QCOMPARE(coverEditor.listCaption(), QStringLiteral("COVER"));
    CMVObjectContentListModel *model = coverEditor.contentModel();
    QCOMPARE(model->programViewKey(), QStringLiteral("detail_n_part_cover"));
    // A stored part takes another type's view but no defaults.
    QVERIFY(model->setColumn("NOP_Type", "Shaft"));
    QCOMPARE(model->programViewKey(), QStringLiteral("detail_n_part_shaft"));
    // The general part view has the default sys for this column, and a new part would have
    // received it here.
    QVERIFY(model->dataAccessor()->readValue("NOP_System", false).toString().isEmpty());
    // Drops the change of type, since sortOrderAndMark edits the same part p2 again.
    model->clearChanges();
}

// Setters given the value they already have must do nothing, or a form would count as modified
// merely by being opened or sorted.
void TestNodeForms::sortOrderAndMark()
{
    NodePartEditor editor;
    editor.setProjectObject(project());
    QVERIFY(QTest::qWaitFor([&editor] { return editor.contentModel()->rowCount() > 0; }, 10000));
    editor.initializeExistingPart(
            child(ObjectTypeNode, "n1").getChildObjectById(ObjectTypeNodePart, "p2"));
    CMVObjectContentListModel *model = editor.contentModel();
    // Loading the stored part is not itself a modification.
    QVERIFY(!model->dataModified());
    // The stored sort order again: not modified.
    editor.setSortOrder(2);
    QVERIFY(!model->dataModified());
    // The stored value is 2, so 3 is a real change and has to reach the accessor.
    editor.setSortOrder(3);
    QVERIFY(model->dataModified());
    QCOMPARE(model->dataAccessor()->readValue("NOP_SortOrder", false).toInt(), 3);
    // Part p2 keeps its stored sort order in the shared project.
    model->clearChanges();

    QSignalSpy marked(&editor, &NodePartEditor::markedForDeletionChanged);
    // An editor starts unmarked, so this changes nothing. Of the two calls with true below only
    // the first one emits.
    editor.setMarkedForDeletion(false);
    QCOMPARE(marked.count(), 0);
    editor.setMarkedForDeletion(true);
    editor.setMarkedForDeletion(true);
    QCOMPARE(marked.count(), 1);

    // The same project again: nothing.
    QSignalSpy projectChanged(&editor, &NodePartEditor::projectObjectChanged);
    // A newly made handle for the same project: the editor has to compare the object behind it,
    // not the handle.
    editor.setProjectObject(CQmlDomainObject(m_project));
    QCOMPARE(projectChanged.count(), 0);
}

// The editor does not own the part type model and has to survive its destruction, falling back
// from the label to the bare code.
void TestNodeForms::partTypeModelGoes()
{
    CMVTemplateLoader typeLoader;
    typeLoader.setTemplateId("T-N");
    QVERIFY(settled(typeLoader));
    auto *types = new NodePartTypeListModel;
    types->setTemplateLoader(&typeLoader);
    NodePartEditor editor;
    editor.setPartTypeModel(types);
    editor.setProjectObject(project());
    // The label comes from the type list, whose own loader has settled, so the node template of
    // the editor is not waited for.
    editor.initializeNewPart("COVER");
    QCOMPARE(editor.partLabel(), QStringLiteral("Cover plate"));
    QSignalSpy modelChanged(&editor, &NodePartEditor::partTypeModelChanged);
    delete types;
    // The editor announces the loss on its own; no setter was called.
    QCOMPARE(modelChanged.count(), 1);
    QVERIFY(!editor.partTypeModel());
    // The part keeps its type, only the label for it is gone: Cover plate becomes COVER.
    QCOMPARE(editor.partLabel(), QStringLiteral("COVER"));
}

int main(int argc, char *argv[])
{
    // The application has to exist before the test object, since waiting for templates needs an
    // event loop, and it is destroyed after it.
    TestApplication application(argc, argv);
    TestNodeForms test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nodeforms.moc"
