/*
 * Drives the object content list model against a real project database built once for the whole
 * run, and checks what each edit leaves in the accessor, the model's rows and finally the tables.
 * An edit enters through setData, a handler chosen from role and column writes it into the
 * accessor, and the accessor's change signals bring the model to derive values, revalidate rows
 * and announce them. The project and the template are shared by the tests, while accessor and
 * model are rebuilt before each one, so edits vanish unless a test writes its change set. The
 * tests that do write come last: they rename s1 and other objects, and earlier tests still expect
 * the seeded names.
 */
#include "libapplogic/cobjectcontentlistmodel.h"
#include "libapplogic/controltypehandler.h"
#include "libapplogic/editmodelhandler.h"
#include "libapplogic/emptyeditmodelhandler.h"
#include "libapplogic/namemodelhandler.h"
#include "libapplogic/referenceeditmodelhandler.h"
#include "libapplogic/valueeditmodelhandler.h"
#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libsettings/appstate.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"

#include "testsupport/logcapture.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::Templates;
using namespace Tavrin::AppLogic;
using namespace Tavrin::AppLogic::ObjectContentListHandlers;
namespace ObjectContentTest {

using ContentModel = CObjectContentListModel;

// At 58 characters this caption alone is longer than the 50 that a profile text may have, so the
// cut falls inside the caption and the size and unit are lost with it.
const QString longShapeCaption = QStringLiteral("Rectangular with a rounded top and a flat bottom, "
                                                "walkable");

// Builds a column whose caption is derived from its bound name, so a test can tell from a caption
// which column it came from. The table defaults to SECTION; node and participant columns must name
// theirs.
template<typename Column>
CTemplateColumn *column(const QString &bound, const QString &table = QStringLiteral("SECTION"))
{
    auto *c = new Column;
    c->setBoundColumn(bound);
    c->setCaption(QStringLiteral("Caption ") + bound);
    c->setTableName(table);
    // Visibility decides whether the model makes a row for the column; fixtureTemplate switches it
    // off again for one column to prove that.
    c->setVisible(true);
    return c;
}

// A node's material, shown with its default for a new node.
CTemplateColumn *material(const QString &bound)
{
    CTemplateColumn *c = column<CTextColumn>(bound);
    c->setDefaultValue(QStringLiteral("PVC"));
    // Makes RoleTransferDataAllowed answer true for the row. Only the two material columns have
    // it, and searchOperations relies on that role matching exactly those two rows.
    c->setValueTransfer(true);
    return c;
}

CTemplateColumn *readOnly(CTemplateColumn *c)
{
    c->setReadOnly(true);
    return c;
}

CTemplateColumn *mandatory(CTemplateColumn *c)
{
    c->setMandatory(true);
    return c;
}

QList<CListItem *> shapes()
{
    QList<CListItem *> list;
    // Each pair is the stored key and the caption that goes into the profile text. "Z" has an
    // empty caption on purpose, and "KREIS" is the key for which the width follows the height; "A"
    // is captioned Circular but does not do this.
    const QList<QPair<QString, QString>> entries = {{"A", "Circular"},
                                                    {"E", "Egg"},
                                                    {"L", longShapeCaption},
                                                    {"Z", ""},
                                                    {"KREIS", "Round"}};
    for (const auto &entry : entries) {
        auto *item = new CListItem;
        item->setItem(entry.first);
        item->setCaption(entry.second);
        list.append(item);
    }
    return list;
}

// A section form that shows both nodes, a node form and a participant form. assetFirst puts the
// start node's asset number before its reference row.
QSharedPointer<CCatalogTemplate> fixtureTemplate(bool assetFirst = false)
{
    auto tpl = QSharedPointer<CCatalogTemplate>::create();
    tpl->setKey(QStringLiteral("EN13508"));
    auto *section = new CProgramView;
    section->setKey(QStringLiteral("detail_s"));
    auto *length = column<CDecimalColumn>("OBJ_Length");
    // An arbitrary value apart from the default, so that roles() can see it come back through
    // RoleControlType.
    length->setControlType(3);
    auto *date = column<CDateColumn>("OBJ_Date");
    // Only the date column gets a display format; the length column is left without one so that
    // roles() can ask for a format that does not exist.
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto *shape = column<CTextColumn>("OBJ_Shape");
    shape->setDataSource(QStringLiteral("Shapes"));
    auto *hidden = column<CTextColumn>("OBJ_Hidden");
    hidden->setVisible(false);
    QList<CTemplateColumn *> fromNode = {
            column<CTextColumn>("OBJ_FromNode_REF"),
            column<CTextColumn>("OBJ_FromNode_REF.OBJ_Group"),
            column<CTextColumn>("OBJ_FromNode_REF.OBJ_AssetNumber"),
            material("OBJ_FromNode_REF.OBJ_Material"),
    };
    // Turns the order reference, group, asset number, material into asset number, reference,
    // group, material. Row order matters to the model's report of values entered behind an empty
    // reference, which emptyReferenceCaptions checks both ways.
    if (assetFirst)
        fromNode.move(2, 0);
    // The section view has 21 columns, one of them hidden, which gives the 20 rows
    // modelIsConsistent counts. OBJ_Key and OBJ_ToNode_REF are the only mandatory ones, so a
    // section without an end node fails validation on exactly one row as long as it has a name.
    section->setColumns(QList<CTemplateColumn *>{mandatory(column<CTextColumn>("OBJ_Key"))}
                        + fromNode
                        + QList<CTemplateColumn *>{
                                mandatory(column<CTextColumn>("OBJ_ToNode_REF")),
                                column<CTextColumn>("OBJ_ToNode_REF.OBJ_Group"),
                                column<CTextColumn>("OBJ_ToNode_REF.OBJ_AssetNumber"),
                                material("OBJ_ToNode_REF.OBJ_Material"),
                                shape,
                                column<CDecimalColumn>("OBJ_Size1"),
                                column<CDecimalColumn>("OBJ_Size2"),
                                column<CTextColumn>("OBJ_Unit"),
                                length,
                                column<CIntegerColumn>("OBJ_PipeCount"),
                                readOnly(column<CIntegerColumn>("OBJ_FlowDir")),
                                column<CBooleanColumn>("OBJ_Flag"),
                                date,
                                hidden,
                                readOnly(column<CTextColumn>("INS_Job_FK.JOB_Number")),
                                column<CTextColumn>("OBJ_Project_FK"),
                        });
    // The model picks the view by the type of the object in the accessor. OBJ_Key stands first in
    // both the section and the node view, and the participant view has a single column, so its
    // logo is row 0.
    auto *node = new CProgramView;
    node->setKey(QStringLiteral("detail_n"));
    node->setColumns({column<CTextColumn>("OBJ_Key", "NODE"),
                      column<CTextColumn>("OBJ_AssetNumber", "NODE")});
    auto *participant = new CProgramView;
    participant->setKey(QStringLiteral("detail_participant"));
    participant->setColumns({column<CTextColumn>("P_LogoFile", "PARTICIPANT")});
    tpl->setProgramViews({section, node, participant});
    tpl->addItemList(QStringLiteral("Shapes"), shapes());
    return tpl;
}

// Finds a row the way a client of the model would, by asking each row for its bound column. The
// result is -1 for a column without a row, such as a hidden one; row numbers stay usable after a
// switch to another object of the same type because the view is the same.
int rowOf(const ContentModel &model, const QString &bound)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row), ContentModel::RoleBoundColumn).toString() == bound)
            return row;
    }
    return -1;
}

// Lists the column names the accessor announced, taken from the first signal argument, in order
// and with repeats. Tests use it to prove that a column was left alone as well as that it was
// written.
QStringList changedColumns(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &arguments : spy)
        names << arguments.first().toString();
    return names;
}

QByteArray md5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// Creates the parent folders first, because the project's logo folder need not exist yet. A short
// write counts as failure, so a test never goes on with a truncated file.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// One edit through the model: the bound column, the role and the value.
struct Edit
{
    QString bound;
    QVariant value;
    // Defaults to the role a form uses for typed input, so most data rows give only column and
    // value. It stands last so that the brace lists can leave it out.
    int role = ContentModel::RoleInputValue;
};
using Edits = QVector<Edit>;

