/*
 * Tests the list model behind a project form, row by row, with a template registry read from
 * fixture files and a project in a real database. Values enter and leave through setData and data
 * with the model's own roles, and the helpers above the class shorten those calls to a row number.
 * Project type, country, 3D and edit mode decide which rows exist, show, are mandatory or can be
 * changed. The registry and the loaded project are shared by the tests, while models are made
 * afresh. Values written to the database therefore stay there for later tests unless they are
 * overwritten.
 */
#include "libapplogic/cprojectpropertylistmodel.h"
#include "libapplogic/cprojectpropertylistmodelprivate.h"
#include "libapplogic/cprojectpropertylogic.h"
#include "libapplogic/cpropertyinputtype.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/types/projecttypeglobal.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::AppLogic;
using namespace Tavrin::Database;
using Tavrin::CATManagement::CCatalogTemplateRegistry;
using Model = CProjectPropertyListModel;
using Row = CProjectPropertyListModelPrivate::PropertyIndex;

namespace {

using Rows = QVector<int>;

// The 26 rows are the model at its widest, with the catalogue details open.
Rows allRows()
{
    Rows rows;
    for (int row = 0; row < 26; ++row)
        rows.append(row);
    return rows;
}

// The rows of 0 to 25 for which the role holds.
Rows rowsWith(const Model &model, int role)
{
    Rows rows;
    const Model::Roles asked = Model::Roles(role);
    // Rows past the count answer nothing; the test widens the model first where it matters.
    for (int row = 0; row < model.rowCount(); ++row) {
        // An invalid answer converts to false, so a row that knows nothing of the role is left out
        // instead of causing a failure.
        if (model.data(model.index(row), asked).toBool())
            rows.append(row);
    }
    return rows;
}

// Passes on whether the model took the value. False is a meaningful answer in the tests: it comes
// for an unchanged value, a disabled row or a row number out of range.
bool setRow(Model &model, int row, const QVariant &value)
{
    return model.setData(model.index(row), value, Model::RoleInputValue);
}

// Reads the value as text, so a missing value and an empty one look the same. Tests that must tell
// them apart call data() directly.
QString value(const Model &model, int row)
{
    return model.data(model.index(row), Model::RoleInputValue).toString();
}

// Returns null when the row has no such object. choiceValues and choiceTexts use the result at
// once, so they need a row that exists and has an input type.
CPropertyInputType *inputType(const Model &model, int row)
{
    return qobject_cast<CPropertyInputType *>(
            model.data(model.index(row), Model::RoleInputType).value<QObject *>());
}

// Gives the values that would be stored, such as "DWA~M149". The item list holds the texts on
// display, so each index has to be translated back to its value.
QStringList choiceValues(const Model &model, int row)
{
    const CPropertyInputType *type = inputType(model, row);
    QStringList values;
    for (int i = 0; i < type->itemList().size(); ++i)
        values.append(type->valueFromListIndex(i).toString());
    return values;
}

// Gives the same choices as the user reads them, such as "DWA-M 149" for the stored "DWA~M149".
QStringList choiceTexts(const Model &model, int row)
{
    QStringList texts;
    for (const QVariant &text : inputType(model, row)->itemList())
        texts.append(text.toString());
    return texts;
}

} // namespace

// The project form's rows over a registry read from fixture files and a real project.
class TestProjectPropertyListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowCounts();
    void roles();
    void visibility_data();
    void visibility();
    void enablingWhileCreating();
    void loadedProject();
    void editMode_data();
    void editMode();
    void mandatoryFor3d();
    void storedChoicesShownByName();
    void storedStandardFollowsItsCatalogs();
    void glenmarFields();
    void glenmarPartsStayMandatoryThroughRebuilds();
    void projections();
    void captions();
    void enteringValues();
    void validation();
    void modelTesterThroughChanges();
    void typeChangesRememberDetails();
    void lastProjectSettings();
    void lastProjectType_data();
    void lastProjectType();

private:
    // Makes the usual starting point of a test. A bare model begins with simple projects only, so
    // the default argument here switches that off and gives 20 rows. The model gets a bare pointer
    // to the registry, which outlives it as a member of the test class.
    std::unique_ptr<Model> newModel(bool simpleOnly = false, const QString &country = "D")
    {
        auto model = std::make_unique<Model>(m_registry.get(), nullptr);
        model->setSimpleProjectOnly(simpleOnly);
        model->setCountry(country);
        return model;
    }
    // Looks the job up anew on each call. Call it after the last load, so that the object comes
    // from the current state of the database; the cast gives null for an object of another kind.
    QSharedPointer<CJobObject> job()
    {
        return m_fixture.object(ObjectTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>();
    }
    // Rewrites type and coordinate system of the stored project and loads it again. Country and
    // language are reset to the same values each time, but the JOB table is not touched.
    void storeProject(const QString &type, const QString &coordSystem);
    // Asks QSettings for the file name instead of spelling out a path, because the place differs
    // between platforms. lastProjectSettings reads this file and lastProjectType writes it.
    QString userSettingsFile() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
                .fileName();
    }

    QTemporaryDir m_userDir;
    // Holds the project database and also serves as the folder in which validation looks for names
    // already taken. Folders made in it stay until the test object is destroyed.
    QTemporaryDir m_projectDir;
    std::unique_ptr<CCatalogTemplateRegistry> m_registry;
    // One project for the whole run. SQL sent through it lasts beyond the test that sent it, so a
    // test that depends on stored values writes them first.
    TestSupport::ObjectCommandFixture m_fixture;
};

