/*
 * Tests the as-built plan model against a loaded project, a stored legend profile and the
 * application settings. initTestCase() prepares these once and the tests share them, so order
 * matters: Qt Test runs the slots as declared, and some tests change the first photo's metadata or
 * the profile file for those after them. Edits go in through the model; results are checked
 * through its roles and maps and, for stored data, by outside tools that read the database or the
 * profile file.
 */
#include "legendfixture.h"
#include "reportfixture.h"

#include "libreporting/legend/asbuiltplanmodel.h"
#include "libreporting/legend/legendprofilesjsonhandler.h"
#include "libreporting/legend/legendprofilesmanager.h"
#include "libreporting/legend/legendprofilesmanagerbuilder.h"
#include "libreporting/legend/legendprofilestemplatehandler.h"
#include "libreporting/legend/singleprofilemanager.h"
#include "libsettings/capplicationsettings.h"
#include "testsupport/logcapture.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::Reporting;

namespace {

// Has to equal the project's default template in runProjectRows() and the id under which the
// fixture registers its template. The profile file is named after it too.
const QString PlanTemplateId = QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");

// The plan metadata of the fixture's 3D photos: the first has an older "Scale", the second an
// empty plan file name, the last its own.
const char *planPhotoRows()
{
    // Runs after runProjectRows(), so the rows exist. The first photo's metadata ends in a line
    // break, and || appends to it, keeping City, Street and the rest. The other two hold NULL, and
    // joining to NULL would give NULL, so they are set outright.
    return "UPDATE DOCU SET DOC_MetaData = DOC_MetaData || 'Scale=1:500\n' WHERE DOC_PK = 'd2';"
           "UPDATE DOCU SET DOC_MetaData = 'PlanFileName=\n' WHERE DOC_PK = 'd3';"
           "UPDATE DOCU SET DOC_MetaData = 'PlanFileName=last plan\n' WHERE DOC_PK = 'd4';";
}

// Gives one role of all rows in row order, as text; a boolean reads as "true" or "false".
QStringList planColumn(const AsBuiltPlanModel &model, int role)
{
    QStringList column;
    for (int row = 0; row < model.rowCount(); ++row)
        column.append(model.data(model.index(row), role).toString());
    return column;
}

// The key is compared with the label shown, such as "Plan file name", not with the stored name
// "PlanFileName". Looking rows up this way keeps the edits independent of row numbers; an unknown
// label gives -1.
int planRow(const AsBuiltPlanModel &model, const QString &key)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row), AsBuiltPlanModel::RoleLabel).toString() == key)
            return row;
    }
    return -1;
}

// The metadata of a document row as the sqlite3 tool reads them.
QHash<QString, QString> storedMetadata(const QString &database, const QString &documentId)
{
    QHash<QString, QString> entries;
    // Read by a separate process from the database file, so only what was really written counts,
    // not what the loaded project holds in memory.
    const QString text = runSqlite3(
            database,
            QStringLiteral("SELECT DOC_MetaData FROM DOCU WHERE DOC_PK = '%1';").arg(documentId));
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Cut at the first "=", so a value may contain more of them: "Scale=1:500" gives "Scale"
        // and "1:500". In a line without one, equals is -1 and the whole line becomes both key and
        // value.
        const int equals = line.indexOf(QLatin1Char('='));
        entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

} // namespace

// The as-built plan options over a fixture project with three 3D photos and a legend profile
// "Material" whose item "Plastic" holds the values PVC and CON.
class TestAsBuiltPlan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noActiveProject();
    void extendedList();
    void planFileNameOfOtherPhotos();
    void shortList();
    void storeDataWritesEditableAndColourRows();
    void colourEdits();
    void legendRefreshAndDefaultColours();
    void fromQml();

private:
    void storeProfile(const QList<ProfileItem> &items);

    // Members are destroyed in reverse order, so the folder is removed last, after the builder and
    // the fixture that work with files in it.
    QTemporaryDir m_root;
    RunProjectFixture m_fixture;
    // Held by pointer because it is created only once the user folder, the template lookup and the
    // profile are in place, and is dropped before the project is unloaded.
    QScopedPointer<LegendProfilesManagerBuilder> m_builder;
};