// A change set may hold an entry for an object with no values in it, so the entries are looked
// into instead of being counted. Values for objects outside the set are kept separately and count
// as changes too.
bool isEmpty(const CDomainObjectChangeSet &changes)
{
    const CDomainObjectChangeSetPrivate *d = CDomainObjectChangeSetPrivate::fromChangeSet(changes);
    for (const auto &values : d->data()) {
        if (!values.isEmpty())
            return false;
    }
    return d->externalObjectValueSets().isEmpty();
}

} // namespace ObjectContentTest

using namespace ObjectContentTest;

// Qt Test passes data columns as QVariant, so both types must be known to the meta type system
// before addColumn or QFETCH uses them. The macro has to stand outside the namespace, after the
// complete types.
Q_DECLARE_METATYPE(ObjectContentTest::Edit)
Q_DECLARE_METATYPE(ObjectContentTest::Edits)

// Editing a section, node or participant row by row through the content model and its edit
// handlers, on a real project database.
class TestObjectContent : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: once before the first test, once after the last, and
    // before each test or data row. The other slots run in the order declared here, so a test that
    // changes the database affects those below it.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void handlerChoice_data();
    void handlerChoice();
    void plainWrites_data();
    void plainWrites();
    void refusedIntegerFlagsTheRow();
    void profileText_data();
    void profileText();
    void circularWidthFollowsHeight_data();
    void circularWidthFollowsHeight();
    void chooseExistingNode();
    void chooseNodeAlreadyHeld();
    void newNodeResetsSiblings();
    void renameNode();
    void longNodeKeysAreRefused_data();
    void longNodeKeysAreRefused();
    void participantLogo_data();
    void participantLogo();
    void logoWithoutActiveProject();

    void modelIsConsistent();
    void roles();
    void readOnlyFlowDirectionReadsOne();
    void aliasChangeRevalidatesOneRow();
    void emptyReferenceCaptions_data();
    void emptyReferenceCaptions();
    void searchOperations();
    void validateModelUsesTheSectionContext();
    void changeSetReachesTheDatabase();
    void nameCheckIsReadOffTheScreensThread_data();
    void nameCheckIsReadOffTheScreensThread();

private:
    // Looks the object up in the loaded project on each call. The id is the primary key, such as
    // "s1" or "n2", not the name shown to the user.
    CDomainObjectPointer object(ObjectType type, const QString &id)
    {
        return m_project->lookupObject(type, id);
    }

    // The database files live in this folder, and members are destroyed in reverse order, so the
    // folder outlives everything that may still have a file open in it.
    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_fixture;
    QSharedPointer<CCatalogTemplate> m_template;
    // The model is handed this accessor as a plain pointer, so the model must go first, on reset
    // as well as on destruction; declaring it after the accessor gives that order.
    QScopedPointer<CDomainObjectDataAccessor> m_accessor;
    QScopedPointer<ContentModel> m_model;
    QSharedPointer<CProjectObject> m_project;
};

void TestObjectContent::initTestCase()
{
    // A failed check here makes Qt Test skip the tests themselves, which would have no project to
    // work on.
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // The fixture already contains nodes n1 and n2 and sections s1 and s2; the script adds n3 and
    // fills in the rest. Each node gets its own group, asset number and material, so a value taken
    // from the wrong node shows up. s2 is left without start and end node, and the profile "old"
    // matches none of s1's other values, so any rebuild of it is visible.
    QVERIFY(m_fixture.create(
            m_dir.path(), QStringLiteral("Content"),
            QStringLiteral(
                    "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                    "OBJ_Group, OBJ_AssetNumber, OBJ_Material) VALUES "
                    "('n3','prj-Content','NOD','N3',3,'G3','A3','Clay');"
                    "UPDATE NODE SET OBJ_Group='G1', OBJ_AssetNumber='A1', OBJ_Material='Brick' "
                    "WHERE OBJ_PK='n1';"
                    "UPDATE NODE SET OBJ_Group='G2', OBJ_AssetNumber='A2', OBJ_Material='Stone' "
                    "WHERE OBJ_PK='n2';"
                    "UPDATE SECTION SET OBJ_FromNode_REF='n1', OBJ_ToNode_REF='n2', "
                    "OBJ_PipeCount=4, OBJ_Shape='A', OBJ_Size1=300, OBJ_Unit='mm', "
                    "OBJ_Profile='old' WHERE OBJ_PK='s1';")));
    // Through the library's own access manager, which the name checks ask.
    m_project = TestSupport::loadFixtureProject(m_fixture.project.folder);
    QVERIFY(m_project);
    // One template serves the whole run, so tests must not change it; emptyReferenceCaptions
    // builds its own when it needs another column order.
    m_template = fixtureTemplate();
}

void TestObjectContent::cleanupTestCase()
{
    // Releases from the outside in: the model before the accessor it points to, the accessor
    // before the project whose object it holds, then the global reference to the project. Only
    // then can the project be unloaded and the library shut down.
    m_model.reset();
    m_accessor.reset();
    Tavrin::AppState::instance()->setActiveProject({});
    QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

// Each test edits a fresh accessor over section s1; nothing is written unless a test does so.
void TestObjectContent::init()
{
    // Dropping the old model before the old accessor keeps the model from pointing at a deleted
    // one for a moment.
    m_model.reset();
    m_accessor.reset(new CDomainObjectDataAccessor);
    const CDomainObjectPointer section = object(ObjectTypeSection, "s1");
    QVERIFY(section);
    m_accessor->setDomainObject(section);
    m_model.reset(new ContentModel);
    m_model->setCatalogTemplate(m_template);
    m_model->setDataAccessor(m_accessor.data());
    // The view must follow from the accessor's object alone, since no key was set; later row
    // lookups depend on it being the section view.
    QCOMPARE(m_model->programViewKey(), QStringLiteral("detail_s"));
}

// The role numbers are written out so that a shift in the enum is noticed: 262 is input, 263
// enabled, 264 new object and 270 name, as roles() lists them.
void TestObjectContent::handlerChoice_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("handler");
    const QString value = "value", reference = "reference", empty = "empty", name = "name";
    // The name role decides before the column is looked at, so even a plain column gets the name
    // handler. That handler then refuses it when writing, as renameNode shows.
    QTest::newRow("name role on a plain column") << 270 << "OBJ_Key" << name;
    QTest::newRow("name role on a reference") << 270 << "OBJ_ToNode_REF" << name;
    QTest::newRow("reference, input role") << 262 << "OBJ_FromNode_REF" << reference;
    QTest::newRow("reference, enabled role") << 263 << "OBJ_FromNode_REF" << reference;
    QTest::newRow("reference, new object") << 264 << "OBJ_FromNode_REF" << reference;
    // A plain column has a value handler for input only. The other roles get the empty handler,
    // which writes nothing, instead of a null pointer that callers would have to test for.
    QTest::newRow("plain, input role") << 262 << "OBJ_Length" << value;
    QTest::newRow("plain, enabled role") << 263 << "OBJ_Length" << empty;
    QTest::newRow("plain, new object role") << 264 << "OBJ_Length" << empty;
    // A column ending in _FK is treated as a plain value here, unlike the _REF columns that point
    // to nodes.
    QTest::newRow("foreign key, input role") << 262 << "OBJ_Project_FK" << value;
    QTest::newRow("compound key, input role")
            << 262 << "OBJ_ToNode_REF.OBJ_AssetNumber" << reference;
    QTest::newRow("compound key, new object") << 264 << "OBJ_FromNode_REF.OBJ_Group" << reference;
    // Among the dotted columns only asset number and group can choose or create a node. The node's
    // key and material go to the value handler, and that even for the enabled role, where a plain
    // column gets the empty one.
    QTest::newRow("dotted non-key, input role") << 262 << "OBJ_FromNode_REF.OBJ_Key" << value;
    QTest::newRow("dotted non-key, enabled role") << 263 << "OBJ_ToNode_REF.OBJ_Material" << value;
}

