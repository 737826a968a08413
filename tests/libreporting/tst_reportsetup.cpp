/*
 * Checks how a configurator's options, project and inspections turn into an ordered list of report
 * parts, and how those parts are owned and freed. The expected results are written as short text:
 * the describe() helpers flatten a setup into one string per part, and the data-driven composition
 * test compares that list with its row. Other tests drive the configurator through Qt's
 * meta-object system to check change signals, or build parts by hand to watch their destruction
 * and the references they hold. One fixture project, opened in initTestCase() and closed in
 * cleanupTestCase(), is shared by the tests, and the expected lists depend on its photos and
 * inspections.
 */
#include "reportfixture.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/creportsetup.h"
#include "libreporting/setups/c3dsetup.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/cvalidatorsetup.h"
#include "libreporting/setups/inspectionsummarysetup.h"

#include <QDir>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::Reporting;
using Configurator = CDefaultReportConfigurator;

namespace {

// Records the order in which parts are deleted.
class RecordingPart : public CProjectInfoSetup
{
public:
    // The list is borrowed, not owned, so it has to outlive the part. The project is null because
    // only the layout name matters here.
    RecordingPart(const QString &name, QStringList *deleted)
        : CProjectInfoSetup(name, QString(), QString(), nullptr), m_deleted(deleted)
    { }
    // The derived destructor body runs before the base class is torn down, so layoutFileName() can
    // still be read at this point.
    ~RecordingPart() override { m_deleted->append(layoutFileName()); }

private:
    QStringList *m_deleted;
};

// One part as "type:layout", with the inspection key ("@IA"), the 3D index ("#1") and the
// inclination flags ("p91=0,manual=1") where the part has them.
QString describe(const CReportPartSetup &part)
{
    // Type and layout are printed separately because they can differ: an inclination part of type
    // 5 that uses the layout registered for type 6 reads "5:L6".
    QString text = QStringLiteral("%1:%2").arg(int(part.type())).arg(part.layoutFileName());
    if (const auto *inclination = dynamic_cast<const CInclinationSetup *>(&part))
        text += QStringLiteral("@%1 p91=%2,manual=%3")
                        .arg(inclination->inspection()
                                     ->readValue(QStringLiteral("INS_Key"))
                                     .toString())
                        .arg(int(inclination->m_isP91))
                        .arg(int(inclination->m_isP91Manual));
    else if (const auto *section = dynamic_cast<const CSectionInspectionSetup *>(&part))
        text += QLatin1Char('@')
                + section->inspection()->readValue(QStringLiteral("INS_Key")).toString();
    else if (const auto *plan = dynamic_cast<const C3DSetup *>(&part))
        text += QLatin1Char('#') + QString::number(plan->indexOfThePhoto());
    return text;
}

// Lists the top-level parts in setup order. Sub-parts are not visited, so a test that needs them
// has to look at them itself.
QStringList describe(const CReportSetup &setup)
{
    QStringList parts;
    // The index stays below reportPartCount() because reportPartSetup() gives null outside the
    // range and the result is dereferenced here.
    for (int i = 0; i < setup.reportPartCount(); ++i)
        parts << describe(*setup.reportPartSetup(i));
    return parts;
}

} // namespace

// Qt Test runs the private slots as test functions, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data is not a test of its own; it fills the table for
// the slot of the same name, which then runs once per row.
class TestReportSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setupHoldsPartsInOrderAndDeletesThemFirstToLast();
    void partsHoldTheirObjectsUntilTheirOwnerGoes();
    void optionSignalsOnlyOnChange_data();
    void optionSignalsOnlyOnChange();
    void paletteMapComparesByContent();
    void clearKeepsOptionsAndIsSilent();
    void composition_data();
    void composition();
    void newConfiguratorGivesBasicInclinationParts();
    void contentsPartNamesTheScratchFileAndCarriesEveryOption();

private:
    QList<Configurator::InspectionPointer> inspections(const QString &ids) const;

    // Declared before the fixture, so it is destroyed after it and the directory is still there
    // while the fixture goes away.
    QTemporaryDir m_dir;
    RunProjectFixture m_fixture;
};

void TestReportSetup::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // against a project that did not open.
    QVERIFY(m_fixture.setUp(m_dir.path()));
    // The composition rows expect 3D parts #0, #1 and #2, so a different number of 3D photos would
    // break them. Checking it here points at the fixture instead of the configurator.
    QCOMPARE(m_fixture.project->photos3D().size(), 3);
    // The rows for project photos expect a photo part, which needs at least one photo in the
    // project.
    QVERIFY(m_fixture.project->photoCount() > 0);
}