void TestAsBuiltPlan::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.path() + QStringLiteral("/settings")));
    // Comes before anything is stored, so that the profiles written here land in the temporary
    // folder.
    CApplicationDirectories::setUserDir(m_root.path() + QStringLiteral("/settings"));
    QVERIFY(m_fixture.setUp(m_root.path(), QString::fromLatin1(planPhotoRows())));
    // The callback captures this and reads the fixture's templates, so cleanupTestCase() takes it
    // out again before they go. An id that is not registered gives a null pointer.
    LegendProfilesTemplateHandler::setTemplateLookup(
            [this](const QString &id) { return m_fixture.templates.templates.value(id); });
    // Stored before the builder is made, so that its managers find a profile to load. Two values
    // under one item let the tests tell item colours from value colours.
    storeProfile({legendItem(QStringLiteral("Plastic"), QStringLiteral("#ff0000"),
                             {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")},
                              {QStringLiteral("Concrete"), QStringLiteral("CON")}})});
    m_builder.reset(new LegendProfilesManagerBuilder);
    // Delivers events posted while the builder was made, so that the first test does not run ahead
    // of them.
    QCoreApplication::processEvents();
}

void TestAsBuiltPlan::cleanupTestCase()
{
    // Undoes initTestCase() in reverse. A manager writes changed item colours to the profile when
    // it is destroyed, so the builder goes while the lookup and the project are still there.
    m_builder.reset();
    LegendProfilesTemplateHandler::setTemplateLookup({});
    m_fixture.tearDown();
}

void TestAsBuiltPlan::storeProfile(const QList<ProfileItem> &items)
{
    // The template id selects the file and is therefore set before saving. Saving again under the
    // same name replaces the items: after a second call fromQml() still expects a single profile.
    LegendProfilesJSONHandler handler;
    handler.setCurrentProjectTemplateId(PlanTemplateId);
    handler.saveProfilesSettings(items, QStringLiteral("Material"), QStringLiteral("OBJ_Material"));
}

void TestAsBuiltPlan::noActiveProject()
{
    // The model is not handed a project; it works on the active one. With none, loading and
    // storing must do nothing and the getters must return empty results.
    Tavrin::AppState::instance()->setActiveProject({});
    AsBuiltPlanModel model;
    model.setExtendedList(true);
    model.loadDefaultPipeColors();
    model.storeData();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.getPlanFileName(), QString());
    QVERIFY(model.getColorPaletteMap().isEmpty());
    // Put back because the tests that follow read the project through AppState.
    Tavrin::AppState::instance()->setActiveProject(m_fixture.project);
}

