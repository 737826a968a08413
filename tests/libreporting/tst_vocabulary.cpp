#include "libreporting/ccolumnnameextensions.h"
#include "libreporting/creportcontentnames.h"
#include "libreporting/creportgenerator.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/creportsetup.h"
#include "libreporting/datasources/cdesignerdatasource.h"
#include "libreporting/datasources/cgenericdatasource.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libreporting/setups/c3dsetup.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/clegendofclasssetup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/inspectionsummarysetup.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QTest>

#include <memory>

using namespace Tavrin::Reporting;

namespace {

// Both methods return null pointers, as providerSlot() compares only the address of the provider
// and never asks it for a template.
class NoTemplates : public ICatalogTemplateProvider
{
public:
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplate(const QString &) override
    {
        return {};
    }
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplateSync(const QString &) override
    {
        return {};
    }
};

// Rows without objects: navigation and the values that need no object.
class RowsOnly : public CGenericDataSource
{
public:
    RowsOnly(int rows) : CGenericDataSource(QStringLiteral("Rows")), m_rows(rows) { }
    int rowCount() const override { return m_rows; }
    // With a null object, every value other than "answered" has to come from the base class's
    // handling of a missing object.
    QSharedPointer<Tavrin::Database::CDomainObject> sourceObject() const override { return {}; }
    // Overriding this overload hides the other value() overloads of the base class. The using
    // declaration below brings back the one by column index, which genericValuesWithoutObject()
    // calls.
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override
    {
        if (column == QLatin1String("answered"))
            return QVariant(42);
        return CGenericDataSource::value(column, ok, role);
    }
    using CGenericDataSource::value;

private:
    int m_rows;
};

// Takes over the base constructors and reports no rows, since designerColumns() looks at nothing
// but the columns.
class Designer : public CDesignerDataSource
{
public:
    using CDesignerDataSource::CDesignerDataSource;
    int rowCount() const override { return 0; }
};

} // namespace

class TestReportVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void providerSlot();
    void metaTypesRegisterOnce();
    void errorCodes();
    void contentNamesAndExtensions();
    void setUpsKeepWhatTheyAreGiven();
    void nestedSetUpsAreDeletedWithTheirOwner();
    void genericNavigation_data();
    void genericNavigation();
    void rounding_data();
    void rounding();
    void genericValuesWithoutObject();
    void designerColumns();
};

void TestReportVocabulary::initTestCase()
{
    // Qt Test calls this once before the first test, and cleanupTestCase() once after the last, so
    // the library stays initialized for the whole run.
    Tavrin::Database::CDatabaseLibrary::initialize();
}

void TestReportVocabulary::cleanupTestCase()
{
    Tavrin::Database::CDatabaseLibrary::finalize();
}

void TestReportVocabulary::providerSlot()
{
    QVERIFY(!CReportingLibrary::catalogTemplateProvider());
    NoTemplates provider;
    CReportingLibrary::setCatalogTemplateProvider(&provider);
    QCOMPARE(CReportingLibrary::catalogTemplateProvider(), &provider);
    // The slot keeps a plain pointer to a local object. It must be cleared before the test ends,
    // or later users would reach a provider that no longer exists.
    CReportingLibrary::setCatalogTemplateProvider(nullptr);
    QVERIFY(!CReportingLibrary::catalogTemplateProvider());
}

void TestReportVocabulary::metaTypesRegisterOnce()
{
    CReportingLibrary::initialize();
    // Looks the type up by its spelled name at run time, as Qt does for the arguments of queued
    // connections. The spelling must match the registered one, including "const" and the asterisk.
    const int error = QMetaType::type("CReportGenerator::Error");
    const int setup = QMetaType::type("const CReportSetup*");
    QVERIFY(error != QMetaType::UnknownType);
    QVERIFY(setup != QMetaType::UnknownType);
    QCOMPARE(QMetaType::sizeOf(error), 4);
    // A second initialize() and a finalize() must not change the ids, because other code may have
    // stored them.
    CReportingLibrary::initialize();
    CReportingLibrary::finalize();
    QCOMPARE(QMetaType::type("CReportGenerator::Error"), error);
    QCOMPARE(QMetaType::type("const CReportSetup*"), setup);
    // The queued start of a run carries the set-up under that name.
    CReportSetup reportSetup;
    // fromValue() finds the id from the C++ type, while setup was found by name. Equal ids show
    // that both lead to the same registration.
    const QVariant carried = QVariant::fromValue<const CReportSetup *>(&reportSetup);
    QCOMPARE(carried.userType(), setup);
}