void TestReportSetup::cleanupTestCase()
{
    m_fixture.tearDown();
}

// Turns a comma-separated list of fixture ids into inspections, keeping order and repeats: "ia,ia"
// gives the same inspection twice.
QList<Configurator::InspectionPointer> TestReportSetup::inspections(const QString &ids) const
{
    QList<Configurator::InspectionPointer> list;
    // Without SkipEmptyParts an empty string would split into one empty id and cause a lookup for
    // it; with it, "" gives an empty list, which rows use for "no inspections".
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << m_fixture.inspection(id);
    return list;
}

void TestReportSetup::setupHoldsPartsInOrderAndDeletesThemFirstToLast()
{
    // Lives outside the inner block because the parts write to it while the setup is being
    // destroyed at the end of that block.
    QStringList deleted;
    {
        CReportSetup setup;
        QCOMPARE(setup.reportPartCount(), 0);
        QCOMPARE(int(setup.outputType()), 0);
        QVERIFY(setup.fileName().isEmpty());
        // The setup takes ownership of the raw pointer; nothing in the test deletes the part.
        setup.addReportPartSetup(new RecordingPart(QStringLiteral("a"), &deleted));
        setup.addReportPartSetup(new RecordingPart(QStringLiteral("b"), &deleted));
        // A second part with the layout name "a" has to be kept as an entry of its own, so the
        // count becomes 3 and index 2 is "a" again.
        setup.addReportPartSetup(new RecordingPart(QStringLiteral("a"), &deleted));
        QCOMPARE(setup.reportPartCount(), 3);
        // An index just below or just above the valid range 0 to 2 yields null.
        QVERIFY(!setup.reportPartSetup(-1));
        QVERIFY(!setup.reportPartSetup(3));
        QCOMPARE(setup.reportPartSetup(1)->layoutFileName(), QStringLiteral("b"));
        QCOMPARE(setup.reportPartSetup(2)->layoutFileName(), QStringLiteral("a"));
    }
    QCOMPARE(deleted, (QStringList{"a", "b", "a"}));
}

// Each part keeps its project and inspections alive while it lives, and a part deleted with
// its owner lets go of them, whatever its class.
void TestReportSetup::partsHoldTheirObjectsUntilTheirOwnerGoes()
{
    using Tavrin::Database::CPipeInspectionObject;
    using Tavrin::Database::CProjectObject;
    // Reference counts of their own over the fixture's objects: the deleters only mark that
    // the last reference went.
    bool projectReleased = false;
    // Both flags are captured by reference in the deleters, so they are declared before the
    // pointers and outlive them.
    bool inspectionReleased = false;
    QSharedPointer<CProjectObject> project(m_fixture.project.data(),
                                           [&](CProjectObject *) { projectReleased = true; });
    QSharedPointer<CPipeInspectionObject> inspection(
            m_fixture.inspection("ia").data(),
            [&](CPipeInspectionObject *) { inspectionReleased = true; });
    auto *owner = new CProjectInfoSetup({}, {}, {}, project);
    // The summary takes a list of inspections as well as the project, so it holds a reference
    // through a container, not only through a plain member.
    auto *summary = new InspectionSummarySetup({}, {}, {}, {inspection}, project,
                                               ReportPartTypeSectionSummary);
    // This part sits two levels below the owner, so its references go only if deletion reaches
    // sub-parts of sub-parts.
    summary->addSubReportPart(new CSectionInspectionSetup({}, {}, {}, inspection, project));
    owner->addSubReportPart(summary);
    owner->addSubReportPart(new CInclinationSetup({}, {}, {}, inspection, project));
    owner->addSubReportPart(new CTableOfContentsSetup({}, {}, {}, QStringLiteral("toc"), project));
    owner->addSubReportPart(new C3DSetup({}, {}, {}, project, {}, 2));
    owner->addSubReportPart(new CValidatorSetup({}, {}, {}, project));
    // Drops the test's own references. From here on only the parts keep the two counts above zero,
    // so the flags reflect what the parts hold.
    project.reset();
    inspection.reset();
    QVERIFY(!projectReleased);
    QVERIFY(!inspectionReleased);
    QCOMPARE(summary->inspections().size(), 1);
    QCOMPARE(summary->inspections().first().data(), m_fixture.inspection("ia").data());
    // Sub-parts are indexed from 0 in the order they were added: summary 0, inclination 1,
    // contents 2, 3D 3, validator 4.
    QCOMPARE(owner->subReportPart(3)->project().data(), m_fixture.project.data());
    // Deleting the owner is the only cleanup; the summary and the other sub-parts go with it. A
    // single part that kept a reference would leave one of the flags false.
    delete owner;
    QVERIFY(projectReleased);
    QVERIFY(inspectionReleased);
}