void TestAsBuiltPlan::extendedList()
{
    AsBuiltPlanModel model;
    // Watches the model's signals until the end of the test and reports a failure when rows are
    // inserted, removed or reset without the matching notifications. Declared after the model, it
    // is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 5); // the short list, from construction
    model.setLegendProfilesManager(m_builder->getAllLegendProfilesManager());
    QSignalSpy extendedChanged(&model, &AsBuiltPlanModel::extendedListChanged);
    // The second call sets the value already held and must not emit the signal again.
    model.setExtendedList(true);
    model.setExtendedList(true);
    QCOMPARE(extendedChanged.count(), 1);

    // The complete list in its order. The positions used below, in the values as well as in the
    // kinds, count along this list, so a row added here shifts them.
    const QStringList keys{QStringLiteral("Edit Report"),
                           QStringLiteral("Project name"),
                           QStringLiteral("Customer"),
                           QStringLiteral("Project manager"),
                           QStringLiteral("Operator"),
                           QStringLiteral("Company"),
                           QStringLiteral("Printed on"),
                           QStringLiteral("Street"),
                           QStringLiteral("House number"),
                           QStringLiteral("City"),
                           QStringLiteral("Plot number"),
                           QStringLiteral("Inspection standard"),
                           QStringLiteral("Scale"),
                           QStringLiteral("Paper options"),
                           QStringLiteral("Paper size"),
                           QStringLiteral("Paper orientation"),
                           QStringLiteral("Legend color options"),
                           QStringLiteral("Plastic"),
                           QStringLiteral("Manhole"),
                           QStringLiteral("Default pipe color"),
                           QStringLiteral("File Options"),
                           QStringLiteral("Format"),
                           QStringLiteral("Plan file name")};
    QCOMPARE(planColumn(model, AsBuiltPlanModel::RoleLabel), keys);
    const QStringList values = planColumn(model, AsBuiltPlanModel::RoleValue);
    // Row 1 is the project's name, while rows 4, 7 and 12 come from the first 3D photo's metadata:
    // Operator, Street and the appended Scale.
    QCOMPARE(values.at(1), QStringLiteral("RUN"));
    QCOMPARE(values.at(4), QStringLiteral("Alice"));
    QCOMPARE(values.at(7), QStringLiteral("Hafen 1"));
    QCOMPARE(values.at(12), QStringLiteral("1:500"));
    QCOMPARE(values.mid(14, 2), QStringList({QStringLiteral("A4"), QStringLiteral("Vertical")}));
    QCOMPARE(values.mid(17, 3), QStringList({QStringLiteral("#ff0000"), QStringLiteral("#131313"),
                                             QStringLiteral("#00F200")}));
    QCOMPARE(values.mid(21), QStringList({QStringLiteral("pdf"), QStringLiteral("net.dxf")}));
    QCOMPARE(model.getPlanFileName(), QStringLiteral("net.dxf"));
    QCOMPARE(model.getColumnNameForPaletteMapping(), QStringLiteral("OBJ_Material"));

    // Kinds: V view-only, H heading, C colour, E editable.
    const QString kinds = QStringLiteral("HVVVEVVEEEEVVHVVHCCCHVE");
    // One letter for each of the 23 rows. The E at 4 and those at 7 to 10 are the five fields of
    // the short list, the last one at 22 is the plan file name. An E row reads false in all three
    // roles checked here.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QChar kind = kinds.at(row);
        QCOMPARE(model.data(model.index(row), AsBuiltPlanModel::RoleViewOnly).toBool(),
                 kind == 'V');
        QCOMPARE(model.data(model.index(row), AsBuiltPlanModel::RoleCategorySeparator).toBool(),
                 kind == 'H');
        QCOMPARE(model.data(model.index(row), AsBuiltPlanModel::RoleColorPicker).toBool(),
                 kind == 'C');
    }
    QVERIFY(model.data(model.index(0), AsBuiltPlanModel::MaxNumOfRules).isNull());
    QCOMPARE(model.roleNames().value(AsBuiltPlanModel::RoleColorPicker),
             QByteArray("modelData_ColorPicker"));

    // Two values of one item: one colour row, both values coloured.
    QCOMPARE(model.getColorPaletteMap(),
             (QVariantMap{{QStringLiteral("CON"), QStringLiteral("#ff0000")},
                          {QStringLiteral("PVC"), QStringLiteral("#ff0000")},
                          {QStringLiteral("MANHOLECOLOR"), QStringLiteral("#131313")},
                          {QStringLiteral("DEFAULTPIPECOLOR"), QStringLiteral("#00F200")}}));
    // Keyed by label instead of database value, so "Plastic" stands here once, while the map above
    // holds its colour twice, under CON and PVC.
    QCOMPARE(model.getLabelToColorPaletteMap(),
             (QVariantMap{{QStringLiteral("Plastic"), QStringLiteral("#ff0000")},
                          {QStringLiteral("Manhole"), QStringLiteral("#131313")},
                          {QStringLiteral("Default pipe color"), QStringLiteral("#00F200")}}));
    // rowCount() is one past the last row and must be refused, as must writing to a role that only
    // describes the row.
    QVERIFY(!model.setValueInputData(model.rowCount(), QStringLiteral("x")));
    QVERIFY(!model.setData(model.index(1), QStringLiteral("x"), AsBuiltPlanModel::RoleViewOnly));
}

void TestAsBuiltPlan::planFileNameOfOtherPhotos()
{
    AsBuiltPlanModel model;
    model.setExtendedList(true);
    // The index counts the 3D photos from 0 and leaves out the plain photo. 1 is "d3", whose empty
    // name gives the default text, and 2 is "d4" with a name of its own. 99 lies beyond the three
    // photos and must give the last one's name.
    for (const auto &expected :
         {qMakePair(1, QStringLiteral("As Built Plan")), qMakePair(2, QStringLiteral("last plan")),
          qMakePair(99, QStringLiteral("last plan"))}) {
        // A new spy in each round, so the count covers this change alone; going from 2 to 99
        // counts as a change too.
        QSignalSpy indexChanged(&model, &AsBuiltPlanModel::currentPlanIndexChanged);
        model.setCurrentPlanIndex(expected.first);
        QCOMPARE(indexChanged.count(), 1);
        model.loadRecordsData();
        QCOMPARE(model.getPlanFileName(), expected.second);
    }
    // Without a manager only the two default colours.
    QCOMPARE(model.getLabelToColorPaletteMap().size(), 2);
}