void TestProjectPropertyListModel::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    QVERIFY(m_projectDir.isValid());
    // Fixes the default locale, so that texts and dates do not follow the settings of the machine
    // that runs the tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Both locations are set before the copy below asks for the settings directory and before any
    // model is made.
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationSettings::setPersistentSettingsFilePath(m_userDir.filePath("persistent.ini"));
    // QFile::copy does not overwrite and fails when the target exists. The temporary directory is
    // new on every run, so the target is free.
    QVERIFY(QFile::copy(
            QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/formregistry/AllowedCatalogs.json"),
            CApplicationDirectories::settingsDirectory() + QStringLiteral("AllowedCatalogs.json")));
    // The reader fills this pointer through its argument. It stays null if nothing was read, which
    // the check after the reset catches; from the reset on, the unique pointer owns the registry.
    CCatalogTemplateRegistry *registry = nullptr;
    Tavrin::CATManagement::CCATRegistryReader().readRegistryFile(
            QStringLiteral(CORVANE_TEST_SOURCE_DIR
                           "/data/formregistry/CatalogTemplateRegistry.xml"),
            registry);
    m_registry.reset(registry);
    QVERIFY(m_registry);
    CDatabaseLibrary::initialize();
    QVERIFY(m_fixture.create(m_projectDir.path(), QStringLiteral("Harbour")));
    QVERIFY(m_fixture.load());
}

void TestProjectPropertyListModel::cleanupTestCase()
{
    // The project is let go before the library is finalized, the reverse of the order in
    // initTestCase.
    m_fixture.unload();
    CDatabaseLibrary::finalize();
}

void TestProjectPropertyListModel::storeProject(const QString &type, const QString &coordSystem)
{
    // The statement has no WHERE part and changes every row of the table, which is enough for a
    // database with one project.
    m_fixture.sql(QStringLiteral("UPDATE PROJECT SET PRJ_Type = '%1', PRJ_CoordSys = '%2', "
                                 "PRJ_Country = 'D', PRJ_Language = 'DEU';")
                          .arg(type, coordSystem));
    // The SQL goes past the loaded objects, so they have to be loaded again. A failure here
    // returns from this helper alone; the calling test is marked as failed but runs on.
    QVERIFY(m_fixture.load());
}