// Each value has to differ from the default of its property. The test first writes the default
// back and then expects exactly one signal for the new value, so a row equal to the default would
// count 0.
void TestReportSetup::optionSignalsOnlyOnChange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("outputType") << "outputType" << QVariant(int(Configurator::OutputTypeSVG));
    QTest::newRow("fileName") << "fileName" << QVariant(QStringLiteral("/tmp/r.pdf"));
    QTest::newRow("companyHeaderText") << "companyHeaderText" << QVariant(QStringLiteral("ACME"));
    QTest::newRow("companyLogoFilePath") << "companyLogoFilePath" << QVariant(QStringLiteral("l"));
    QTest::newRow("projectPhotosPerPage")
            << "projectPhotosPerPage" << QVariant(int(Configurator::PhotosPerPage3));
    QTest::newRow("pipeInspectionPhotosPerPage")
            << "pipeInspectionPhotosPerPage" << QVariant(int(Configurator::PhotosPerPage1));
    QTest::newRow("inclinationProtocol")
            << "inclinationProtocol" << QVariant(int(Configurator::P91InclinationProtocol));
    for (const char *flag :
         {"projectInformationIncluded", "tableOfContentsIncluded", "pipeInspectionProtocolIncluded",
          "defectInformationIncluded", "dataLegendIncluded", "showInclinationCurve", "fitToLength",
          "fitToPipeAltitude", "inspectionSummaryIncluded", "data3DIncluded",
          "validatorDataIncluded"})
        QTest::newRow(flag) << flag << QVariant(true);
    // 12.5 has a fraction, so a tolerance cut to a whole number would read back as "12" and fail
    // the final comparison.
    for (const char *tolerance : {"classATolerance", "classBTolerance", "classCTolerance"})
        QTest::newRow(tolerance) << tolerance << QVariant(12.5);
}

// Every option is a property whose setter emits its own signal once per real change.
void TestReportSetup::optionSignalsOnlyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    Configurator configurator;
    const QMetaObject *meta = configurator.metaObject();
    // An unknown name gives index -1 and an invalid QMetaProperty, which the next check turns into
    // a failure.
    const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(qPrintable(property)));
    QVERIFY(metaProperty.isValid() && metaProperty.hasNotifySignal());
    QCOMPARE(QString::fromLatin1(metaProperty.notifySignal().name()),
             property + QStringLiteral("Changed"));
    // QSignalSpy's string constructor expects the form made by the SIGNAL() macro, which is the
    // signature with a leading "2". The temporary byte array lives until the end of this
    // statement, long enough for the constructor.
    QSignalSpy spy(&configurator,
                   QByteArray("2" + metaProperty.notifySignal().methodSignature()).constData());
    // Writing the current value back must succeed and still emit nothing.
    const QVariant initial = configurator.property(qPrintable(property));
    QVERIFY(configurator.setProperty(qPrintable(property), initial));
    QCOMPARE(spy.count(), 0);
    QVERIFY(configurator.setProperty(qPrintable(property), value));
    // The repeated write of the same value must add no signal, so the count stays at 1.
    QVERIFY(configurator.setProperty(qPrintable(property), value));
    QCOMPARE(spy.count(), 1);
    // Compared as text because the property's own type may differ from the type of the row's
    // QVariant, as with enum values passed as int.
    QCOMPARE(configurator.property(qPrintable(property)).toString(), value.toString());
}

