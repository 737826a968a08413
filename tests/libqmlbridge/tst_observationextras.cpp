/*
 * Checks which parameter rows ObservationEditModel adds for a catalog item and what those rows
 * show. The suite writes two templates whose SECOBS grids differ, points one shared project at the
 * first, and lets each case build its own model on that project. A case names the inspection, then
 * the observation, with a null key where no stored one is edited, and in that event the catalog
 * item last. Results are read back by bound column, because the row numbers depend on the item.
 * The project object outlives the cases, so a case that changes it has to put it back.
 */
#include "observationfixture.h"
#include "testapplication.h"

#include "libcatmanager/ctemplatemanager.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/observationphotoorchestrator.h"

#include <QImage>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::ObservationEditModel;
using Model = ObservationEditModel;

namespace {

// Keeps the model's order, so comparing the whole list checks order and duplicates as well as
// presence.
QStringList boundColumns(const Model &model)
{
    QStringList columns;
    for (const auto &parameter : model.parameterModels())
        columns.append(parameter->boundColumn());
    return columns;
}

// Gives a null pointer when no parameter is bound to the column. The callers dereference the
// result at once, so check the list of columns before asking for one.
QSharedPointer<Tavrin::CatalogModels::CatalogItemParameterModel> parameterOf(const Model &model,
                                                                             const QString &column)
{
    for (const auto &parameter : model.parameterModels()) {
        if (parameter->boundColumn() == column)
            return parameter;
    }
    return {};
}

int rowOfColumn(const Model &model, const QString &column)
{
    // The parameter rows are taken to be the last rows of the model. With 10 rows and 4 parameters
    // the first one is row 6, and the parameter at index 2 is row 8.
    const int first = model.rowCount() - model.parameterModels().size();
    for (int i = 0; i < model.parameterModels().size(); ++i) {
        if (model.parameterModels().at(i)->boundColumn() == column)
            return first + i;
    }
    return -1;
}

} // namespace

// The parameters the edit model adds to a catalog item from the project's observation grid:
// the lateral reference, the remark, the photo rows, the clock position and the joint angle.
class TestObservationExtras : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lateralGetsItsParametersInOrder();
    void bendGetsAClockButNoJointAngle();
    void bendWithoutARemarkColumnShowsNoCaptionlessRow();
    void storedPhotoGetsAReadOnlyRow();
    void reservedLiveSlotGetsAnEmptyRow();
    void refilledSlotShowsItsNewPhoto_data();
    void refilledSlotShowsItsNewPhoto();

private:
    // Both directories are deleted with the test object, so their contents last through
    // cleanupTestCase().
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    ObservationProject m_fixture;
};

void TestObservationExtras::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // The names tpl_obs and tpl_bare are also the base names of the XML files written below, and
    // the keys must match those inside them.
    QVERIFY(installTemplatesAndInit(
            {{"T-OBS", "tpl_obs", QString()}, {"T-BARE", "tpl_bare", QString()}}));
    // The grid knows the remark, a mandatory clock and the lateral reference; no joint angle.
    QVERIFY(writeTestFile(CApplicationDirectories::templateDirectory() + "tpl_obs.xml",
                          templateWithColumns("T-OBS", "grid_so", "SECOBS",
                                              {{"OBS_Memo", false},
                                               {"OBS_BendClkH", true},
                                               {"OBS_LateralSection_REF", false}})));
    // A grid with the clock only.
    QVERIFY(writeTestFile(
            CApplicationDirectories::templateDirectory() + "tpl_bare.xml",
            templateWithColumns("T-BARE", "grid_so", "SECOBS", {{"OBS_BendClkH", false}})));
    // The default template is set by SQL during the set-up; the comparison after it proves that
    // the project object has picked it up.
    QVERIFY(m_fixture.setUp("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'T-OBS';"));
    QCOMPARE(m_fixture.projectObject->templateID(), QStringLiteral("T-OBS"));
    QVERIFY(Tavrin::AppLogic::CoreApplication::instance()->templateManager()->loadTemplateSync(
            "T-OBS"));
}

void TestObservationExtras::cleanupTestCase()
{
    // Reverse of the set-up order: the project goes first, then the templates it refers to.
    m_fixture.tearDown(false);
    removeInstalledTemplates();
}