void TestObjectContent::handlerChoice()
{
    QFETCH(int, role);
    QFETCH(QString, bound);
    QFETCH(QString, handler);
    CTextColumn column;
    column.setBoundColumn(bound);
    const QVariant value(QStringLiteral("x"));
    // Left empty: the choice depends on role and column alone, so it must work without knowing the
    // neighbouring rows.
    const EditModelHandler::ColumnProxies proxies;
    // The caller owns the handler it gets, hence the scoped pointer.
    const QScopedPointer<EditModelHandler> chosen(
            EditModelHandler::getHandler(role, column, value, m_accessor.data(), proxies));
    QVERIFY(chosen);
    // Stays empty for a handler of an unexpected type, which then fails the comparison with a
    // readable difference.
    QString kind;
    if (dynamic_cast<NameModelHandler *>(chosen.data()))
        kind = "name";
    else if (dynamic_cast<ReferenceEditModelHandler *>(chosen.data()))
        kind = "reference";
    else if (dynamic_cast<ValueEditModelHandler *>(chosen.data()))
        kind = "value";
    else if (dynamic_cast<EmptyEditModelHandler *>(chosen.data()))
        kind = "empty";
    QCOMPARE(kind, handler);
}

// An invalid initial value means nothing is written beforehand, and an invalid stored value means
// the column must read as null afterwards. The result is both what setData returns and what
// dataModified reports.
void TestObjectContent::plainWrites_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QVariant>("stored");
    const int section = ObjectTypeSection;
    QTest::newRow("decimal comma")
            << section << "s1"
            << "OBJ_Length" << QVariant() << Edit{"OBJ_Length", "12,5"} << true << QVariant(12.5);
    QTest::newRow("decimal point")
            << section << "s1"
            << "OBJ_Length" << QVariant() << Edit{"OBJ_Length", "12.5"} << true << QVariant(12.5);
    // A decimal that cannot be read is stored as typed and counts as a change, whereas the integer
    // rows below are refused and keep the old 4.
    QTest::newRow("decimal, no number")
            << section << "s1"
            << "OBJ_Length" << QVariant() << Edit{"OBJ_Length", "abc"} << true << QVariant("abc");
    // An accepted integer keeps its text form: the accessor holds "7", not the number 7.
    QTest::newRow("integer text") << section << "s1"
                                  << "OBJ_PipeCount" << QVariant() << Edit{"OBJ_PipeCount", "7"}
                                  << true << QVariant("7");
    QTest::newRow("integer typo refused")
            << section << "s1"
            << "OBJ_PipeCount" << QVariant() << Edit{"OBJ_PipeCount", "7x"} << false << QVariant(4);
    QTest::newRow("integer as a decimal refused")
            << section << "s1"
            << "OBJ_PipeCount" << QVariant() << Edit{"OBJ_PipeCount", "7.5"} << false
            << QVariant(4);
    // Emptying is no typing error: the value becomes null and the edit succeeds.
    QTest::newRow("integer emptied")
            << section << "s1"
            << "OBJ_PipeCount" << QVariant() << Edit{"OBJ_PipeCount", ""} << true << QVariant();
    // The column starts at true because clearing it stores false, not null, and the change should
    // be visible.
    QTest::newRow("boolean cleared") << section << "s1"
                                     << "OBJ_Flag" << QVariant(true) << Edit{"OBJ_Flag", QVariant()}
                                     << true << QVariant(false);
    // Blanks around a section's key are cut off, so "  S9 " becomes "S9", while a node's key in
    // the next row keeps them.
    QTest::newRow("section key trimmed")
            << section << "s1"
            << "OBJ_Key" << QVariant() << Edit{"OBJ_Key", "  S9 "} << true << QVariant("S9");
    QTest::newRow("node key keeps blanks")
            << int(ObjectTypeNode) << "n1"
            << "OBJ_Key" << QVariant() << Edit{"OBJ_Key", "  N9 "} << true << QVariant("  N9 ");
    // Writing the value already there is reported as no change, so a form is not marked as
    // modified by leaving a field untouched.
    QTest::newRow("value already held")
            << section << "s1"
            << "OBJ_Unit" << QVariant() << Edit{"OBJ_Unit", "mm"} << false << QVariant("mm");
    QTest::newRow("enabled role writes nothing")
            << section << "s1"
            << "OBJ_Unit" << QVariant() << Edit{"OBJ_Unit", "cm", ContentModel::RoleInputEnabled}
            << false << QVariant("mm");
    // The reference path counts the edit even when the node stays the same.
    QTest::newRow("reference to the node held")
            << section << "s1"
            << "OBJ_FromNode_REF" << QVariant() << Edit{"OBJ_FromNode_REF", "n1"} << true
            << QVariant("N1");
}

void TestObjectContent::plainWrites()
{
    QFETCH(int, objectType);
    QFETCH(QString, id);
    QFETCH(QString, bound);
    QFETCH(QVariant, initial);
    QFETCH(Edit, edit);
    QFETCH(bool, result);
    QFETCH(QVariant, stored);
    // Switches the model to the row's object; for a node this also changes the view, so the row
    // has to be looked up after this line.
    m_accessor->setDomainObject(object(ObjectType(objectType), id));
    // Written before the spy exists, so that preparing the value is not counted among the edit's
    // signals.
    if (initial.isValid())
        m_accessor->writeValue(bound, initial);
    QSignalSpy written(m_accessor.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    const int row = rowOf(*m_model, edit.bound);
    QVERIFY(row >= 0);
    QCOMPARE(m_model->setData(m_model->index(row), edit.value, edit.role), result);
    QCOMPARE(m_model->dataModified(), result);
    // The second argument chooses what a reference gives: false the name of the node, such as
    // "N1", true its id, such as "n1". For plain columns the tests read with false.
    const QVariant value = m_accessor->readValue(bound, false);
    if (stored.isValid())
        QCOMPARE(value, stored);
    else
        QVERIFY(value.isNull());
    // A refused edit must not even announce the column; comparing values alone would miss a write
    // that was taken back.
    if (!result)
        QVERIFY(!changedColumns(written).contains(bound));
    // Nothing that is no profile part touches the profile.
    QVERIFY(!changedColumns(written).contains("OBJ_Profile"));
}

// A refused entry takes two paths: the value stays as it was and nothing enters the change set,
// but the row remembers the failure so that the form can show it.
void TestObjectContent::refusedIntegerFlagsTheRow()
{
    const int row = rowOf(*m_model, "OBJ_PipeCount");
    QSignalSpy rowChanged(m_model.data(), &QAbstractItemModel::dataChanged);
    QSignalSpy errors(m_model.data(), &ContentModel::hasValidationErrorsChanged);
    // The second character is the letter O, a typing slip that looks like the number 10.
    QVERIFY(!m_model->setData(m_model->index(row), "1O", ContentModel::RoleInputValue));
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleValidationResult).toInt(),
             int(CValidator::ValidationFailedIncorrectInput));
    QVERIFY(m_model->hasValidationErrors());
    // The row and the model's overall error state are each announced once, and only the edited row
    // is named.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(rowChanged.size(), 1);
    QCOMPARE(rowChanged.first().first().toModelIndex().row(), row);
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleInputValue), QVariant(4));
    QVERIFY(isEmpty(m_model->getChangeSet()));
    // The corrected entry clears the flag.
    QVERIFY(m_model->setData(m_model->index(row), "10", ContentModel::RoleInputValue));
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleValidationResult).toInt(), 0);
    QVERIFY(!m_model->hasValidationErrors());
}