void TestReportVocabulary::errorCodes()
{
    // The codes are compared with literal numbers, so inserting or reordering error values fails
    // here even though the code would still compile.
    QCOMPARE(CReportGenerator::createErrorCode(CReportGenerator::ErrorGeneratingTableOfContents)
                     .errorCode(),
             0xA0105u);
    QCOMPARE(CReportGenerator::createErrorCode(CReportGenerator::ErrorLoadingReportLayoutFile)
                     .errorCode(),
             0xA0104u);
    // ErrorNone has to give a code that counts as no error, so callers can return the result of
    // createErrorCode() without a special case for success.
    QVERIFY(CReportGenerator::createErrorCode(CReportGenerator::ErrorNone).isNoError());
}

void TestReportVocabulary::contentNamesAndExtensions()
{
    // QCOMPARE needs the same type on both sides, hence the conversion to QString.
    QCOMPARE(QString(CReportContentNames::TABLE_OF_CONTENTS_DATA_SOURCE_ID), QStringLiteral("toc"));
    QCOMPARE(QString(CReportContentNames::PROJECT_3DPHOTO_DATA_SOURCE_ID),
             QStringLiteral("3DPhoto"));
    QCOMPARE(QString(CReportContentNames::COMPANY_HEADER_TEXT_PARAMETER_ID),
             QStringLiteral("Company-Text"));
    // The prefixes differ and are part of the text: two colons here, one before FullPhotoFileName
    // and none before Scale.
    QCOMPARE(CColumnNameExtensions::columnCaptionAlwaysIdentifier(),
             QStringLiteral("::CAP_ALWAYS"));
    QCOMPARE(CColumnNameExtensions::fullPhotoFileName(), QStringLiteral(":FullPhotoFileName"));
    QCOMPARE(CColumnNameExtensions::photo3DScale(), QStringLiteral("Scale"));
}

void TestReportVocabulary::setUpsKeepWhatTheyAreGiven()
{
    const QString layout = QStringLiteral("/layouts/SectionInspection.ncr");
    CSectionInspectionSetup section(layout, QStringLiteral("Header"), QStringLiteral("logo.png"),
                                    {}, {});
    QCOMPARE(section.type(), ReportPartTypeSectionInspection);
    QCOMPARE(section.layoutFileName(), layout);
    QCOMPARE(section.companyHeaderText(), QStringLiteral("Header"));
    QCOMPARE(section.companyLogoFilePath(), QStringLiteral("logo.png"));
    QVERIFY(section.sectionTypeColorPaletteMap().isEmpty());
    QCOMPARE(section.subReportPartCount(), 0);
    // Any index outside the list gives null, also 0 while there are no sub-parts and negative
    // ones.
    QVERIFY(!section.subReportPart(0));
    QVERIFY(!section.subReportPart(-1));

    CTableOfContentsSetup toc(layout, {}, {}, QStringLiteral("/tmp/TavrinTOC.txt"), {});
    QCOMPARE(toc.type(), ReportPartTypeTableOfContents);
    QCOMPARE(toc.tocSourceFileName(), QStringLiteral("/tmp/TavrinTOC.txt"));

    // The palette goes through the constructor as a map and must come back equal; the section
    // set-up above covers the empty one.
    const QMap<QString, QVariant> palette{{QStringLiteral("Sewer"), QStringLiteral("#ff0000")}};
    C3DSetup plan(layout, {}, {}, {}, palette, 3);
    QCOMPARE(plan.type(), ReportPartType3D);
    QCOMPARE(plan.sectionTypeColorPaletteMap(), palette);
    QCOMPARE(plan.indexOfThePhoto(), 3);

    CInclinationSetup inclination(layout, {}, {}, {}, {});
    QCOMPARE(inclination.type(), ReportPartTypeInclination);
    // These options are plain public members that the constructor does not take as arguments. They
    // must start as false and 0.0, so a caller sets just those it wants.
    QVERIFY(!inclination.m_isP91 && !inclination.m_isP91Manual
            && !inclination.m_showInclinationCurve);
    QVERIFY(!inclination.m_fitToLength && !inclination.m_fitToPipeAltitude);
    QCOMPARE(inclination.m_classATolerance, 0.0);
    QCOMPARE(inclination.m_classBTolerance, 0.0);
    QCOMPARE(inclination.m_classCTolerance, 0.0);

    // One class serves both kinds of summary and learns its type from the last argument, so each
    // type is tried.
    for (ReportPartType type : {ReportPartTypeSectionSummary, ReportPartTypeLateralSummary}) {
        InspectionSummarySetup summary(layout, {}, {}, {}, {}, type);
        QCOMPARE(summary.type(), type);
        QVERIFY(summary.inspections().isEmpty());
    }
    for (ReportPartType type :
         {ReportPartTypeLegendOfClassSection, ReportPartTypeLegendOfClassLateral})
        QCOMPARE(CLegendOfClassSetup(layout, {}, {}, {}, type).type(), type);
}