void TestProjectPropertyListModel::rowCounts()
{
    Model model(m_registry.get(), nullptr);
    // A new model allows simple projects only, yet its type already reads "TVI". Lifting the limit
    // keeps that type and merely adds rows 18 and 19.
    QCOMPARE(model.simpleProjectOnly(), true);
    QCOMPARE(model.rowCount(), 18);
    QCOMPARE(value(model, Row::PropertyIndexProjectType), QStringLiteral("TVI"));
    // The list is flat: a valid parent has no children.
    QCOMPARE(model.rowCount(model.index(0)), 0);

    model.setSimpleProjectOnly(false);
    QCOMPARE(value(model, Row::PropertyIndexProjectType), QStringLiteral("TVI"));
    QCOMPARE(model.rowCount(), 20);

    QSignalSpy details(&model, &Model::catVisibilityChanged);
    QSignalSpy modified(&model, &Model::dataModifiedChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Switching the details on adds the six rows 20 to 25 in one insertion, which takes the count
    // from 20 to 26.
    QVERIFY(setRow(model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(model.rowCount(), 26);
    QCOMPARE(details.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last row, so positions 1 and 2 hold the
    // range.
    QCOMPARE(inserted.at(0).at(1).toInt(), 20);
    QCOMPARE(inserted.at(0).at(2).toInt(), 25);
    // Setting the value already there is refused, and no second signal goes out.
    QVERIFY(!setRow(model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(details.count(), 1);
    // The details switch changes what is shown and not the project, so the model must not count as
    // modified.
    QVERIFY(modified.isEmpty());
    QVERIFY(!model.dataModified());
}

void TestProjectPropertyListModel::roles()
{
    auto model = newModel();
    // Opened first because rows past the count answer nothing, and the loops below go through all
    // 26.
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    const QHash<int, QByteArray> names = model->roleNames();
    // The exact count means that a role added to or taken from the model has to be reflected here.
    QCOMPARE(names.size(), 17);
    QCOMPARE(names.value(Model::RoleColumnCaption), QByteArray("modelData_ColumnCaption"));
    QCOMPARE(names.value(Model::RoleInputDescription), QByteArray("modelData_isDescription"));
    QVERIFY(!names.contains(Qt::DisplayRole));

    // The row-kind roles, each true for its one row.
    const QVector<QPair<int, int>> kinds{
            {Model::RoleInputClient, 7},       {Model::RoleInputContractor, 8},
            {Model::RoleInputManager, 9},      {Model::RoleMapProjection, 6},
            {Model::RoleInputComment, 14},     {Model::RoleInputStudy, 12},
            {Model::RoleInputProjectDate, 13}, {Model::RoleInputSummary, 11},
            {Model::RoleInputDescription, 15}};
    for (const auto &kind : kinds)
        QCOMPARE(rowsWith(*model, kind.first), Rows{kind.second});
    for (int row = 0; row < 26; ++row) {
        QVERIFY(!model->data(model->index(row), Model::RoleNewObjectReference).isValid());
        QVERIFY(!model->data(model->index(row), Qt::DisplayRole).isValid());
        QVERIFY(inputType(*model, row));
        // The item flags are the same for each row, including the composed full name, which takes
        // no input. Whether a row can be changed is answered by RoleInputEnabled and not by these
        // flags.
        QCOMPARE(model->flags(model->index(row)),
                 Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    }
    QCOMPARE(model->flags(QModelIndex()), Qt::NoItemFlags);
    // Row 26 is one past the end, so its index is invalid and so is the answer.
    QVERIFY(!model->data(model->index(26), Model::RoleColumnCaption).isValid());
    QCOMPARE(model->data(model->index(0), Model::RoleValidationResult).toInt(), 0);
    QCOMPARE(model->data(model->index(Row::PropertyIndexCATDetails), Model::RoleInputValue),
             QVariant(true));
    // The details switch carries this mark; it is also the row that stays operable in
    // loadedProject while the others are read-only.
    QCOMPARE(inputType(*model, Row::PropertyIndexCATDetails)->property("alwaysInteractive"),
             QVariant(true));
    QCOMPARE(inputType(*model, Row::PropertyIndexProjectDate)->controlType(),
             int(Tavrin::Shared::CInputType::DatePicker));
    QCOMPARE(inputType(*model, Row::PropertyIndexProjectDescription)->maximumTextLength(), 50);
    QCOMPARE(inputType(*model, Row::PropertyIndexSectionCatalog)->itemList().size(), 2);
    // Texts of the rich-text rows are shown plain.
    QVERIFY(setRow(*model, Row::PropertyIndexComment, "Wurzel\teinwuchs"));
    QCOMPARE(value(*model, Row::PropertyIndexComment), QStringLiteral("Wurzel\teinwuchs"));
}

void TestProjectPropertyListModel::visibility_data()
{
    QTest::addColumn<bool>("simpleOnly");
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<Rows>("visible");
    // A simple model ends at row 17, so no higher number can appear here. Row 15 is hidden in all
    // four cases.
    QTest::newRow("simple") << true << "D" << false << Rows{0, 5, 7, 8, 9, 10, 14, 16, 17};
    QTest::newRow("catalogue") << false << "D" << false << Rows{0,  5,  7,  8,  9,  10, 14, 16, 17,
                                                                18, 19, 20, 21, 22, 23, 24, 25};
    // The customer variant hides row 0 and shows the name parts in rows 1 to 4 instead, along with
    // rows 11 to 13.
    QTest::newRow("catalogue, customer variant")
            << false << "NL" << false << Rows{1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13,
                                              14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    // Compared with the plain catalogue case, 3D adds exactly one row, the map projection in row
    // 6.
    QTest::newRow("3D") << false << "D" << true
                        << Rows{0, 5, 6, 7, 8, 9, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
}

void TestProjectPropertyListModel::visibility()
{
    QFETCH(bool, simpleOnly);
    QFETCH(QString, country);
    QFETCH(bool, threeD);
    QFETCH(Rows, visible);
    auto model = newModel(simpleOnly, country);
    if (threeD)
        model->enable3DInspection(true);
    // The switch is in row 19, which a simple model does not have, so setting it there would be
    // refused and fail the test.
    if (!simpleOnly)
        QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(model->showExtraProjectFields(), country == "NL");
    QCOMPARE(rowsWith(*model, Model::RoleVisible), visible);
}

void TestProjectPropertyListModel::enablingWhileCreating()
{
    auto model = newModel();
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    // Every row but the composed full name; each choice list of the fixture has entries.
    Rows expected = allRows();
    expected.removeOne(Row::PropertyIndexGlenmarFullName);
    QCOMPARE(rowsWith(*model, Model::RoleInputEnabled), expected);
    QVERIFY(model->isPossibleToCreateProj());

    auto simple = newModel(true);
    // Here too row 1 is the one left out. Rows 2 to 4 and 6 are enabled although the simple form
    // hides them, so enabled and visible are separate answers.
    QCOMPARE(rowsWith(*simple, Model::RoleInputEnabled),
             Rows({0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    // A disabled row refuses values.
    QVERIFY(!setRow(*simple, Row::PropertyIndexGlenmarFullName, "x"));
    // Row 26 and row -1 both give an invalid index, and setData must refuse it without touching
    // another row.
    QVERIFY(!setRow(*simple, 26, "x"));
    QVERIFY(!setRow(*simple, -1, "x"));
    // Values are taken through RoleInputValue; the caption role is for reading.
    QVERIFY(!simple->setData(simple->index(0), "x", Model::RoleColumnCaption));
    // After all the refused writes the name is still empty, so a refusal leaves nothing behind.
    QCOMPARE(value(*simple, 0), QString());
}

void TestProjectPropertyListModel::loadedProject()
{
    storeProject("TVI", "");
    auto model = newModel();
    QSignalSpy all(model.get(), &QAbstractItemModel::dataChanged);
    // The draft makes the model modified on purpose, to show that handing over a project clears
    // the flag.
    QVERIFY(setRow(*model, Row::PropertyIndexProjectReference, "draft"));
    QVERIFY(model->dataModified());
    model->setProjectAndJobData(m_fixture.projectObject, job());
    QVERIFY(model->existingProject());
    QVERIFY(!model->dataModified());
    QCOMPARE(value(*model, Row::PropertyIndexProjectName), QStringLiteral("Harbour"));
    // Shown read-only: the details switch is the only operable row.
    QCOMPARE(rowsWith(*model, Model::RoleInputEnabled), Rows{Row::PropertyIndexCATDetails});
    QVERIFY(!setRow(*model, Row::PropertyIndexProjectName, "Other"));
    // Opening the details works on a read-only project too, because it changes the display and not
    // the data.
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(model->rowCount(), 26);

    // Nothing is checked while the project is only shown.
    model->updateValidationContextWithGlenmar(m_projectDir.path(), QString());
    // The results are kept as a copy, so the comparison after validateModel would show any entry
    // it had changed.
    const QVector<CValidator::ValidationResult> before = model->validationResults();
    model->validateModel();
    QCOMPARE(model->validationResults(), before);
    QCOMPARE(before.at(Row::PropertyIndexProjectName), CValidator::ValidationSuccess);
}

void TestProjectPropertyListModel::editMode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("coordSystem");
    QTest::addColumn<Rows>("enabled");
    QTest::addColumn<QStringList>("typeChoices");
    // Row 0 is missing, so the name of an existing project stays fixed even in edit mode. Row 19
    // is the details switch.
    const Rows common{7, 8, 9, 10, 11, 12, 13, 14, 15, 19};
    // This type offers itself as the only choice, and its number does not open rows 5 and 6.
    QTest::newRow("catalogue project") << "TVI"
                                       << "25832" << common << QStringList{"TVI"};
    // Just this combination also opens rows 5 and 6, the latter being the projection. The stored
    // country is "D" in all cases, so type and system make the difference. The stored "PUB" is not
    // among the choices; the list offers "TVI" and "PRO".
    QTest::newRow("ZD project, compatible system")
            << "PUB"
            << "31467" << Rows{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19}
            << QStringList{"TVI", "PRO"};
    // The type is the same as before, but 2180 does not fit the country, so rows 5 and 6 stay
    // closed.
    QTest::newRow("ZD project, foreign system") << "PUB"
                                                << "2180" << common << QStringList{"TVI", "PRO"};
    // A text that is no number is treated like a system that does not fit, and does not fail.
    QTest::newRow("ZD project, system not a number")
            << "PUB"
            << "UTM" << common << QStringList{"TVI", "PRO"};
}

void TestProjectPropertyListModel::editMode()
{
    QFETCH(QString, type);
    QFETCH(QString, coordSystem);
    QFETCH(Rows, enabled);
    QFETCH(QStringList, typeChoices);
    storeProject(type, coordSystem);
    auto model = newModel();
    QSignalSpy editSignal(model.get(), &Model::inEditModeChanged);
    model->setProjectAndJobData(m_fixture.projectObject, job());
    model->setInEditMode(true);
    QCOMPARE(editSignal.count(), 1);
    // Opening the details adds rows 20 to 25, and the expected lists end at 19: the catalogue rows
    // stay locked in edit mode.
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(rowsWith(*model, Model::RoleInputEnabled), enabled);
    QCOMPARE(choiceValues(*model, Row::PropertyIndexProjectType), typeChoices);
    // Entered values still count as changes of the project.
    QVERIFY(setRow(*model, Row::PropertyIndexProjectReference, "R-" + type));
    QVERIFY(model->dataModified());
}

void TestProjectPropertyListModel::mandatoryFor3d()
{
    auto model = newModel();
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    // With the details open, rows 19 to 25 are mandatory too; the projection in row 6 is not.
    Rows fromTypes{0, 5, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    QCOMPARE(rowsWith(*model, Model::RoleMandatory), fromTypes);
    model->enable3DInspection(true);
    // Switching the model to 3D also shows in this process-wide instance. The test switches it off
    // again further down.
    QVERIFY(Tavrin::ProjectTypeGlobal::instance()->is3d());
    // 3D makes the projection in row 6 mandatory and releases rows 19 to 25.
    QCOMPARE(rowsWith(*model, Model::RoleMandatory), Rows({0, 5, 6, 16, 17, 18}));
    QVERIFY(inputType(*model, Row::PropertyIndexProjection)->isMandatory());
    model->enable3DInspection(false);
    // Leaving 3D brings back the type from before, and the old set of mandatory rows with it.
    QCOMPARE(value(*model, Row::PropertyIndexProjectType), QStringLiteral("TVI"));
    QCOMPARE(rowsWith(*model, Model::RoleMandatory), fromTypes);
}

// None of the fixture's catalogs supports 3D, so a 3D project is offered no standard and no
// catalog: its stored standard and catalogs keep their keys and ids, and the rows show their
// names as the catalogs give them, not the keys and ids.
void TestProjectPropertyListModel::storedChoicesShownByName()
{
    storeProject("PRO3D", "3857");
    // storeProject has already loaded the project when this runs, so the job needs another load to
    // carry the new values.
    m_fixture.sql(QStringLiteral("UPDATE JOB SET JOB_DefStandard = 'DWA~M149', "
                                 "JOB_DefSectionCat_REF = 'cat-d-sec';"));
    QVERIFY(m_fixture.load());
    auto model = newModel();
    model->setProject3dAllowed(true);
    model->setProjectAndJobData(m_fixture.projectObject, job());
    QVERIFY(model->is3dproject());
    QCOMPARE(value(*model, Row::PropertyIndexStandard), QStringLiteral("DWA~M149"));
    // The list holds the stored standard and nothing else, which is what lets the row show a name
    // at all.
    QCOMPARE(choiceValues(*model, Row::PropertyIndexStandard), QStringList{"DWA~M149"});
    QCOMPARE(choiceTexts(*model, Row::PropertyIndexStandard), QStringList{"DWA-M 149"});
    // Offered nothing to choose, the row stays read-only.
    QVERIFY(!rowsWith(*model, Model::RoleInputEnabled).contains(Row::PropertyIndexStandard));
    // The section catalog likewise, by its name in the registry.
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    QCOMPARE(value(*model, Row::PropertyIndexSectionCatalog), QStringLiteral("cat-d-sec"));
    QCOMPARE(choiceValues(*model, Row::PropertyIndexSectionCatalog), QStringList{"cat-d-sec"});
    QCOMPARE(choiceTexts(*model, Row::PropertyIndexSectionCatalog), QStringList{"Kanal DWA"});
    // Putting the stored choices into the lists is no entry by the user and must not mark the
    // project as changed.
    QVERIFY(!model->dataModified());

    // Where the list offers the stored standard, it is the list alone.
    storeProject("TVI", "");
    auto catalogue = newModel();
    catalogue->setProjectAndJobData(m_fixture.projectObject, job());
    QCOMPARE(value(*catalogue, Row::PropertyIndexStandard), QStringLiteral("DWA~M149"));
    // The stored standard is among those offered, so it must appear once and not be added a second
    // time.
    QCOMPARE(choiceTexts(*catalogue, Row::PropertyIndexStandard), QStringList{"DWA-M 149"});
    QVERIFY(setRow(*catalogue, Row::PropertyIndexCATDetails, true));
    QCOMPARE(choiceTexts(*catalogue, Row::PropertyIndexSectionCatalog),
             QStringList({"Anschluss DWA", "Kanal DWA"}));
}

// A stored standard that is no custom profile is read as the standard of the stored section
// catalog, not as it was stored.
void TestProjectPropertyListModel::storedStandardFollowsItsCatalogs()
{
    storeProject("TVI", "");
    m_fixture.sql(QStringLiteral("UPDATE JOB SET JOB_DefStandard = 'OLD~1', "
                                 "JOB_DefSectionCat_REF = 'cat-d-sec';"));
    QVERIFY(m_fixture.load());
    // Uses the logic class directly, without a model around it, because the question is how stored
    // values are read and not how rows show them.
    CProjectPropertyLogic logic(m_registry.get(), nullptr);
    logic.setProjectAndJobData(m_fixture.projectObject, job());
    // "OLD~1" is stored, but cat-d-sec belongs to "DWA~M149", so that standard is what comes back.
    // The catalog itself is kept.
    QCOMPARE(logic.standard(), QStringLiteral("DWA~M149"));
    QCOMPARE(logic.sectionCatalogId(), QStringLiteral("cat-d-sec"));
}

void TestProjectPropertyListModel::glenmarFields()
{
    auto model = newModel(false, "NL");
    QVERIFY(model->showExtraProjectFields());
    // Rows 2 to 4 become mandatory in addition to row 0, which this variant hides. The details are
    // closed here, so the list ends at 19.
    QCOMPARE(rowsWith(*model, Model::RoleMandatory), Rows({0, 2, 3, 4, 5, 16, 17, 18, 19}));
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarPrefix, "1234"));
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarMiddle, "Kade"));
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarSuffix, "Riool"));
    // The suffix doubles as the project name, which is why a hidden row 0 is filled in this
    // variant.
    QCOMPARE(value(*model, Row::PropertyIndexProjectName), QStringLiteral("Riool"));
    // The three parts are joined by underscores: "1234", "Kade" and "Riool" give
    // "1234_Kade_Riool".
    QCOMPARE(value(*model, Row::PropertyIndexGlenmarFullName), QStringLiteral("1234_Kade_Riool"));
    QVERIFY(!model->hasValidationErrors());

    // An underscore in a name part fails, and counts while the parts are shown.
    QSignalSpy errors(model.get(), &Model::hasValidationErrorsChanged);
    // The value is taken and then marked as wrong, so setRow returns true. The underscore is the
    // separator of the full name; "Ka_de" would make it look like four parts.
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarMiddle, "Ka_de"));
    QCOMPARE(model->validationResults().at(Row::PropertyIndexGlenmarMiddle),
             CValidator::ValidationFailedInvalidCharacter);
    QVERIFY(model->hasValidationErrors());
    QCOMPARE(errors.count(), 1);

    // Leaving the customer variant drops the name parts' results and their mandatory flags.
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "D"));
    QVERIFY(!model->showExtraProjectFields());
    // The middle part was never corrected. Its result is reset because the part no longer counts.
    QCOMPARE(model->validationResults().at(Row::PropertyIndexGlenmarMiddle),
             CValidator::ValidationSuccess);
    QVERIFY(!model->hasValidationErrors());
    QVERIFY(!inputType(*model, Row::PropertyIndexGlenmarSuffix)->isMandatory());
}

// The creation screen switches 3D on after the form has its country: the name parts of the
// customer variant must stay mandatory, or an empty postal code passes.
void TestProjectPropertyListModel::glenmarPartsStayMandatoryThroughRebuilds()
{
    auto model = newModel(false, "NL");
    QVERIFY(model->showExtraProjectFields());
    // Allowing 3D rebuilds the rows. The mandatory set afterwards must be the one glenmarFields
    // expects for this country.
    model->setProject3dAllowed(true);
    QCOMPARE(rowsWith(*model, Model::RoleMandatory), Rows({0, 2, 3, 4, 5, 16, 17, 18, 19}));
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarMiddle, "Kade"));
    QVERIFY(setRow(*model, Row::PropertyIndexGlenmarSuffix, "Riool"));
    // The prefix was never entered, so no entry has triggered a check of it; the full validation
    // has to find it.
    model->validateModel();
    // An empty name part reports the same result as an empty project name, not one of its own.
    QCOMPARE(model->validationResults().at(Row::PropertyIndexGlenmarPrefix),
             CValidator::ValidationFailedProjectNameisEmpty);
    QVERIFY(model->hasValidationErrors());

    // Outside the customer variant a rebuild leaves the parts optional.
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "D"));
    // The same rebuild in the other direction: for this country the name parts are hidden, and a
    // mandatory flag left on one would ask for a value nobody can enter.
    model->setProject3dAllowed(false);
    QVERIFY(!inputType(*model, Row::PropertyIndexGlenmarPrefix)->isMandatory());
}