// The profile is rebuilt as caption, first size, a slash and second size if there is one, then the
// unit: "Circular", 300, 200 and "mm" give "Circular 300/200 mm". Changing any of these four parts
// triggers it.
void TestObjectContent::profileText_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QVariant>("profile");
    // s1 holds shape "A" (Circular), first size 300, unit "mm" and the profile "old".
    QTest::newRow("second size") << Edits{{"OBJ_Size2", "200"}} << QVariant("Circular 300/200 mm");
    QTest::newRow("unit") << Edits{{"OBJ_Unit", "in"}} << QVariant("Circular 300 in");
    QTest::newRow("shape") << Edits{{"OBJ_Shape", "E"}} << QVariant("Egg 300 mm");
    // Without a first size both the second size and the unit are dropped, leaving the caption and
    // the blank behind it. The second size is entered first to show that it goes again.
    QTest::newRow("no first size")
            << Edits{{"OBJ_Size2", "200"}, {"OBJ_Size1", ""}} << QVariant("Circular ");
    // Caption and " 300 mm" make 65 characters. The first 50 end with the blank after "bottom,",
    // and that blank is kept.
    QTest::newRow("cut to 50") << Edits{{"OBJ_Shape", "L"}}
                               << QVariant((longShapeCaption + " 300 mm").left(50));
    // Clearing the size gives "Circular "; choosing a shape with an empty caption then leaves that
    // text standing instead of emptying the profile.
    QTest::newRow("empty caption, no sizes")
            << Edits{{"OBJ_Size1", ""}, {"OBJ_Shape", "Z"}} << QVariant("Circular ");
    QTest::newRow("not a profile part") << Edits{{"OBJ_Length", "3"}} << QVariant("old");
}

void TestObjectContent::profileText()
{
    QFETCH(Edits, edits);
    QFETCH(QVariant, profile);
    // The edits of a row build on each other, so their order is part of the case, and each one
    // must be accepted.
    for (const Edit &edit : edits)
        QVERIFY(m_model->setData(m_model->index(rowOf(*m_model, edit.bound)), edit.value,
                                 edit.role));
    QCOMPARE(m_accessor->readValue("OBJ_Profile", false), profile);
    QVERIFY(m_accessor->readValue("OBJ_Profile", false).toString().size() <= 50);
}

// With the round shape the first size is copied to the second, both when the shape is chosen and
// when the height changes. The copy happens at the moment of the edit and is no lasting link.
void TestObjectContent::circularWidthFollowsHeight_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("width");
    // s1 holds shape "A", first size 300 and no second size; "KREIS" is the round shape.
    QTest::newRow("turned round") << Edits{{"OBJ_Shape", "KREIS"}} << "300";
    QTest::newRow("round, new height")
            << Edits{{"OBJ_Shape", "KREIS"}, {"OBJ_Size1", "450"}} << "450";
    // Shape "A" has the caption Circular, yet the width stays empty: the key decides, not the
    // caption.
    QTest::newRow("other shape, new height") << Edits{{"OBJ_Size1", "450"}} << "";
    // A width typed last is kept. The other way round the height would overwrite it, as the second
    // row shows.
    QTest::newRow("round, width typed after the height")
            << Edits{{"OBJ_Shape", "KREIS"}, {"OBJ_Size1", "450"}, {"OBJ_Size2", "400"}} << "400";
    // Clearing the height does not clear the width; the 300 copied when the shape was chosen
    // stays.
    QTest::newRow("round, height cleared")
            << Edits{{"OBJ_Shape", "KREIS"}, {"OBJ_Size1", ""}} << "300";
    // Choosing "KREIS" copies 300; after the change to "E" the new height 500 is no longer copied,
    // and the earlier copy is not taken back.
    QTest::newRow("no longer round")
            << Edits{{"OBJ_Shape", "KREIS"}, {"OBJ_Shape", "E"}, {"OBJ_Size1", "500"}} << "300";
}

void TestObjectContent::circularWidthFollowsHeight()
{
    QFETCH(Edits, edits);
    QFETCH(QString, width);
    for (const Edit &edit : edits)
        QVERIFY(m_model->setData(m_model->index(rowOf(*m_model, edit.bound)), edit.value,
                                 edit.role));
    QCOMPARE(m_accessor->readValue("OBJ_Size2", false).toString(), width);
    // The form's width row shows what is held.
    QCOMPARE(m_model->data(m_model->index(rowOf(*m_model, "OBJ_Size2")),
                           ContentModel::RoleInputValue)
                     .toString(),
             width);
}

// A node is chosen by passing its id to the asset number row, not to the reference row. The
// handler moves the reference itself, and the dotted columns then read from the new node.
void TestObjectContent::chooseExistingNode()
{
    QSignalSpy written(m_accessor.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    const int row = rowOf(*m_model, "OBJ_ToNode_REF.OBJ_AssetNumber");
    QVERIFY(m_model->setData(m_model->index(row), "n3", ContentModel::RoleInputValue));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF", true), QVariant("n3"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF", false), QVariant("N3"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Group", false), QVariant("G3"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_AssetNumber", false), QVariant("A3"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Material", false), QVariant("Clay"));
    const QStringList names = changedColumns(written);
    QVERIFY(names.contains("OBJ_ToNode_REF.OBJ_Material"));
    // Start and end node have columns of the same names behind the dot, so the handler must limit
    // itself to those with its own prefix.
    QVERIFY(names.filter("OBJ_FromNode_REF").isEmpty());
    // The reference id is available on a dotted row as well, so a form can find the node behind an
    // asset number.
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleReferenceId), QVariant("n3"));
    QVERIFY(m_model->dataModified());
}

// Choosing the node already held is still reported as a successful edit, but the neighbouring
// columns are not announced again and keep their values.
void TestObjectContent::chooseNodeAlreadyHeld()
{
    QSignalSpy written(m_accessor.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    QVERIFY(m_model->setData(m_model->index(rowOf(*m_model, "OBJ_ToNode_REF.OBJ_AssetNumber")),
                             "n2", ContentModel::RoleInputValue));
    QVERIFY(!changedColumns(written).contains("OBJ_ToNode_REF.OBJ_Material"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Material", false), QVariant("Stone"));
}

// The new object role takes text, not an id, and creates a node with it. The typed value goes to
// the edited column, columns with a template default take that, and the rest carry over: the asset
// number is "A-new", the material "PVC" and the group still "G1".
void TestObjectContent::newNodeResetsSiblings()
{
    QSignalSpy written(m_accessor.data(), &CBaseDomainObjectDataAccessor::columnValueChanged);
    const int row = rowOf(*m_model, "OBJ_FromNode_REF.OBJ_AssetNumber");
    QVERIFY(m_model->setData(m_model->index(row), "A-new", ContentModel::RoleNewObjectReference));
    QCOMPARE(m_accessor->readValue("OBJ_FromNode_REF.OBJ_Material", false), QVariant("PVC"));
    QCOMPARE(m_accessor->readValue("OBJ_FromNode_REF.OBJ_AssetNumber", false), QVariant("A-new"));
    QCOMPARE(m_accessor->readValue("OBJ_FromNode_REF.OBJ_Group", false), QVariant("G1"));
    const QStringList names = changedColumns(written);
    // The group is announced although its value is the same, because it now belongs to another
    // node.
    QVERIFY(names.contains("OBJ_FromNode_REF.OBJ_Group"));
    QVERIFY(names.filter("OBJ_ToNode_REF").isEmpty());
    const QString id = m_accessor->readValue("OBJ_FromNode_REF", true).toString();
    QVERIFY(!id.isEmpty());
    // A different id proves that a new node was made and n1 was not merely edited.
    QVERIFY(id != QLatin1String("n1"));
    // The old start node is untouched.
    QCOMPARE(object(ObjectTypeNode, "n1")->readValue("OBJ_Material"), QVariant("Brick"));
}

// The name role changes the node that is already referenced. On the reference row it writes the
// node's key, on the asset number row the asset number; the reference stays where it is.
void TestObjectContent::renameNode()
{
    const int row = rowOf(*m_model, "OBJ_ToNode_REF");
    QVERIFY(m_model->setData(m_model->index(row), "N2-renamed", ContentModel::RoleNameValue));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Key", false), QVariant("N2-renamed"));
    QVERIFY(m_model->setData(m_model->index(rowOf(*m_model, "OBJ_ToNode_REF.OBJ_AssetNumber")),
                             "A2-renamed", ContentModel::RoleNameValue));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_AssetNumber", false),
             QVariant("A2-renamed"));
    // s2 has no end node: nothing to rename.
    m_accessor->setDomainObject(object(ObjectTypeSection, "s2"));
    // The row number found for s1 still fits, as s2 uses the same view. The change of object has
    // also dropped s1's edits and the modified flag, so the two checks below see only the refused
    // rename.
    QVERIFY(!m_model->setData(m_model->index(row), "N2-renamed", ContentModel::RoleNameValue));
    QVERIFY(isEmpty(m_model->getChangeSet()));
    QVERIFY(!m_model->dataModified());
    // A column that is no key column is never renamed.
    QVERIFY(!m_model->setData(m_model->index(rowOf(*m_model, "OBJ_Unit")), "x",
                              ContentModel::RoleNameValue));
}

// The limit counts bytes, not characters. The letter used here takes two bytes, so 109 of them
// make 218 and fit, while 110 make 220 and do not.
void TestObjectContent::longNodeKeysAreRefused_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    // Node keys end up in file names: 218 bytes in UTF-8 at most.
    const int newNode = ContentModel::RoleNewObjectReference;
    const int rename = ContentModel::RoleNameValue;
    QTest::newRow("new node, longest") << newNode << QString(218, 'n') << true;
    QTest::newRow("new node, a byte over") << newNode << QString(219, 'n') << false;
    QTest::newRow("new node, two-byte letters over")
            << newNode << QString(110, QChar(0xE9)) << false;
    QTest::newRow("renamed node, longest") << rename << QString(109, QChar(0xE9)) << true;
    QTest::newRow("renamed node, a byte over") << rename << QString(219, 'r') << false;
}

void TestObjectContent::longNodeKeysAreRefused()
{
    QFETCH(int, role);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    const int row = rowOf(*m_model, "OBJ_ToNode_REF");
    // Kept for the refused rows, where neither a new node nor a new name may be left behind.
    const QVariant before = m_accessor->readValue("OBJ_ToNode_REF.OBJ_Key", false);
    // Both roles aim at the reference row, so the same length check must guard creating and
    // renaming.
    QCOMPARE(m_model->setData(m_model->index(row), key, role), accepted);
    const int result =
            m_model->data(m_model->index(row), ContentModel::RoleValidationResult).toInt();
    if (accepted) {
        QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Key", false), QVariant(key));
        QCOMPARE(result, int(CValidator::ValidationSuccess));
        return;
    }
    QCOMPARE(result, int(CValidator::ValidationFailedNameTooLong));
    // The model's overall state has to agree with the row's, since a save looks at the whole form.
    QVERIFY(m_model->hasValidationErrors());
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Key", false), before);
    QVERIFY(isEmpty(m_model->getChangeSet()));
    // A name that fits clears the flag.
    QVERIFY(m_model->setData(m_model->index(row), QStringLiteral("N-short"), role));
    // Checked with the same role that was refused, so that each of the two paths is shown to clear
    // its own flag.
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleValidationResult).toInt(),
             int(CValidator::ValidationSuccess));
    QVERIFY(!m_model->hasValidationErrors());
}