void TestReportVocabulary::nestedSetUpsAreDeletedWithTheirOwner()
{
    // Run under AddressSanitizer, a leak or a double deletion fails this.
    CReportSetup reportSetup;
    QCOMPARE(reportSetup.outputType(), OutputTypeInvalid);
    QVERIFY(reportSetup.fileName().isEmpty());
    auto *info = new CProjectInfoSetup(QStringLiteral("a.ncr"), {}, {}, {});
    auto *section = new CSectionInspectionSetup(QStringLiteral("b.ncr"), {}, {}, {}, {});
    auto *photos = new CProjectInfoSetup(QStringLiteral("c.ncr"), {}, {}, {});
    section->addSubReportPart(photos);
    section->addSubReportPart(new CProjectInfoSetup(QStringLiteral("d.ncr"), {}, {}, {}));
    // The sub-part is added after photos already belongs to section. It is still found through
    // section below, since the owner keeps the pointer and not a copy.
    photos->addSubReportPart(new CProjectInfoSetup(QStringLiteral("e.ncr"), {}, {}, {}));
    // A null part is ignored, which is why section counts 2 sub-parts below and not 3.
    section->addSubReportPart(nullptr);
    reportSetup.addReportPartSetup(info);
    reportSetup.addReportPartSetup(section);
    QCOMPARE(reportSetup.reportPartCount(), 2);
    QCOMPARE(reportSetup.reportPartSetup(1), section);
    QVERIFY(!reportSetup.reportPartSetup(2));
    QVERIFY(!reportSetup.reportPartSetup(-1));
    QCOMPARE(section->subReportPartCount(), 2);
    QCOMPARE(section->subReportPart(0)->subReportPart(0)->layoutFileName(),
             QStringLiteral("e.ncr"));
}

void TestReportVocabulary::genericNavigation_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no rows") << 0;
    QTest::newRow("three rows") << 3;
}

// Runs the same steps with 0 and with 3 rows, so the expectations are written in terms of rows.
// The source is valid only between open() and close().
void TestReportVocabulary::genericNavigation()
{
    QFETCH(int, rows);
    RowsOnly source(rows);
    QVERIFY(source.useApiOnly());
    QVERIFY(!source.isValid());
    QVERIFY(source.open());
    QVERIFY(source.isValid());
    QCOMPARE(source.recno(), 0);
    // Succeeds even without rows and leaves the position at 0, so its result does not tell whether
    // there is a row to read. seek(0) does tell: it fails when there are none.
    QVERIFY(source.first());
    QCOMPARE(source.recno(), 0);
    QCOMPARE(source.size(), rows);
    // False is expected on row 0 of three rows too, although next() does move on from there
    // further down. With this source a loop has to go by the result of next().
    QVERIFY(!source.hasNext());
    QCOMPARE(source.seek(0), rows > 0);
    QVERIFY(!source.previous());
    QCOMPARE(source.recno(), 0);
    // Goes to rows - 1, which is 2 for three rows and -1 for none, and succeeds in both cases.
    QVERIFY(source.last());
    QCOMPARE(source.recno(), rows - 1);
    QVERIFY(!source.next());
    QCOMPARE(source.recno(), rows - 1);
    // Positions outside 0 to rows - 1 are refused, and the check of recno() below shows that a
    // refused seek does not move.
    QVERIFY(!source.seek(rows));
    QVERIFY(!source.seek(-1));
    QCOMPARE(source.recno(), rows - 1);
    if (rows > 0) {
        QVERIFY(source.seek(1));
        QVERIFY(source.previous());
        QCOMPARE(source.recno(), 0);
        QVERIFY(source.next());
        QCOMPARE(source.recno(), 1);
    }
    QCOMPARE(source.columnCount(), 0);
    // The source lists no columns, and the lookup gives -2 even for "answered", whose value can be
    // read by name.
    QCOMPARE(source.columnIndexByName(QStringLiteral("answered")), -2);
    QVERIFY(source.columnName(0).isNull());
    QVERIFY(source.columnTitle(0).isNull());
    QVERIFY(source.update());
    QVERIFY(source.close());
    QVERIFY(!source.isValid());
}