void TestProjectPropertyListModel::projections()
{
    auto model = newModel(false, "A");
    // Two systems fit this country, and the web map projection closes the list.
    QCOMPARE(choiceValues(*model, Row::PropertyIndexProjection),
             QStringList({"25832", "25833", "3857"}));
    QCOMPARE(choiceTexts(*model, Row::PropertyIndexProjection),
             QStringList({"ETRS89 / UTM zone 32N", "ETRS89 / UTM zone 33N",
                          "EPSG 3857 [WebMercator]"}));
    // The list follows the country.
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "D"));
    // The choices are read again after the country changed; the list from before belongs to the
    // old country.
    const QStringList germany = choiceValues(*model, Row::PropertyIndexProjection);
    QCOMPARE(germany.size(), 8);
    QCOMPARE(germany.last(), QStringLiteral("3857"));
    // A country outside the table has only the web map projection.
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "NL"));
    QCOMPARE(choiceValues(*model, Row::PropertyIndexProjection), QStringList{"3857"});
    // With the web map projection as the sole choice, the country counts as having no compatible
    // system.
    QVERIFY(!model->isProjSystemCompatible());
}

void TestProjectPropertyListModel::captions()
{
    auto model = newModel();
    // The lambda reads from the model at the time of the call, so the same call gives the new
    // caption after the country has changed.
    const auto caption = [&model](int row) {
        return model->data(model->index(row), Model::RoleColumnCaption).toString();
    };
    QCOMPARE(caption(0), QStringLiteral("Project Name"));
    // The name parts have no caption outside the customer variant.
    QCOMPARE(caption(2), QString());
    QCOMPARE(caption(10), QStringLiteral("Project reference"));
    QCOMPARE(caption(14), QStringLiteral("Comment"));
    QCOMPARE(caption(19), QStringLiteral("Show Catalog & Template Details"));

    // A section catalog of the customer variant renews the captions.
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "NL"));
    QCOMPARE(caption(2), QStringLiteral("Postal Code"));
    // The caption moves with the meaning: row 4, the suffix, takes over "Project Name" from row 0,
    // which this variant hides.
    QCOMPARE(caption(4), QStringLiteral("Project Name"));
    QCOMPARE(caption(10), QStringLiteral("Order Number"));
    QCOMPARE(caption(14), QStringLiteral("Remark"));
    // Changing the country causes several change signals. The search looks for one whose list of
    // roles, the third argument, holds the caption role and nothing else.
    const bool captionsAnnounced =
            std::any_of(changes.cbegin(), changes.cend(), [](const QList<QVariant> &args) {
                return args.at(2).value<QVector<int>>() == QVector<int>{Model::RoleColumnCaption};
            });
    QVERIFY(captionsAnnounced);
}