// The prefix says where the file lies: "usb/" is a temporary folder standing for a drive,
// "project/" the project's logo folder. An empty stored name goes with the refused rows, whose
// content column then describes the existing logo.png.
void TestObjectContent::participantLogo_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("targetContent");
    // The project's logo folder holds "logo.png" ("kept"); the drive holds "new.png" ("new"),
    // "logo.png" ("replacement") and a folder named "dir.png".
    QTest::newRow("copied") << "usb/new.png" << true << "new.png" << QByteArray("new");
    QTest::newRow("replaces a logo of that name")
            << "usb/logo.png" << true << "logo.png" << QByteArray("replacement");
    // Choosing the file that is already in place must not empty or remove it by copying it onto
    // itself.
    QTest::newRow("the project's own logo")
            << "project/logo.png" << true << "logo.png" << QByteArray("kept");
    // These three end in no usable file name, and the folder further down has a good name but is
    // no file. Each is refused before anything in the logo folder changes.
    QTest::newRow("dot dot") << "usb/.." << false << "" << QByteArray("kept");
    QTest::newRow("dot") << "usb/." << false << "" << QByteArray("kept");
    QTest::newRow("no name") << "usb/" << false << "" << QByteArray("kept");
    QTest::newRow("missing file") << "usb/missing.png" << false << "" << QByteArray("kept");
    QTest::newRow("a folder") << "usb/dir.png" << false << "" << QByteArray("kept");
}

void TestObjectContent::participantLogo()
{
    QFETCH(QString, source);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QByteArray, targetContent);
    const QString logos = m_fixture.project.folder + QStringLiteral("Misc/Logo/");
    // A fresh drive for each data row, removed with its contents when the function ends.
    QTemporaryDir usb;
    QVERIFY(writeFile(logos + "logo.png", "kept"));
    QVERIFY(writeFile(usb.filePath("new.png"), "new"));
    QVERIFY(writeFile(usb.filePath("logo.png"), "replacement"));
    QVERIFY(QDir().mkpath(usb.filePath("dir.png")));
    // Joined by hand so that "..", "." and the bare slash reach the model unchanged. Taking
    // "usb/new.png" from position 3 keeps the slash for the path without one; taking
    // "project/logo.png" from position 8 leaves just the file name.
    const QString path =
            source.startsWith("usb/") ? usb.path() + source.mid(3) : logos + source.mid(8);
    // The logo is copied into the active project, so one must be set; logoWithoutActiveProject
    // shows what happens otherwise.
    Tavrin::AppState::instance()->setActiveProject(m_project);

    CVirtualDomainObjectDataAccessor accessor;
    // A participant is no object of the project here, so its values are given directly.
    // "before.png" is never created as a file; it only shows whether the column was left alone.
    accessor.initializeMetaObjectData({{"P_LogoFile", "before.png"}}, ObjectTypeParticipant);
    m_model->setDataAccessor(&accessor);
    QCOMPARE(m_model->programViewKey(), QStringLiteral("detail_participant"));
    // Begins right before the edit so that messages from the preparation are not counted.
    LogCapture capture;
    QCOMPARE(m_model->setData(m_model->index(0), path, ContentModel::RoleInputValue), accepted);
    QCOMPARE(accessor.readValue("P_LogoFile", false).toString(),
             accepted ? stored : QStringLiteral("before.png"));
    // After a refusal the existing logo.png is read instead, to prove that its content survived.
    const QString target = logos + (stored.isEmpty() ? QStringLiteral("logo.png") : stored);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), targetContent);
    // A refusal leaves exactly one message, an accepted logo none.
    QCOMPARE(capture.lines().filter("[ControlTypeHandler]").size(), accepted ? 0 : 1);
    QCOMPARE(m_model->data(m_model->index(0), ContentModel::RoleValidationResult).toInt(),
             accepted ? 0 : int(CValidator::ValidationFailedIncorrectInput));
    // No temporary copy is left behind.
    QCOMPARE(QDir(logos).entryList(QDir::Files | QDir::Hidden).size(),
             source == "usb/new.png" ? 2 : 1);
    // The accessor is a local variable, so the model has to let go of it before the function ends.
    m_model->setDataAccessor(nullptr);
    // The next data row must start with only its own logo.png; a leftover would break the file
    // count, which is two when new.png was added and one otherwise.
    QDir(logos).removeRecursively();
}

void TestObjectContent::logoWithoutActiveProject()
{
    // The logo test before this one leaves its project active.
    Tavrin::AppState::instance()->setActiveProject({});
    QTemporaryDir usb;
    QVERIFY(writeFile(usb.filePath("new.png"), "new"));
    LogCapture capture;
    // An empty result is the sign of failure here; the caller one level up turns it into an
    // invalid value and a cleared flag.
    QVERIFY(ControlTypeHandler::takeLogoIntoProject(usb.filePath("new.png"), QString()).isEmpty());
    CTextColumn logo;
    logo.setBoundColumn("P_LogoFile");
    // Starts as true, so that false afterwards can only come from the call.
    bool accepted = true;
    QVERIFY(!ControlTypeHandler::DataColumnValueProvider(usb.filePath("new.png"), logo, &accepted)
                     .isValid());
    QVERIFY(!accepted);
    // One message for each of the two calls, the direct one and the one through the column.
    QCOMPARE(capture.lines().filter("no active project").size(), 2);
}