void TestReportVocabulary::rounding_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QVariant>("expected");
    // A floating-point value becomes text with exactly the asked number of decimals, filled up
    // with zeros.
    QTest::newRow("2.0 with 3 places") << QVariant(2.0) << 3 << QVariant(QStringLiteral("2.000"));
    // At three decimals this is 1.234 and then 1.23. Passing through four decimals would give
    // 1.2345, 1.235 and in the end 1.24.
    QTest::newRow("1.23449 with 2 places")
            << QVariant(1.23449) << 2 << QVariant(QStringLiteral("1.23"));
    QTest::newRow("half away from zero")
            << QVariant(2.0005) << 3 << QVariant(QStringLiteral("2.001"));
    // A half goes away from zero on the negative side too, so the result is -2.001 and not -2.000.
    QTest::newRow("negative half") << QVariant(-2.0005) << 3 << QVariant(QStringLiteral("-2.001"));
    // 12.3456 is 12.346 at three decimals, which gives 12.35 at two.
    QTest::newRow("three decimals first")
            << QVariant(12.3456) << 2 << QVariant(QStringLiteral("12.35"));
    // An integer is printed as it is, whatever the places.
    QTest::newRow("int") << QVariant(7) << 2 << QVariant(QStringLiteral("7"));
    // 2 to the power of 40 does not fit into 32 bits, so a detour through int would lose it. The
    // shift starts from a qint64 for the same reason.
    QTest::newRow("64-bit") << QVariant(qint64(1) << 40) << 2
                            << QVariant(QStringLiteral("1099511627776"));
    QTest::newRow("unsigned") << QVariant(8u) << 2 << QVariant(QStringLiteral("8"));
    QTest::newRow("negative int") << QVariant(-3) << 3 << QVariant(QStringLiteral("-3"));
    // Booleans, text, invalid variants and infinity come back unchanged in value and type. The
    // text row holds a number on purpose, to show that strings are not parsed and rounded.
    QTest::newRow("boolean") << QVariant(true) << 2 << QVariant(true);
    QTest::newRow("text") << QVariant(QStringLiteral("12.3456")) << 2
                          << QVariant(QStringLiteral("12.3456"));
    QTest::newRow("invalid") << QVariant() << 2 << QVariant();
    QTest::newRow("infinite stays") << QVariant(qInf()) << 2 << QVariant(qInf());
}

void TestReportVocabulary::rounding()
{
    QFETCH(QVariant, value);
    QFETCH(int, places);
    QFETCH(QVariant, expected);
    const QVariant rounded = RowsOnly(0).roundValueToTheNumberOfPlaces(value, places);
    // The types are compared first because QVariant's comparison may convert between them, so the
    // number 7 could pass for the text "7".
    QCOMPARE(rounded.userType(), expected.userType());
    QCOMPARE(rounded, expected);
}

void TestReportVocabulary::genericValuesWithoutObject()
{
    RowsOnly source(2);
    QVERIFY(source.open());
    bool ok = false;
    // Asking by name without an object gives an invalid value but still sets ok to true; ok starts
    // as false so that this shows.
    QVERIFY(!source.value(QStringLiteral("OBJ_Key"), &ok).isValid());
    QVERIFY(ok);
    QVERIFY(source.primaryKeyValue().isNull());
    // Set to true first, so the check below proves that reading by index clears it. The source has
    // no columns, so index 0 is already outside.
    ok = true;
    QVERIFY(!source.value(0, &ok).isValid());
    QVERIFY(!ok);
    QCOMPARE(source.value(QStringLiteral("answered")), QVariant(42));
}

void TestReportVocabulary::designerColumns()
{
    // An invalid object type is accepted and simply yields no columns.
    Designer none(QStringLiteral("None"), Tavrin::Database::ObjectTypeInvalid);
    QCOMPARE(none.columnCount(), 0);
    QVERIFY(none.columnName(0).isNull());
    Designer project(QStringLiteral("Project"), Tavrin::Database::ObjectTypeProject);
    QCOMPARE(project.id(), QStringLiteral("Project"));
    QVERIFY(project.isEnabled());
    QCOMPARE(project.dataSourceObjectType(), Tavrin::Database::ObjectTypeProject);
    // Makes sure that the loop below has something to check, as it would pass unnoticed on an
    // empty list.
    QVERIFY(project.columnCount() > 10);
    QCOMPARE(project.columnCount() % 2, 0);
    // Columns come in pairs, a name at an even index and the same name with "::CAP" after it. The
    // even count checked above keeps i + 1 inside the list. The names at even indexes must rise
    // strictly, so a duplicate fails as well as a wrong order.
    for (int i = 0; i < project.columnCount(); i += 2) {
        QCOMPARE(project.columnName(i + 1), project.columnName(i) + QStringLiteral("::CAP"));
        if (i > 0)
            QVERIFY(project.columnName(i - 2) < project.columnName(i));
    }
    QVERIFY(project.columnName(-1).isNull());
    QVERIFY(project.columnName(project.columnCount()).isNull());
    QCOMPARE(project.columnIndexByName(QStringLiteral("PRJ_Key")), -2);
}

QTEST_MAIN(TestReportVocabulary)
#include "tst_vocabulary.moc"