void TestProjectPropertyListModel::enteringValues()
{
    auto model = newModel();
    QSignalSpy modified(model.get(), &Model::dataModifiedChanged);
    QVERIFY(setRow(*model, Row::PropertyIndexProjectName, "Main"));
    QCOMPARE(modified.count(), 1);
    // Entering the same text again returns false and sends no signal, so the count stays at 1.
    QVERIFY(!setRow(*model, Row::PropertyIndexProjectName, "Main"));
    QCOMPARE(modified.count(), 1);
    QVERIFY(model->dataModified());

    // Type changes leave the flag alone.
    model->setDataModified(false);
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "PRO"));
    QVERIFY(!model->dataModified());
    QVERIFY(!setRow(*model, Row::PropertyIndexProjectType, "PRO"));

    // A client is a map of fields and not a text, so it goes in and comes back as one, and the
    // field is read out of the map.
    const QVariantMap client{{":p_name", "Stadtwerke"}};
    QVERIFY(setRow(*model, Row::PropertyIndexClient, client));
    QCOMPARE(model->data(model->index(Row::PropertyIndexClient), Model::RoleInputValue)
                     .toMap()
                     .value(":p_name"),
             QVariant("Stadtwerke"));
    QVERIFY(model->dataModified());

    // The change set carries what was entered.
    const CDomainObjectChangeSet changes = model->getChangeSet();
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Key"), QVariant("Main"));
    // The type is part of the change set even though entering it left the modified flag alone.
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Type"), QVariant("PRO"));
}