void TestObjectContent::modelIsConsistent()
{
    // Watches the model during the whole function and turns any breach of the item model rules,
    // such as a reset that is not announced properly, into a test failure.
    QAbstractItemModelTester tester(m_model.data(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(m_model->rowCount(), 20);
    // 35 is 1 + 2 + 32: selectable, editable and enabled.
    QCOMPARE(m_model->flags(m_model->index(0)), Qt::ItemFlags(35));
    QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
    QSignalSpy resets(m_model.data(), &QAbstractItemModel::modelReset);
    QSignalSpy accessorChanged(m_model.data(), &ContentModel::dataAccessorChanged);
    // The same accessor again: announced, nothing else.
    m_model->setDataAccessor(m_accessor.data());
    QCOMPARE(accessorChanged.size(), 1);
    QCOMPARE(resets.size(), 0);
    // Another section rebuilds the rows although the key stays.
    m_accessor->setDomainObject(object(ObjectTypeSection, "s2"));
    // The rows belong to the object, not just to the view, so another section must cause a reset
    // even though it uses the same view.
    QCOMPARE(resets.size(), 1);
    QVERIFY(m_model->setData(m_model->index(rowOf(*m_model, "OBJ_Length")), "1,5",
                             ContentModel::RoleInputValue));
    m_model->clearChanges();
    QCOMPARE(resets.size(), 2);
    QVERIFY(isEmpty(m_model->getChangeSet()));
    // Dropping the changes does not lower the modified flag; whoever calls clearChanges has to
    // reset it separately.
    QVERIFY(m_model->dataModified());
    // Without an accessor the model is empty but still answers: reads give empty results and
    // writes return false.
    m_model->setDataAccessor(nullptr);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->dataModified());
    QVERIFY(!m_model->setData(m_model->index(0), "x"));
    QVERIFY(!m_model->setColumn("OBJ_Key", "x"));
    QVERIFY(!m_model->isEmptyRef());
    QVERIFY(isEmpty(m_model->getChangeSet()));
}

// The names are what the forms bind to and the numbers are what handlerChoice uses, so both are
// fixed here. 259 and 265 share one name on purpose of the comparison, and both return the same
// format below.
void TestObjectContent::roles()
{
    const QHash<int, QByteArray> names = m_model->roleNames();
    const QHash<int, QByteArray> expected = {{256, "modelData_ColumnCaption"},
                                             {257, "modelData_InputType"},
                                             {258, "modelData_InputType2"},
                                             {259, "modelData_DisplayFormat"},
                                             {260, "modelData_Mandatory"},
                                             {261, "modelData_ValidationResult"},
                                             {262, "modelData_InputValue"},
                                             {263, "modelData_InputEnabled"},
                                             {264, "modelData_NewObjectReference"},
                                             {265, "modelData_DisplayFormat"},
                                             {267, "modelData_RefId"},
                                             {268, "modelData_BoundColumn"},
                                             {269, "modelData_ControlType"},
                                             {270, "modelData_NameValue"}};
    QCOMPARE(names, expected);

    struct Case
    {
        QString bound;
        int role;
        QVariant value;
    };
    // The fixture leaves the flag unset, so it is written first to have a true to read.
    m_accessor->writeValue("OBJ_Flag", true);
    // Some answers are not obvious. The reference id of a plain column is simply its value, "mm"
    // for the unit. Enabled follows read-only for OBJ_FlowDir, but the dotted job number answers
    // true although it is read-only, and OBJ_Project_FK answers false although it is not. The new
    // object and name roles are for writing and read as invalid.
    const QVector<Case> cases = {
            {"OBJ_Date", ContentModel::RoleDisplayFormat, "dd.MM.yyyy"},
            {"OBJ_Date", ContentModel::DisplayFormatRole, "dd.MM.yyyy"},
            {"OBJ_ToNode_REF.OBJ_Material", ContentModel::RoleTransferDataAllowed, true},
            {"OBJ_Length", ContentModel::RoleTransferDataAllowed, false},
            {"OBJ_Length", ContentModel::RoleControlType, 3},
            {"OBJ_Length", ContentModel::RoleBoundColumn, "OBJ_Length"},
            {"OBJ_Length", ContentModel::RoleValidationResult, 0},
            {"OBJ_Key", ContentModel::RoleInputValue, "A1"},
            {"OBJ_Key", Qt::DisplayRole, "Caption OBJ_Key"},
            {"OBJ_Flag", ContentModel::RoleInputValue, true},
            {"OBJ_FromNode_REF", ContentModel::RoleInputValue, "N1"},
            {"OBJ_FromNode_REF", ContentModel::RoleReferenceId, "n1"},
            {"OBJ_FromNode_REF.OBJ_AssetNumber", ContentModel::RoleReferenceId, "n1"},
            {"OBJ_Unit", ContentModel::RoleReferenceId, "mm"},
            {"OBJ_Key", ContentModel::RoleInputEnabled, true},
            {"OBJ_FlowDir", ContentModel::RoleInputEnabled, false},
            {"INS_Job_FK.JOB_Number", ContentModel::RoleInputEnabled, true},
            {"OBJ_Project_FK", ContentModel::RoleInputEnabled, false},
            {"OBJ_Key", ContentModel::RoleNewObjectReference, QVariant()},
            {"OBJ_Key", ContentModel::RoleNameValue, QVariant()},
    };
    for (const Case &c : cases) {
        const int row = rowOf(*m_model, c.bound);
        // Names the column on failure, because a row of -1 would not tell which case was wrong.
        QVERIFY2(row >= 0, qPrintable(c.bound));
        QCOMPARE(m_model->data(m_model->index(row), c.role), c.value);
    }
    // One before the first row and one past the last, the two ends a range check can miss.
    QVERIFY(!m_model->data(m_model->index(-1), ContentModel::RoleBoundColumn).isValid());
    QVERIFY(!m_model->data(m_model->index(m_model->rowCount()), ContentModel::RoleBoundColumn)
                     .isValid());
    // A row without a date has no display format, and asking for it is no warning.
    {
        LogCapture capture;
        // An empty string, not an invalid value, so a form can bind to it without a conversion.
        QCOMPARE(m_model->data(m_model->index(rowOf(*m_model, "OBJ_Length")),
                               ContentModel::RoleDisplayFormat),
                 QVariant(QString()));
        QVERIFY2(!capture.content().contains(QStringLiteral("[TemplateColumn]")),
                 qPrintable(capture.content()));
    }
    const auto *proxy = m_model->columnProxyForColumnBound("OBJ_Shape");
    QVERIFY(proxy);
    QCOMPARE(proxy->boundColumn(), QStringLiteral("OBJ_Shape"));
    // A hidden column has no row and therefore no proxy, so callers must be ready for null.
    QVERIFY(!m_model->columnProxyForColumnBound("OBJ_Hidden"));
}

// Reading this row has a side effect: a missing flow direction is shown as 1, and the 1 is also
// stored in the accessor. The null has to be checked before the row is read, as it is gone
// afterwards.
void TestObjectContent::readOnlyFlowDirectionReadsOne()
{
    QVERIFY(m_accessor->readValue("OBJ_FlowDir", false).isNull());
    const int row = rowOf(*m_model, "OBJ_FlowDir");
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleInputValue), QVariant(1));
    QCOMPARE(m_accessor->readValue("OBJ_FlowDir", false), QVariant(1));
}