void TestAsBuiltPlan::shortList()
{
    AsBuiltPlanModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The short list has an order of its own: City comes second here but after the house number in
    // the extended list.
    QCOMPARE(planColumn(model, AsBuiltPlanModel::RoleLabel),
             QStringList({QStringLiteral("Street"), QStringLiteral("City"),
                          QStringLiteral("Operator"), QStringLiteral("House number"),
                          QStringLiteral("Plot number")}));
    QCOMPARE(planColumn(model, AsBuiltPlanModel::RoleValue),
             QStringList({QStringLiteral("Hafen 1"), QStringLiteral("Lindau"),
                          QStringLiteral("Alice"), QStringLiteral("12"), QStringLiteral("7/3")}));
    for (int role : {3, 4, 5})
        QCOMPARE(planColumn(model, role).join(QLatin1Char(',')),
                 QStringLiteral("false,false,false,false,false"));
    QCOMPARE(model.getPlanFileName(), QString());
    // The palette is not built for the short list: no tagged entries.
    QVERIFY(!model.getColorPaletteMap().contains(QStringLiteral("MANHOLECOLOR")));
    model.setLegendProfilesManager(m_builder->getAllLegendProfilesManager());
    model.loadDefaultPipeColors();
    // Five fields plus Plastic, Manhole and the default pipe colour make 8 rows. Loading again
    // must replace the three colours; adding them once more would give 11.
    QCOMPARE(model.rowCount(), 8);
    model.loadDefaultPipeColors();
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.getColorPaletteMap().value(QStringLiteral("DEFAULTPIPECOLOR")).toString(),
             QStringLiteral("#00F200"));
    model.resetRecordsData(); // the project has 3D photos: nothing changes
    QCOMPARE(model.rowCount(), 8);
}

void TestAsBuiltPlan::storeDataWritesEditableAndColourRows()
{
    AsBuiltPlanModel model;
    model.setLegendProfilesManager(m_builder->getAllLegendProfilesManager());
    model.setExtendedList(true);
    // The metadata hold one "key=value" per line, so a line break inside a value would start a
    // bogus entry. It must be stored as a space, and the pair "\r\n" in the plan file name below
    // as a single one.
    QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Street")),
                                    QStringLiteral("Kai 2\nNord")));
    // The model accepts the value although the row is view-only; the check after storing expects
    // the old "1:500" to remain in the database.
    QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Scale")),
                                    QStringLiteral("1:1")));
    QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Plan file name")),
                                    QStringLiteral("net\r\nplan")));
    // A key with "=" could not be read back as the same key.
    QVERIFY(model.setData(model.index(planRow(model, QStringLiteral("Plot number"))),
                          QStringLiteral("Plot=Nr"), AsBuiltPlanModel::RoleLabel));

    LogCapture log;
    // The write finishes after storeData() has returned. The spy is therefore connected
    // beforehand, and wait() runs the event loop for up to ten seconds before the database is
    // read.
    QSignalSpy written(Tavrin::Database::CDatabaseLibrary::dbAccessManager(),
                       &Tavrin::Database::CProjectDBAccessManager::objectChangeSetWritten);
    model.storeData();
    QVERIFY(written.wait(10000));
    // The single message is for the row relabelled "Plot=Nr". That row is skipped, so the earlier
    // PlotNr entry keeps its "7/3" below.
    QCOMPARE(log.linesContaining(QStringLiteral("Plan option not stored")).size(), 1);

    const QHash<QString, QString> stored =
            storedMetadata(m_fixture.files.database, QStringLiteral("d2"));
    QCOMPARE(stored.value(QStringLiteral("Street")), QStringLiteral("Kai 2 Nord"));
    QCOMPARE(stored.value(QStringLiteral("PlanFileName")), QStringLiteral("net plan"));
    QCOMPARE(stored.value(QStringLiteral("Scale")), QStringLiteral("1:500"));
    QCOMPARE(stored.value(QStringLiteral("City")), QStringLiteral("Lindau"));
    QCOMPARE(stored.value(QStringLiteral("PlotNr")), QStringLiteral("7/3"));
    // Colour rows are stored under their label, spaces included, whereas a fixed option such as
    // the plan file name has a compact key.
    QCOMPARE(stored.value(QStringLiteral("Plastic")), QStringLiteral("#ff0000"));
    QCOMPARE(stored.value(QStringLiteral("Manhole")), QStringLiteral("#131313"));
    QCOMPARE(stored.value(QStringLiteral("Default pipe color")), QStringLiteral("#00F200"));
    // Headings and view-only rows must not reach the database. "Plot" is the key that would be
    // read back from "Plot=Nr=7/3", cut at its first "=".
    for (const char *key : {"ProjectName", "Customer", "Company", "PrintedOn", "InspectionStandard",
                            "PaperSize", "PaperOrientation", "Format", "EditReport", "PaperOptions",
                            "LegendColorOptions", "FileOptions", "Plot"})
        QVERIFY2(!stored.contains(QLatin1String(key)), key);
    // Only the chosen photo, the first one, is written; the next must have gained no street.
    QVERIFY(storedMetadata(m_fixture.files.database, QStringLiteral("d3"))
                    .value(QStringLiteral("Street"))
                    .isEmpty());
}