void TestReportSetup::paletteMapComparesByContent()
{
    Configurator configurator;
    QSignalSpy spy(&configurator, &Configurator::sectionTypeColorPaletteMapChanged);
    const QVariantMap map{{QStringLiteral("Sewer"), QStringLiteral("#ff0000")},
                          {QStringLiteral("Storm"), QStringLiteral("#00ff00")}};
    configurator.setSectionTypeColorPaletteMap(map);
    configurator.setSectionTypeColorPaletteMap(QVariantMap(map));
    QCOMPARE(spy.count(), 1);
    // Only the value under an existing key changes. Key set and size stay the same, so a
    // comparison of those alone would miss it; the signal count must go from 1 to 2. The insert
    // detaches this copy and leaves the first map as it was.
    QVariantMap changed = map;
    changed.insert(QStringLiteral("Storm"), QStringLiteral("#0000ff"));
    configurator.setSectionTypeColorPaletteMap(changed);
    QCOMPARE(spy.count(), 2);

    // This flag is not in the table of optionSignalsOnlyOnChange(), so its single signal per
    // change is checked here.
    QSignalSpy grade(&configurator, &Configurator::defectGradeLegendIncludedChanged);
    configurator.setDefectGradeLegendIncluded(true);
    configurator.setDefectGradeLegendIncluded(true);
    QCOMPARE(grade.count(), 1);
}

void TestReportSetup::clearKeepsOptionsAndIsSilent()
{
    Configurator configurator;
    configurator.setTableOfContentsIncluded(true);
    configurator.setClassBTolerance(45);
    configurator.setFileName(QStringLiteral("/tmp/x.pdf"));
    configurator.setProject(m_fixture.project);
    configurator.setSectionInspections(inspections(QStringLiteral("ia")));
    configurator.setLateralInspections(inspections(QStringLiteral("il")));
    configurator.setReportLayoutFiles({{ReportPartTypeInclination, QStringLiteral("I.ncr")}});
    QSignalSpy any(&configurator, &QObject::objectNameChanged);
    QList<QSignalSpy *> spies;
    const QMetaObject *meta = configurator.metaObject();
    // Starting at methodOffset() skips the methods inherited from the base class. Signals are
    // found by introspection, so one added to the configurator later is watched without touching
    // this test. The spies are created after the setters above, so they count only what clear()
    // emits.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies << new QSignalSpy(
                    &configurator, QByteArray("2" + meta->method(i).methodSignature()).constData());
    }
    configurator.clear();
    for (QSignalSpy *spy : qAsConst(spies))
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    // Options survive clear(), while the input of one report goes: project, both inspection lists
    // and the layout files. Code that reuses a configurator has to supply those again.
    QVERIFY(configurator.tableOfContentsIncluded());
    QCOMPARE(configurator.classBTolerance(), 45.0);
    QCOMPARE(configurator.fileName(), QStringLiteral("/tmp/x.pdf"));
    QVERIFY(!configurator.project());
    QVERIFY(configurator.sectionInspections().isEmpty());
    QVERIFY(configurator.lateralInspections().isEmpty());
    QVERIFY(configurator.reportLayoutFiles().isEmpty());
}