// A change to a node's asset number is a change to the reference behind it. The reference row is
// therefore the one validated and announced, and as it is mandatory, emptying the asset number
// makes it fail as empty.
void TestObjectContent::aliasChangeRevalidatesOneRow()
{
    QSignalSpy rowChanged(m_model.data(), &QAbstractItemModel::dataChanged);
    QSignalSpy errors(m_model.data(), &ContentModel::hasValidationErrorsChanged);
    m_accessor->writeValue("OBJ_ToNode_REF.OBJ_AssetNumber", QString());
    QCOMPARE(rowChanged.size(), 1);
    const int row = rowOf(*m_model, "OBJ_ToNode_REF");
    QCOMPARE(rowChanged.first().first().toModelIndex().row(), row);
    // In Qt an empty role list means that any role may have changed, so views read the whole row
    // again.
    QCOMPARE(rowChanged.first().at(2).value<QVector<int>>(), QVector<int>());
    QCOMPARE(m_model->data(m_model->index(row), ContentModel::RoleValidationResult).toInt(),
             int(CValidator::ValidationFailedEmptyInput));
    QCOMPARE(errors.size(), 1);
    // A column no row shows announces nothing.
    m_accessor->writeValue("OBJ_Remark", "x");
    QCOMPARE(rowChanged.size(), 1);
    // A rebind clears every result.
    m_accessor->setDomainObject(object(ObjectTypeSection, "s1"));
    // The failure belonged to the edits now dropped. The second signal tells the form that the
    // error state has gone.
    QVERIFY(!m_model->hasValidationErrors());
    QCOMPARE(errors.size(), 2);
}

// Tells whether the model reports an asset number entered while its reference is empty. It does so
// only when the reference row stands before the asset number row.
void TestObjectContent::emptyReferenceCaptions_data()
{
    QTest::addColumn<bool>("assetFirst");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("reference row first") << false << true;
    QTest::newRow("asset number row first") << true << false;
}

void TestObjectContent::emptyReferenceCaptions()
{
    QFETCH(bool, assetFirst);
    QFETCH(bool, recorded);
    m_model->setCatalogTemplate(fixtureTemplate(assetFirst));
    // s2 has no start node; an asset number entered for one is pending.
    m_accessor->setDomainObject(object(ObjectTypeSection, "s2"));
    // Written to the accessor directly, as handing the value to the model's new object role would
    // create a node and fill the reference.
    m_accessor->writeValue("OBJ_FromNode_REF.OBJ_AssetNumber", "A7");
    QCOMPARE(m_model->isEmptyRef(), recorded);
    // Both lists hold captions, not column names, since they are meant to be shown to the user.
    QCOMPARE(m_model->getReferenceFields(),
             recorded ? QStringList{"Caption OBJ_FromNode_REF"} : QStringList());
    QCOMPARE(m_model->getDependencyFields(),
             recorded ? QStringList{"Caption OBJ_FromNode_REF.OBJ_AssetNumber"} : QStringList());
    // The same list is also available as a property, which is how a form reads it.
    QCOMPARE(m_model->property("referenceFields").toStringList(), m_model->getReferenceFields());
    // With the reference set, nothing is pending behind an empty one.
    m_accessor->writeValue("OBJ_FromNode_REF", "n1");
    QVERIFY(!m_model->isEmptyRef());
    QVERIFY(m_model->getReferenceFields().isEmpty());
}

// The search looks for a row by the value of one role and reads or writes another. Reading gives
// the input value unless a third role is named.
void TestObjectContent::searchOperations()
{
    QCOMPARE(m_model->getValueByRoleValue(ContentModel::RoleBoundColumn, "OBJ_Unit"),
             QVariant("mm"));
    QCOMPARE(m_model->getValueByRoleValue(ContentModel::RoleBoundColumn, "OBJ_Unit",
                                          ContentModel::CaptionRole),
             QVariant("Caption OBJ_Unit"));
    // No match gives an invalid value when reading and false when writing.
    QVERIFY(!m_model->getValueByRoleValue(ContentModel::RoleBoundColumn, "OBJ_Nothing").isValid());
    QVERIFY(!m_model->seekAndSet(ContentModel::RoleBoundColumn, "OBJ_Nothing",
                                 ContentModel::RoleInputValue, 1));
    // Both material rows match; the result is the second write's.
    QVERIFY(m_model->seekAndSet(ContentModel::RoleTransferDataAllowed, true,
                                ContentModel::RoleInputValue, "Steel"));
    // The write goes to both matching rows and does not stop at the first.
    QCOMPARE(m_accessor->readValue("OBJ_FromNode_REF.OBJ_Material", false), QVariant("Steel"));
    QCOMPARE(m_accessor->readValue("OBJ_ToNode_REF.OBJ_Material", false), QVariant("Steel"));
    m_accessor->writeValue("OBJ_FromNode_REF.OBJ_Material", "Brick");
    // The start node changes from "Brick" to "Steel", but the end node already has "Steel", so the
    // last write changes nothing and the call returns false. The result therefore does not say
    // whether anything was written.
    QVERIFY(!m_model->seekAndSet(ContentModel::RoleTransferDataAllowed, true,
                                 ContentModel::RoleInputValue, "Steel"));
    QCOMPARE(m_accessor->readValue("OBJ_FromNode_REF.OBJ_Material", false), QVariant("Steel"));
    m_accessor->writeValue("OBJ_FromNode_REF.OBJ_Material", "Brick");
    // The keys lose the prefix, so "OBJ_FromNode_REF.OBJ_Group" becomes "OBJ_Group", while the
    // reference keeps its own name and gives the node's name instead of its id.
    const QVariantMap siblings = m_model->getSiblingColumns("OBJ_FromNode_REF");
    QCOMPARE(siblings, (QVariantMap{{"OBJ_FromNode_REF", "N1"},
                                    {"OBJ_Group", "G1"},
                                    {"OBJ_AssetNumber", "A1"},
                                    {"OBJ_Material", "Brick"}}));
    // setColumn reaches columns that have no row, yet it keeps the rule that writing the same
    // value again returns false.
    QVERIFY(m_model->setColumn("OBJ_Remark", "noted"));
    QVERIFY(m_model->dataModified());
    QVERIFY(!m_model->setColumn("OBJ_Remark", "noted"));
    // Lowered so that the check at the end can only be met by writing the position.
    m_model->setDataModified(false);
    // Written through a dotted column and read through the reference: both names lead to the same
    // node.
    m_model->setSectionNodePositionShapeWKT("OBJ_ToNode_REF.OBJ_AssetNumber", "POINT ZM(7 8 9 0)");
    QCOMPARE(m_model->getSectionNodePositionShapeWKT("OBJ_ToNode_REF"),
             QVariant("POINT ZM(7 8 9 0)"));
    QVERIFY(m_model->dataModified());
}

void TestObjectContent::validateModelUsesTheSectionContext()
{
    // s2 has no end node, which the form asks for.
    m_accessor->setDomainObject(object(ObjectTypeSection, "s2"));
    QSignalSpy rowChanged(m_model.data(), &QAbstractItemModel::dataChanged);
    // Validating the whole form announces only rows whose result changed. The missing end node is
    // the single one.
    m_model->validateModel();
    QCOMPARE(rowChanged.size(), 1);
    const int toNode = rowOf(*m_model, "OBJ_ToNode_REF");
    QCOMPARE(rowChanged.first().first().toModelIndex().row(), toNode);
    QCOMPARE(m_model->data(m_model->index(toNode), ContentModel::RoleValidationResult).toInt(),
             int(CValidator::ValidationFailedEmptyInput));
    QVERIFY(m_model->hasValidationErrors());
    // With the same results nothing is announced a second time, so views are not refreshed without
    // need.
    m_model->validateModel();
    QCOMPARE(rowChanged.size(), 1);
    // Another section's name is a duplicate, its own is not.
    const int key = rowOf(*m_model, "OBJ_Key");
    // "A1" is the name of s1 in the database, so this works only as long as no earlier test has
    // renamed it.
    m_accessor->writeValue("OBJ_Key", "A1");
    // The answer comes later through the event loop, which the macro keeps running until the
    // result fits or its time is up.
    QTRY_COMPARE(m_model->data(m_model->index(key), ContentModel::RoleValidationResult).toInt(),
                 int(CValidator::ValidationFailedPipeNameDuplicate));
    m_accessor->writeValue("OBJ_Key", "S2");
    QTRY_COMPARE(m_model->data(m_model->index(key), ContentModel::RoleValidationResult).toInt(), 0);
}