void TestAsBuiltPlan::colourEdits()
{
    {
        // A builder of its own in an inner block: at the closing brace the model goes first, then
        // the builder with its managers, which writes the item colour. The shared builder lives
        // until cleanupTestCase(), too late for the file check after the block.
        LegendProfilesManagerBuilder builder;
        QCoreApplication::processEvents();
        AsBuiltPlanModel model;
        model.setLegendProfilesManager(builder.getAllLegendProfilesManager());
        model.setExtendedList(true);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Manhole")),
                                        QStringLiteral("#abcdef")));
        // One edit must announce exactly one change; counted before further edits add theirs.
        QCOMPARE(changed.count(), 1);
        QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Default pipe color")),
                                        QStringLiteral("#0000aa")));
        QVERIFY(model.setValueInputData(planRow(model, QStringLiteral("Plastic")),
                                        QStringLiteral("#010203")));
        // These two colours belong to the application settings and are there at once, while the
        // model still lives. The colour of "Plastic" belongs to the profile and is looked for in
        // the file only after the block.
        QCOMPARE(CApplicationSettings::instance()->getDefaultManholeColor(),
                 QStringLiteral("#abcdef"));
        QCOMPARE(CApplicationSettings::instance()->getDefaultPipeColor(),
                 QStringLiteral("#0000aa"));
        const QVariantMap colours = model.getColorPaletteMap();
        QCOMPARE(colours.value(QStringLiteral("MANHOLECOLOR")).toString(),
                 QStringLiteral("#abcdef"));
        QCOMPARE(colours.value(QStringLiteral("DEFAULTPIPECOLOR")).toString(),
                 QStringLiteral("#0000aa"));
        // The edit was made on the item "Plastic"; its value PVC has to follow.
        QCOMPARE(colours.value(QStringLiteral("PVC")).toString(), QStringLiteral("#010203"));
    }
    // The legend item's colour reached the profile when its manager went.
    QCOMPARE(jqRead(legendFolder() + PlanTemplateId + QStringLiteral(".json"),
                    QStringLiteral(".LEGEND.PROFILES[0].ITEMS[0].DEFAULT_COLOR")),
             QStringLiteral("\"#010203\""));
    // The settings outlast this test, and the later ones expect these two colours. The profile is
    // not restored here; the next test stores its own items over it.
    CApplicationSettings::instance()->setDefaultManholeColor(QStringLiteral("#131313"));
    CApplicationSettings::instance()->setDefaultPipeColor(QStringLiteral("#00F200"));
}