void TestObservationExtras::lateralGetsItsParametersInOrder()
{
    Model model;
    model.setInspectionId("i2");
    model.setObservationId(QString());
    model.setCurrentItemId("B2");
    QVERIFY(model.currentTemplate());
    // The order is the model's own: the grid lists the remark first, yet the lateral reference
    // leads. This comparison also guards the parameterOf() calls below, which need their columns
    // to exist.
    QCOMPARE(boundColumns(model),
             (QStringList{"OBS_LateralSection_REF", "OBS_Memo", "OBS_BendClkH", "OBS_JointAngle"}));
    QCOMPARE(parameterOf(model, "OBS_LateralSection_REF")->caption(),
             QStringLiteral("OBS_LateralSection_REF"));
    QVERIFY(parameterOf(model, "OBS_BendClkH")->isMandatory());
    // The grid has no joint angle column, so the caption cannot come from there, and the parameter
    // is optional. The lateral reference, which the grid does have, shows its column name instead.
    QCOMPARE(parameterOf(model, "OBS_JointAngle")->caption(), QStringLiteral("Joint Angle"));
    QVERIFY(!parameterOf(model, "OBS_JointAngle")->isMandatory());
    QCOMPARE(model.data(model.index(rowOfColumn(model, "OBS_BendClkH")), Model::RoleMeasurementType)
                     .toInt(),
             int(Model::ClockPositionFrom));
    QCOMPARE(model.data(model.index(rowOfColumn(model, "OBS_JointAngle")),
                        Model::RoleMeasurementType)
                     .toInt(),
             int(Model::LateralAngle));
    QCOMPARE(model.data(model.index(rowOfColumn(model, "OBS_Memo")), Model::RoleNavigationEntryType)
                     .toInt(),
             int(Model::NavigationEntryTypeRemarks));
    QCOMPARE(model.data(model.index(rowOfColumn(model, "OBS_LateralSection_REF")),
                        Model::RoleNavigationEntryType)
                     .toInt(),
             int(Model::NavigationEntryTypeAutocomplete));
    // The lookup in the other direction, from measurement type to column, must agree with the
    // row's role.
    QCOMPARE(model.getBoundColumnForMeasurementType(Model::LateralAngle),
             QStringLiteral("OBS_JointAngle"));
    // A rebuild adds nothing twice.
    model.updateModel();
    QCOMPARE(boundColumns(model).size(), 4);
}

void TestObservationExtras::bendGetsAClockButNoJointAngle()
{
    Model model;
    model.setInspectionId("i2");
    model.setObservationId(QString());
    model.setCurrentItemId("B3");
    // Same grid as for the lateral, but another catalog item: the lateral reference is left out
    // although the grid has its column. The item decides along with the grid.
    QCOMPARE(boundColumns(model), (QStringList{"OBS_Memo", "OBS_BendClkH"}));
}

void TestObservationExtras::bendWithoutARemarkColumnShowsNoCaptionlessRow()
{
    QVERIFY(Tavrin::AppLogic::CoreApplication::instance()->templateManager()->loadTemplateSync(
            "T-BARE"));
    m_fixture.projectObject->updateValue("PRJ_DefTemplate_REF", "T-BARE");
    Model model;
    model.setInspectionId("i2");
    model.setObservationId(QString());
    model.setCurrentItemId("B3");
    // Put back before the first check, because a failing QVERIFY returns from the method and would
    // leave the other template in the shared project for the cases that follow.
    m_fixture.projectObject->updateValue("PRJ_DefTemplate_REF", "T-OBS");
    QVERIFY(model.currentTemplate());
    // The remark is listed even though this grid lacks its column, so its caption has to come from
    // somewhere else; the loop below checks that no parameter row is left without one.
    QCOMPARE(boundColumns(model), (QStringList{"OBS_Memo", "OBS_BendClkH"}));
    for (int row = model.rowCount() - model.parameterModels().size(); row < model.rowCount(); ++row)
        QVERIFY2(!model.data(model.index(row), Model::RoleMenuCaption).toString().isEmpty(),
                 qPrintable(QString::number(row)));
}