void TestProjectPropertyListModel::validation()
{
    // The folder is in capitals while the name tried below is "Main": the comparison with existing
    // folders ignores case.
    QVERIFY(QDir(m_projectDir.path()).mkpath("MAIN"));
    auto model = newModel();
    // Gives the validator the folder to search for names already taken. Without it the duplicate
    // check below would have nothing to compare with.
    model->updateValidationContextWithGlenmar(m_projectDir.path(), QString());
    QSignalSpy errors(model.get(), &Model::hasValidationErrorsChanged);

    // Nothing entered yet: validateModel finds the empty name.
    model->validateModel();
    QCOMPARE(model->validationResults().at(Row::PropertyIndexProjectName),
             CValidator::ValidationFailedProjectNameisEmpty);
    QVERIFY(model->hasValidationErrors());
    // A wrong value is still taken and stored; the fault shows in the validation result, not in
    // the return value.
    QVERIFY(setRow(*model, Row::PropertyIndexProjectName, "Main"));
    QCOMPARE(model->data(model->index(0), Model::RoleValidationResult).toInt(),
             int(CValidator::ValidationFailedProjectNameDuplicate));
    QVERIFY(setRow(*model, Row::PropertyIndexProjectName, "Mains"));
    QCOMPARE(model->validationResults().at(Row::PropertyIndexProjectName),
             CValidator::ValidationSuccess);
    QVERIFY(!model->hasValidationErrors());

    // A date that reads as no date shows as invalid and writes no date.
    QVERIFY(setRow(*model, Row::PropertyIndexProjectDate, "soon"));
    QCOMPARE(model->validationResults().at(Row::PropertyIndexProjectDate),
             CValidator::ValidationFailedIncorrectInput);
    QVERIFY(model->hasValidationErrors());
    QVERIFY(!model->getChangeSet().containsValue(ObjectTypeProject, "PRJ_Date"));
    QVERIFY(setRow(*model, Row::PropertyIndexProjectDate, "2025-03-04"));
    QVERIFY(!model->hasValidationErrors());
    // The signal follows the flag and not each check: on for the empty name, off for "Mains", on
    // for "soon", off for the real date. "Main" merely changed the reason while the flag stayed
    // on.
    QCOMPARE(errors.count(), 4);
}