void TestAsBuiltPlan::legendRefreshAndDefaultColours()
{
    AsBuiltPlanModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLegendProfilesManager(m_builder->getAllLegendProfilesManager());
    model.setExtendedList(true);
    model.setCurrentPlanIndex(1); // no stored colours on this photo
    // Changes the file while the shared manager still holds the old profile: CON moves from
    // "Plastic" to the new item "Stone".
    storeProfile({legendItem(QStringLiteral("Plastic"), QStringLiteral("#ff0000"),
                             {{QStringLiteral("Polyvinyl chloride"), QStringLiteral("PVC")}}),
                  legendItem(QStringLiteral("Stone"), QStringLiteral("#777777"),
                             {{QStringLiteral("Concrete"), QStringLiteral("CON")}})});
    // Emitted by hand to announce the new file. CON must now have Stone's "#777777" where it had
    // "#ff0000" before, and PVC keeps the colour of "Plastic".
    emit CApplicationSettings::instance()->legendRefresh();
    QCOMPARE(model.getColorPaletteMap(),
             (QVariantMap{{QStringLiteral("CON"), QStringLiteral("#777777")},
                          {QStringLiteral("PVC"), QStringLiteral("#ff0000")},
                          {QStringLiteral("MANHOLECOLOR"), QStringLiteral("#131313")},
                          {QStringLiteral("DEFAULTPIPECOLOR"), QStringLiteral("#00F200")}}));
    // The refresh must also keep the chosen photo: the default text belongs to photo 1, while
    // photo 0 was given the name "net plan" by an earlier test.
    QCOMPARE(model.getPlanFileName(), QStringLiteral("As Built Plan"));
}

// What the screens bind to: the builder's managers, their models and the plan model's maps.
void TestAsBuiltPlan::fromQml()
{
    const char *uri = "Tavrin.Reporting";
    // The types are registered before setData(), because the import and the type names in the QML
    // text are resolved against them.
    qmlRegisterType<AsBuiltPlanModel>(uri, 1, 0, "AsBuiltPlanModel");
    qmlRegisterType<LegendProfilesManager>(uri, 1, 0, "LegendProfilesManager");
    qmlRegisterType<SingleProfileManager>(uri, 1, 0, "SingleProfileManager");
    qmlRegisterType<LegendProfilesManagerBuilder>(uri, 1, 0, "LegendProfilesManagerBuilder");
    // Declared before the component and the created object, so the engine is destroyed after both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The source comes from memory; the file named with it need not exist and serves to label
    // error messages.
    component.setData(
            "import QtQml 2.15\nimport Tavrin.Reporting 1.0\n"
            "QtObject {\n"
            "  property LegendProfilesManagerBuilder builder: LegendProfilesManagerBuilder {}\n"
            "  property AsBuiltPlanModel plan: AsBuiltPlanModel {\n"
            "    legendProfilesManager: builder.allLegendProfilesManager; extendedList: true }\n"
            "  property string current: builder.allLegendProfilesManager.getCurrentProfile()\n"
            "  property int profiles: builder.allLegendProfilesManager.profiles.rowCount()\n"
            "  property bool nameFree: builder.singleProfileManager.isCorrectItemNames('x')\n"
            "  property int items: builder.singleProfileManager.profilesItems.rowCount()\n"
            "  property var colours: plan.getColorPaletteMap()\n"
            "}\n",
            QUrl(QStringLiteral("file:///plan.qml")));
    // create() returns null when the text does not compile or a type is unknown, and errorString()
    // then puts the reason into the failure message. The caller owns the object, hence the
    // unique_ptr.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("current").toString(), QStringLiteral("Material"));
    QCOMPARE(object->property("profiles").toInt(), 1);
    QVERIFY(object->property("nameFree").toBool());
    QCOMPARE(object->property("items").toInt(), 0);
    const QVariantMap colours = object->property("colours").toMap();
    // Both colours are as the earlier tests left them: the profile was stored again with "#ff0000"
    // after colourEdits(), which itself put the manhole colour back.
    QCOMPARE(colours.value(QStringLiteral("PVC")).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(colours.value(QStringLiteral("MANHOLECOLOR")).toString(), QStringLiteral("#131313"));
}

// Supplies main() with an application object, which the event loop and the QML engine need. The
// class with Q_OBJECT sits in a .cpp file, so its moc output is included below.
QTEST_MAIN(TestAsBuiltPlan)
#include "tst_asbuiltplan.moc"