void TestObservationExtras::storedPhotoGetsAReadOnlyRow()
{
    Model model;
    model.setInspectionId("i2");
    model.setObservationId("st");
    // Loading goes on after setObservationId() returns, so the rows are read only once it has
    // ended.
    QTRY_VERIFY(!model.openDefectsLoading());
    const int row = rowOfColumn(model, "V_COL_ID_PHOTO_SLOT_1");
    QVERIFY(row >= 0);
    QCOMPARE(model.data(model.index(row), Model::RoleMenuCaption).toString(),
             QStringLiteral("Photo 1"));
    QCOMPARE(model.data(model.index(row), Model::RoleInputValue).toString(),
             QStringLiteral("A1_001.png"));
    QVERIFY(model.data(model.index(row), Model::RoleReadOnly).toBool());
    QVERIFY(model.data(model.index(row), Model::RoleIsPhotoParameter).toBool());
    // Photo rows never reach the change set.
    for (const QString &key : model.getChanges().keys())
        QVERIFY2(!key.startsWith("V_COL_ID_PHOTO_SLOT_"), qPrintable(key));
    // Removing the stored photo drops the row's value.
    model.clearPendingPhotoForSlot(1);
    QVERIFY(!model.values().contains("V_COL_ID_PHOTO_SLOT_1"));
    // The row goes together with the value; an emptied slot does not stay behind as a blank row.
    QCOMPARE(rowOfColumn(model, "V_COL_ID_PHOTO_SLOT_1"), -1);
}

void TestObservationExtras::reservedLiveSlotGetsAnEmptyRow()
{
    Model model;
    model.setInspectionId("i2");
    model.setObservationId(QString());
    model.setCurrentItemId("B1");
    model.setLivePhotoRequested(true);
    QVERIFY(model.pendingPhotoSlot1());
    const int row = rowOfColumn(model, "V_COL_ID_PHOTO_SLOT_1");
    QVERIFY(row >= 0);
    // A missing key would also read as empty here, so it is the row check above that proves the
    // slot is shown.
    QVERIFY(model.values().value("V_COL_ID_PHOTO_SLOT_1").toString().isEmpty());
    QVERIFY(model.data(model.index(row), Model::RoleInputValue).toString().isEmpty());
    // The reservation is released with the row.
    model.setLivePhotoRequested(false);
    QCOMPARE(rowOfColumn(model, "V_COL_ID_PHOTO_SLOT_1"), -1);
}

void TestObservationExtras::refilledSlotShowsItsNewPhoto_data()
{
    // The column names and types have to match the QFETCH calls in the test method.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");
    QTest::newRow("USB photo") << "usb"
                               << "IMG_6.PNG";
    QTest::newRow("measurement image") << "measure"
                                       << "Measurement Photo";
    // The live photo is taken later: its row has no value yet.
    QTest::newRow("live photo") << "live" << QString();
}

// Slot 2's stored photo is removed and the slot takes a new photo: the row shows the new one, not
// the file that the plan deletes.
void TestObservationExtras::refilledSlotShowsItsNewPhoto()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    const QString column = QStringLiteral("V_COL_ID_PHOTO_SLOT_2");
    Model model;
    model.setInspectionId("i2");
    model.setObservationId("both");
    QTRY_VERIFY(!model.openDefectsLoading());
    // The row is looked up anew on each call, since clearing and filling a slot removes and adds
    // rows. Without a row the result is an invalid value, which reads as an empty text.
    const auto shownValue = [&model, &column] {
        const int row = rowOfColumn(model, column);
        return row < 0 ? QVariant() : model.data(model.index(row), Model::RoleInputValue);
    };
    QCOMPARE(shownValue().toString(), QStringLiteral("A1_003.png"));
    // Only slot 2 is emptied. The new photo is expected in that slot again, whichever action below
    // supplies it.
    model.clearPendingPhotoForSlot(2);
    QCOMPARE(rowOfColumn(model, column), -1);
    if (action == "usb") {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The row shows the file name without its directory, so this name must equal the one in
        // the data row.
        const QString path = m_userDir.filePath("IMG_6.PNG");
        QVERIFY(picture.save(path, "PNG"));
        model.addPendingUSBPhoto(path);
    } else if (action == "measure") {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(model.setPendingMeasurementPhoto(image));
    } else {
        model.setLivePhotoRequested(true);
    }
    QVERIFY(model.pendingPhotoSlot2());
    // Needed beside the next comparison: for the live photo the expected text is empty, which is
    // also what shownValue() gives when there is no row.
    QVERIFY(rowOfColumn(model, column) >= 0);
    QCOMPARE(shownValue().toString(), shown);
    QCOMPARE(model.values().value(column).toString(), shown);
    // Removing the stored photo must be the first step of the plan. On an empty plan value(0)
    // yields an invalid value, so the comparison fails instead of reading past the end.
    QCOMPARE(model.photoOrchestrator()->buildExecutionPlan(false).value(0).toMap().value("source"),
             QVariant("delete"));
}

int main(int argc, char *argv[])
{
    // Written out instead of a QTEST_MAIN macro so that TestApplication is the application object;
    // it has to exist before the test object and outlive it.
    TestApplication application(argc, argv);
    TestObservationExtras test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_observationextras.moc"