void TestProjectPropertyListModel::modelTesterThroughChanges()
{
    auto model = newModel();
    // From here on the tester checks the model after each announced change, so a row inserted or
    // removed without the proper signals fails the test even where no line below checks anything.
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    QVERIFY(setRow(*model, Row::PropertyIndexProjectName, "Tester"));
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "NL"));
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "A"));
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "PRO"));
    // The simple type drops rows 18 to 25, which leaves 18.
    QCOMPARE(model->rowCount(), 18);
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "TVI"));
    // The details were open before the type changed, so going back restores 26 rows and not 20.
    QCOMPARE(model->rowCount(), 26);
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, false));
    QCOMPARE(model->rowCount(), 20);
    // The next four calls have no checks of their own; they drive the model through its other
    // modes under the eyes of the tester.
    model->setProject3dAllowed(true);
    model->enable3DInspection(true);
    model->setInEditMode(true);
    model->setInEditMode(false);
    model->setSimpleProjectOnly(true);
    QCOMPARE(model->rowCount(), 18);
    model->setSimpleProjectOnly(false);
    // The details were closed further up, so lifting the limit brings back rows 18 and 19 and not
    // the six below them.
    QCOMPARE(model->rowCount(), 20);
    storeProject("TVI", "25832");
    model->setProjectAndJobData(m_fixture.projectObject, job());
    model->validateModel();
    // A lower bound is enough here; the exact ranges are checked in typeChangesRememberDetails.
    QVERIFY(removed.count() >= 3);
}

void TestProjectPropertyListModel::typeChangesRememberDetails()
{
    auto model = newModel();
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, true));
    // The spies start after the details were opened, so that insertion does not appear in the
    // ranges.
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    // Turns the recorded signals into pairs of first and last row, leaving out the parent.
    const auto ranges = [](const QSignalSpy &spy) {
        QVector<QPair<int, int>> result;
        for (const QList<QVariant> &args : spy)
            result.append({args.at(1).toInt(), args.at(2).toInt()});
        return result;
    };

    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "PRO"));
    // Rows go from the bottom up: 20 to 25, then 19, then 18. In that order no removal shifts the
    // rows still to be removed.
    QCOMPARE(ranges(removed), (QVector<QPair<int, int>>{{20, 25}, {19, 19}, {18, 18}}));
    // With 18 rows left, row 19 no longer exists, so the answer is an invalid value and not false.
    QCOMPARE(model->data(model->index(Row::PropertyIndexCATDetails), Model::RoleInputValue),
             QVariant());
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "TVI"));
    // The way back is the exact reverse, from the top down, so each range starts right after the
    // last existing row.
    QCOMPARE(ranges(inserted), (QVector<QPair<int, int>>{{18, 18}, {19, 19}, {20, 25}}));
    QCOMPARE(model->rowCount(), 26);

    // Hidden before the round trip, hidden after it.
    QVERIFY(setRow(*model, Row::PropertyIndexCATDetails, false));
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "PRO"));
    QCOMPARE(model->rowCount(), 18);
    QVERIFY(setRow(*model, Row::PropertyIndexProjectType, "TVI"));
    QCOMPARE(model->rowCount(), 20);
}