// Each row gives options by property name, ids for sections and laterals, whether a project is
// set, and the expected output type and parts. Since composition() registers layout "Ln" for type
// n, "2:L2" means a part of type 2 with its own layout.
void TestReportSetup::composition_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("laterals");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("outputType");
    QTest::addColumn<QStringList>("parts");

    // A new configurator already makes inclination parts. Rows about something else switch them
    // off with this value so that their lists show only the parts in question.
    const QVariant none = int(Configurator::NoInclinationProtocol);
    // Two sections are set, but no option asks for a part per inspection, so only the contents and
    // validator parts appear.
    QTest::newRow("contents and validator only")
            << QVariantMap{{"tableOfContentsIncluded", true},
                           {"validatorDataIncluded", true},
                           {"inclinationProtocol", none},
                           {"outputType", int(Configurator::OutputTypePDF)}}
            << "ib,ic1"
            << "" << true << 1 << QStringList{"2:L2", "14:L14"};
    QTest::newRow("summary and legend need inspections")
            << QVariantMap{{"inspectionSummaryIncluded", true},
                           {"dataLegendIncluded", true},
                           {"inclinationProtocol", none}}
            << ""
            << "" << true << 0 << QStringList{};
    QTest::newRow("lateral legend before the lateral's parts")
            << QVariantMap{{"dataLegendIncluded", true},
                           {"pipeInspectionProtocolIncluded", true},
                           {"inclinationProtocol", none},
                           {"outputType", int(Configurator::OutputTypeSVG)}}
            << ""
            << "il" << true << 2 << QStringList{"16:L16", "4:L4"};
    QTest::newRow("one 3D part per 3D photo")
            << QVariantMap{{"data3DIncluded", true}, {"inclinationProtocol", none}} << ""
            << "" << true << 0 << QStringList{"13:L13#0", "13:L13#1", "13:L13#2"};
    // Without a project there are no 3D photos to count, yet one 3D part with index 0 is still
    // made. The project photos option gives nothing, in contrast to the 3D one.
    QTest::newRow("no project: one 3D part, no project photos")
            << QVariantMap{{"data3DIncluded", true},
                           {"projectPhotosPerPage", int(Configurator::PhotosPerPage1)},
                           {"inclinationProtocol", none}}
            << ""
            << "" << false << 0 << QStringList{"13:L13#0"};
    // The manual flag reaches both parts, but only the section moves to layout 6; the lateral
    // stays on L5. The part type is 5 in both cases.
    QTest::newRow("P91 manual: lateral keeps the basic layout")
            << QVariantMap{{"inclinationProtocol", int(Configurator::P91ManualInclinationProtocol)}}
            << "ia"
            << "il" << true << 0 << QStringList{"5:L6@IA p91=0,manual=1", "5:L5@IL p91=0,manual=1"};
    QTest::newRow("P91: section layout 6")
            << QVariantMap{{"inclinationProtocol", int(Configurator::P91InclinationProtocol)}}
            << "ia"
            << "" << true << 0 << QStringList{"5:L6@IA p91=1,manual=0"};
    // Two sections give a single part because only "ia" has photos; in the last row, too, a photo
    // part follows IA's parts and none follows IB's. Three per page selects type 8, one per page
    // type 7.
    QTest::newRow("photos three per page only where there are photos")
            << QVariantMap{{"pipeInspectionPhotosPerPage", int(Configurator::PhotosPerPage3)},
                           {"inclinationProtocol", none}}
            << "ib,ia"
            << "" << true << 0 << QStringList{"8:L8"};
    QTest::newRow("project photos one per page")
            << QVariantMap{{"projectPhotosPerPage", int(Configurator::PhotosPerPage1)},
                           {"inclinationProtocol", none}}
            << ""
            << "" << true << 0 << QStringList{"9:L9"};
    // Inspections are not de-duplicated: the same one listed twice produces its parts twice.
    QTest::newRow("repeated inspection repeats its parts")
            << QVariantMap{{"pipeInspectionProtocolIncluded", true}, {"inclinationProtocol", none}}
            << "ia,ia"
            << "" << true << 0 << QStringList{"3:L3@IA", "3:L3@IA"};
    // Fixes the overall order: project information, contents, the section block, the lateral
    // block, 3D parts, validator and finally project photos. Within a block the parts for the
    // whole group come first (11 and 15, or 12 and 16), then each inspection's own parts stay
    // together: 3, 5 and 7 for IA before 3 and 5 for IB. The output type 7 is expected to come out
    // as 0.
    QTest::newRow("every option on")
            << QVariantMap{{"projectInformationIncluded", true},
                           {"tableOfContentsIncluded", true},
                           {"inspectionSummaryIncluded", true},
                           {"dataLegendIncluded", true},
                           {"pipeInspectionProtocolIncluded", true},
                           {"pipeInspectionPhotosPerPage", int(Configurator::PhotosPerPage1)},
                           {"projectPhotosPerPage", int(Configurator::PhotosPerPage3)},
                           {"data3DIncluded", true},
                           {"validatorDataIncluded", true},
                           {"outputType", 7}}
            << "ia,ib"
            << "il" << true << 0
            << QStringList{"1:L1",
                           "2:L2",
                           "11:L11",
                           "15:L15",
                           "3:L3@IA",
                           "5:L5@IA p91=0,manual=0",
                           "7:L7",
                           "3:L3@IB",
                           "5:L5@IB p91=0,manual=0",
                           "12:L12",
                           "16:L16",
                           "4:L4",
                           "5:L5@IL p91=0,manual=0",
                           "13:L13#0",
                           "13:L13#1",
                           "13:L13#2",
                           "14:L14",
                           "10:L10"};
}