// One change set carries every kind of edit: a chosen node, a derived profile, a decimal comma, a
// refused integer and a trimmed key.
void TestObjectContent::changeSetReachesTheDatabase()
{
    const auto set = [this](const QString &bound, const QVariant &value, int role) {
        return m_model->setData(m_model->index(rowOf(*m_model, bound)), value, role);
    };
    QVERIFY(set("OBJ_ToNode_REF.OBJ_AssetNumber", "n3", ContentModel::RoleInputValue));
    QVERIFY(set("OBJ_Size2", "200", ContentModel::RoleInputValue));
    QVERIFY(set("OBJ_Length", "12,25", ContentModel::RoleInputValue));
    // The refused entry must leave no trace, so the 4 stays in the database while the edits around
    // it are saved.
    QVERIFY(!set("OBJ_PipeCount", "5b", ContentModel::RoleInputValue));
    QVERIFY(set("OBJ_Key", " A1-new ", ContentModel::RoleInputValue));
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    // Connected before the write starts, because the write finishes in the background and its
    // signal could otherwise be missed.
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(object(ObjectTypeSection, "s1"), m_model->getChangeSet());
    QVERIFY(written.wait(10000));
    // The signal is sent after a failed write too, so its arrival alone proves nothing.
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    // Read straight from the table, not through the loaded project, so a value held only in memory
    // cannot pass. The comma of "12,25" has become 12.25, and the second size 200 has brought the
    // new profile with it.
    QCOMPARE(m_fixture
                     .sql("SELECT OBJ_Key, OBJ_ToNode_REF, OBJ_FromNode_REF, OBJ_Profile, "
                          "OBJ_Length, OBJ_PipeCount FROM SECTION WHERE OBJ_PK = 's1';")
                     .trimmed(),
             QStringLiteral("A1-new|n3|n1|Circular 300/200 mm|12.25|4"));
    // The node left behind and the one chosen keep their own values.
    QCOMPARE(m_fixture
                     .sql("SELECT OBJ_PK, OBJ_Group, OBJ_AssetNumber, OBJ_Material FROM NODE "
                          "ORDER BY OBJ_PK;")
                     .trimmed(),
             QStringLiteral("n1|G1|A1|Brick\nn2|G2|A2|Stone\nn3|G3|A3|Clay"));
}

// Sections and nodes report a duplicate name with different results, so each type brings the one
// it expects.
void TestObjectContent::nameCheckIsReadOffTheScreensThread_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("duplicate");
    QTest::newRow("section") << int(ObjectTypeSection) << "s1"
                             << "s2" << int(CValidator::ValidationFailedPipeNameDuplicate);
    QTest::newRow("node") << int(ObjectTypeNode) << "n1"
                          << "n2" << int(CValidator::ValidationFailedNodeNameDuplicate);
}

// A key is checked against the project's other names as it is typed and before a save; the
// screens' thread asks the database nothing for it, and the answer comes through its event loop.
// A name another form stored a moment before counts; a late answer for an older text is dropped.
void TestObjectContent::nameCheckIsReadOffTheScreensThread()
{
    QFETCH(int, type);
    QFETCH(QString, edited);
    QFETCH(QString, other);
    QFETCH(int, duplicate);
    // Includes the other object's id, so the section and the node row do not use the same name.
    const QString taken = QStringLiteral("Taken ") + other;
    {
        // A separate accessor stands for another form. It is saved and gone before the edit
        // begins, so the name can only be found in the project.
        CDomainObjectDataAccessor otherForm;
        otherForm.setDomainObject(object(ObjectType(type), other));
        otherForm.writeValue("OBJ_Key", taken);
        CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
        QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
        manager.writeChangeSetToObject(object(ObjectType(type), other), otherForm.getChangeSet());
        QVERIFY(written.wait(10000));
        QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    }
    const CDomainObjectPointer editedObject = object(ObjectType(type), edited);
    QVERIFY(editedObject);
    m_accessor->setDomainObject(editedObject);
    // The node view differs from the section view, so the row is looked up after the accessor has
    // its new object.
    const int key = rowOf(*m_model, "OBJ_Key");
    QVERIFY(key >= 0);
    const auto result = [&] {
        return m_model->data(m_model->index(key), ContentModel::RoleValidationResult).toInt();
    };
    const auto pending = [&] {
        return m_model->property("nameCheckPending").toBool();
    };
    // Connected by name, so a missing signal shows only when the program runs; the validity check
    // below catches that.
    QSignalSpy pendingChanged(m_model.data(), SIGNAL(nameCheckPendingChanged()));
    QVERIFY(pendingChanged.isValid());
    // Collects the log from here to the end, where it must contain no sign of a database query on
    // the main thread.
    LogCapture log;

    m_accessor->writeValue("OBJ_Key", taken);
    // True right after the write: the check has been started but not answered, so a form can hold
    // back a save.
    QVERIFY(pending());
    QTRY_COMPARE(result(), duplicate);
    QVERIFY(!pending());
    QVERIFY(m_model->hasValidationErrors());
    // One signal when the check starts and one when it ends.
    QCOMPARE(pendingChanged.size(), 2);
    // The save's check takes the answer already in for the same text.
    m_model->validateModel();
    QVERIFY(!pending());
    QCOMPARE(result(), duplicate);

    // Typed on before the answers came: only the last text's answer counts.
    m_accessor->writeValue("OBJ_Key", "Free 1");
    m_accessor->writeValue("OBJ_Key", taken);
    // The event loop does not run between the three writes, so up to three answers may still be on
    // their way. The one for the taken name must not mark "Free 2" as a duplicate.
    m_accessor->writeValue("OBJ_Key", "Free 2");
    QTRY_VERIFY(!pending());
    QCOMPARE(result(), 0);
    QVERIFY(!m_model->hasValidationErrors());

    // A form handed a taken name before it shows it, saved unedited: the save waits for the answer.
    CDomainObjectDataAccessor prefilled;
    prefilled.setDomainObject(editedObject);
    // Written before the model is attached, so the model sees no change signal and has no reason
    // yet to check the name.
    prefilled.writeValue("OBJ_Key", taken);
    // Declared after its accessor and therefore destroyed before it.
    ContentModel form;
    form.setCatalogTemplate(m_template);
    form.setDataAccessor(&prefilled);
    const auto formPending = [&] {
        return form.property("nameCheckPending").toBool();
    };
    form.validateModel();
    QVERIFY(formPending());
    // An open check is not yet an error; a caller has to look at both the pending flag and the
    // error state before it saves.
    QVERIFY(!form.hasValidationErrors());
    QTRY_VERIFY(!formPending());
    // The row number from the first model fits, because template and object type are the same.
    QCOMPARE(form.data(form.index(key), ContentModel::RoleValidationResult).toInt(), duplicate);
    QVERIFY(form.hasValidationErrors());

    // A name another form stores after the answer came counts once the names are read again.
    m_accessor->writeValue("OBJ_Key", "Free 3");
    QTRY_VERIFY(!pending());
    // At this point the name really is free, and the model keeps that answer for the text.
    QCOMPARE(result(), 0);
    {
        CDomainObjectDataAccessor otherForm;
        otherForm.setDomainObject(object(ObjectType(type), other));
        otherForm.writeValue("OBJ_Key", "Free 3");
        CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
        QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
        manager.writeChangeSetToObject(object(ObjectType(type), other), otherForm.getChangeSet());
        QVERIFY(written.wait(10000));
        QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    }
    m_model->validateModel();
    // The kept answer is used although the database has changed since, so nothing is asked and the
    // result stays 0.
    QVERIFY(!pending());
    QCOMPARE(result(), 0);
    // Discards the kept answers without asking at once; the validation that follows starts the new
    // check.
    m_model->recheckNames();
    m_model->validateModel();
    QVERIFY(pending());
    QTRY_COMPARE(result(), duplicate);

    const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
    // Joins the offending lines into the failure message, so that it shows which query ran on the
    // wrong thread.
    QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
    // Drops the unsaved name; the edited object itself was never written here.
    m_accessor->clearChanges();
}

// Creates the application object whose event loop the asynchronous checks need. The moc file is
// included because the class with its slots is defined in this source and not in a header.
QTEST_MAIN(TestObjectContent)
#include "tst_objectcontent.moc"