void TestProjectPropertyListModel::lastProjectSettings()
{
    auto model = newModel();
    // Differs from the country newModel sets, so the value found in the file cannot be the
    // starting one.
    QVERIFY(setRow(*model, Row::PropertyIndexCountry, "A"));
    const QString standard = value(*model, Row::PropertyIndexStandard);
    QVERIFY(!standard.isEmpty());
    model->setLastProjectSetting();

    // A separate program reads the file, so the test does not depend on QSettings to judge what
    // was written. The file has to be complete when setLastProjectSetting returns. configparser
    // turns keys into lower case unless optionxform is replaced, and the lookups below use
    // capitals.
    QProcess python;
    python.start("python3", {"-c", R"(
import configparser, json, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1])
print(json.dumps(dict(parser["SETTINGS_CUSTOM"])))
)",
                             userSettingsFile()});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonObject stored = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(stored.value("PROJECT_COUNTRY").toString(), QStringLiteral("A"));
    QCOMPARE(stored.value("PROJECT_LANGUAGE").toString(), QStringLiteral("DEU"));
    QCOMPARE(stored.value("PROJECT_STANDARD").toString(), standard);
    QCOMPARE(stored.value("PROJECT_TYPE").toString(), QStringLiteral("TVI"));

    // Starts from another country on purpose: "A" can then come from the stored settings alone.
    auto restored = newModel(false, "D");
    restored->getLastProjectSetting();
    QCOMPARE(value(*restored, Row::PropertyIndexCountry), QStringLiteral("A"));
    QCOMPARE(value(*restored, Row::PropertyIndexStandard), standard);
    QCOMPARE(value(*restored, Row::PropertyIndexProjectType), QStringLiteral("TVI"));
}

void TestProjectPropertyListModel::lastProjectType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("simpleOnly");
    QTest::addColumn<bool>("allow3d");
    QTest::addColumn<QString>("restored");
    // Tells whether restoring asked for the stored standard, which shows by the key turning up in
    // the file.
    QTest::addColumn<bool>("standardRead");
    // The one case in which the standard is not read: a simple type was stored.
    QTest::newRow("simple stored") << "PRO" << false << false << "PRO" << false;
    // The stored 3D type falls back to the simple one because nothing else is offered. The
    // standard is read all the same, so the stored type decides that and not the restored one.
    QTest::newRow("3D, only simple offered") << "PRO3D" << true << true << "PRO" << true;
    // Without permission for 3D the type falls back to "TVI", the same as for an unknown or empty
    // type.
    QTest::newRow("3D not allowed") << "PRO3D" << false << false << "TVI" << true;
    QTest::newRow("3D allowed") << "PRO3D" << false << true << "PRO3D" << true;
    QTest::newRow("unknown type") << "XYZ" << false << false << "TVI" << true;
    QTest::newRow("no type") << "" << false << false << "TVI" << true;
}

void TestProjectPropertyListModel::lastProjectType()
{
    QFETCH(QString, stored);
    QFETCH(bool, simpleOnly);
    QFETCH(bool, allow3d);
    QFETCH(QString, restored);
    QFETCH(bool, standardRead);
    {
        // The inner block ends the life of this object, which writes its values to the file before
        // the model reads it.
        QSettings settings(userSettingsFile(), QSettings::IniFormat);
        // The key is removed for each data row; if it is there at the end, the model has asked for
        // it.
        settings.remove("SETTINGS_CUSTOM/PROJECT_STANDARD");
        settings.setValue("SETTINGS_CUSTOM/PROJECT_COUNTRY", "D");
        settings.setValue("SETTINGS_CUSTOM/PROJECT_TYPE", stored);
    }
    // Made without newModel, which would set the country to "D" itself and hide whether the stored
    // country was read.
    auto model = std::make_unique<Model>(m_registry.get(), nullptr);
    // Both limits are set before the settings are read, because they decide which stored type can
    // be accepted.
    model->setSimpleProjectOnly(simpleOnly);
    model->setProject3dAllowed(allow3d);
    model->getLastProjectSetting();
    QCOMPARE(value(*model, Row::PropertyIndexProjectType), restored);
    QCOMPARE(value(*model, Row::PropertyIndexCountry), QStringLiteral("D"));
    // Reading a missing key stores its empty default.
    QCOMPARE(QSettings(userSettingsFile(), QSettings::IniFormat)
                     .contains("SETTINGS_CUSTOM/PROJECT_STANDARD"),
             standardRead);
}

QTEST_MAIN(TestProjectPropertyListModel)
#include "tst_projectpropertylistmodel.moc"