void TestReportSetup::composition()
{
    QFETCH(QVariantMap, options);
    QFETCH(QString, sections);
    QFETCH(QString, laterals);
    QFETCH(bool, withProject);
    QFETCH(int, outputType);
    QFETCH(QStringList, parts);

    Configurator configurator;
    QHash<ReportPartType, QString> layouts;
    // Covers types 1 to 16 with a distinct name each, so the text shows which entry a layout was
    // taken from, even where it is not the entry of the part's own type.
    for (int type = 1; type <= 16; ++type)
        layouts.insert(ReportPartType(type), QStringLiteral("L%1").arg(type));
    configurator.setReportLayoutFiles(layouts);
    // setProperty() returns false for a name that is not a declared property, so a misspelt option
    // in a row fails here with its key as the message instead of being ignored.
    for (auto option = options.cbegin(); option != options.cend(); ++option)
        QVERIFY2(configurator.setProperty(qPrintable(option.key()), option.value()),
                 qPrintable(option.key()));
    if (withProject)
        configurator.setProject(m_fixture.project);
    configurator.setSectionInspections(inspections(sections));
    configurator.setLateralInspections(inspections(laterals));
    // The caller owns the returned setup; the scoped pointer frees it, and its parts with it, also
    // when a check below returns early.
    QScopedPointer<CReportSetup> setup(configurator.createReportSetup());
    QCOMPARE(describe(*setup), parts);
    QCOMPARE(int(setup->outputType()), outputType);
}

void TestReportSetup::newConfiguratorGivesBasicInclinationParts()
{
    Configurator configurator;
    configurator.setProject(m_fixture.project);
    configurator.setSectionInspections(inspections(QStringLiteral("ia,ib")));
    QScopedPointer<CReportSetup> setup(configurator.createReportSetup());
    QCOMPARE(int(setup->outputType()), 0);
    QVERIFY(setup->fileName().isEmpty());
    // No layout files were registered, so the layout after the colon is empty. With no option
    // touched, each section gets one inclination part with both P91 flags off, and no other part
    // is made.
    QCOMPARE(describe(*setup), (QStringList{"5:@IA p91=0,manual=0", "5:@IB p91=0,manual=0"}));
}

void TestReportSetup::contentsPartNamesTheScratchFileAndCarriesEveryOption()
{
    Configurator configurator;
    configurator.setProject(m_fixture.project);
    configurator.setTableOfContentsIncluded(true);
    configurator.setCompanyHeaderText(QStringLiteral("ACME Pipes"));
    configurator.setCompanyLogoFilePath(QStringLiteral("/logos/acme.png"));
    configurator.setFileName(QStringLiteral("/tmp/out.pdf"));
    configurator.setInclinationProtocol(Configurator::BasicInclinationProtocol);
    configurator.setShowInclinationCurve(true);
    configurator.setFitToPipeAltitude(true);
    configurator.setClassATolerance(25);
    configurator.setClassBTolerance(45);
    configurator.setClassCTolerance(65);
    configurator.setSectionInspections(inspections(QStringLiteral("ia")));
    QScopedPointer<CReportSetup> setup(configurator.createReportSetup());
    QCOMPARE(setup->fileName(), QStringLiteral("/tmp/out.pdf"));
    // One contents part and one inclination part for "ia". The casts below rely on this order,
    // contents first.
    QCOMPARE(setup->reportPartCount(), 2);
    const auto *toc = dynamic_cast<const CTableOfContentsSetup *>(setup->reportPartSetup(0));
    QVERIFY(toc);
    // The contents file lies in the system's temporary directory and is unrelated to the report's
    // own output path set above.
    QCOMPARE(toc->tocSourceFileName(), QDir(QDir::tempPath()).absoluteFilePath("TavrinTOC.txt"));
    QCOMPARE(toc->project(), m_fixture.project);
    const auto *inclination = dynamic_cast<const CInclinationSetup *>(setup->reportPartSetup(1));
    QVERIFY(inclination);
    QCOMPARE(inclination->companyHeaderText(), QStringLiteral("ACME Pipes"));
    QCOMPARE(inclination->companyLogoFilePath(), QStringLiteral("/logos/acme.png"));
    QVERIFY(inclination->m_showInclinationCurve);
    // This option was left alone, so it must stay false although the similar fitToPipeAltitude is
    // on; mixing up the two would show here.
    QVERIFY(!inclination->m_fitToLength);
    QVERIFY(inclination->m_fitToPipeAltitude);
    // The three tolerances have different values, so passing them on in the wrong order would be
    // noticed.
    QCOMPARE(inclination->m_classATolerance, 25.0);
    QCOMPARE(inclination->m_classBTolerance, 45.0);
    QCOMPARE(inclination->m_classCTolerance, 65.0);
}

// Generates main(), which creates the application object and runs the class. The .moc include
// after it is needed because a Q_OBJECT class is defined in a source file, and it has to follow
// the class definition.
QTEST_MAIN(TestReportSetup)
#include "tst_reportsetup.moc"
