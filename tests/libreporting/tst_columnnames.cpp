/*
 * Checks how report column names such as "INS_Operator_REF/OP_Key" or "OBJ_Size1::CAP" turn into
 * printed values, using one small fixture project that is loaded once and shared by the tests.
 * initTestCase publishes the catalogue, two catalogue templates and the project through
 * process-wide setters, and cleanupTestCase withdraws them. The table-driven tests take their rows
 * from a slot with the suffix _data, and object() maps short names in those rows to domain
 * objects. The first tests call CColumnNameResolver directly, the later ones read through the
 * single-object and photo data sources, and the last one renders a PDF. Because the tests share
 * global state, a change to the template provider, the default locale or a pipe's flow direction
 * has to be undone for the tests that follow.
 */
#include "reportfixture.h"

#include "../testsupport/logcapture.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/creportcontentnames.h"
#include "libreporting/datasources/cpipeinspectionphotodatasource.h"
#include "libreporting/datasources/cprojectphotodatasource.h"
#include "libreporting/datasources/csingleobjectdatasource.h"
#include "libreporting/kit/ncreport.h"
#include "libsettings/appstate.h"
#include "libtemplates/ctemplatecolumn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QTest>

using namespace Tavrin::Database;
using namespace Tavrin::Reporting;

namespace {

// Switches the default locale for one scope. The destructor also runs when a failing QCOMPARE
// returns early. It goes back to the fixed locale that initTestCase sets, not to the one found on
// entry, so nested guards would not restore each other.
struct LocaleGuard
{
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. A helper that is not a test belongs outside that section, as object()
// does, or it may be picked up as a test.
class TestColumnNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void resolution_data();
    void resolution();
    void captionWithoutObject_data();
    void captionWithoutObject();
    void sizeToProjectUnit_data();
    void sizeToProjectUnit();
    void withoutProviderTheRawValueStands();
    void allColumnsAndObjectUnit();
    void singleObjectFunctions_data();
    void singleObjectFunctions();
    void singleObjectFlowArrow_data();
    void singleObjectFlowArrow();
    void singleObjectRows();
    void inspectionPhotos();
    void projectPhotos();
    void oversizedPhotoIsRefused();

private:
    // Returns a null pointer for a name it does not know.
    CDomainObjectPointer object(const QString &name);

    // Holds the copied catalogue, the generated project and the PDF, and deletes them when the
    // test object goes. It is declared first, so it is destroyed after m_project.
    QTemporaryDir m_dir;
    // Both doubles are registered globally by address, so they have to live until cleanupTestCase
    // has reset those pointers.
    TestFileNameProvider m_catalogs;
    TemplateProviderDouble m_templates;
    QSharedPointer<CProjectObject> m_project;
};

void TestColumnNames::initTestCase()
{
    // Dates, times and the choice of metres or feet depend on the default locale, so it is pinned
    // before anything is formatted. Otherwise "05/03/2026" would be expected on some machines
    // only.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QFile catalog(QStringLiteral(CORVANE_SOURCE_DIR "/tests/libprojectdb/data/textcatalog.xml"));
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    QVERIFY(writeCatalogFile(m_dir.filePath(QStringLiteral("textcatalog.xml")),
                             QString::fromUtf8(catalog.readAll())));
    // The file name registered here has to match the copy written above, because the catalogue
    // folder set below is the temporary directory.
    m_catalogs.add(QStringLiteral("cat-texts"), QStringLiteral("textcatalog.xml"));
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_catalogs);
    // QTemporaryDir::path() ends without a separator, so one is appended.
    Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
    CDatabaseLibrary::initialize();

    m_templates.templates.insert(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"),
                                 readTestTemplate(QStringLiteral("reporttemplate.xml")));
    m_templates.templates.insert(QStringLiteral("6e3d9f72-5b9c-4e4f-8a21-1b2c3d4e5f60"),
                                 readTestTemplate(QStringLiteral("reporttemplate-nokey.xml")));
    // value() returns a default, null entry for an absent key, so these checks catch a template
    // that could not be read before the tests run with it.
    QVERIFY(m_templates.templates.value(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f")));
    QVERIFY(m_templates.templates.value(QStringLiteral("6e3d9f72-5b9c-4e4f-8a21-1b2c3d4e5f60")));
    CReportingLibrary::setCatalogTemplateProvider(&m_templates);

    TestSupport::FixtureProject fixture;
    // The key "NAME" given here comes back in singleObjectRows as PRJ_Key and, with a prefix, as
    // the primary key "prj-NAME".
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("NAME"),
                                              QString::fromLatin1(reportProjectRows()),
                                              QString::fromLatin1(reportMetaRows()), fixture));
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
    Tavrin::AppState::instance()->setActiveProject(m_project);
}

void TestColumnNames::cleanupTestCase()
{
    // The active project is cleared before the project is unloaded, so that the global state does
    // not keep pointing at an unloaded one.
    Tavrin::AppState::instance()->setActiveProject({});
    CReportingLibrary::setCatalogTemplateProvider(nullptr);
    // cleanupTestCase also runs after a failed initTestCase, when the project may never have been
    // loaded.
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    CDatabaseLibrary::finalize();
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
}

// "project", "job", "s1", "s2", "i1" ... "i4", "o1" ... "o3", "op" (the operator of i1).
CDomainObjectPointer TestColumnNames::object(const QString &name)
{
    if (name == QLatin1String("project"))
        return m_project;
    if (name == QLatin1String("job"))
        return m_project->job(0);
    // Searches depth first through sections, inspections and observations, and the first match
    // wins. Sections are matched by their OBJ_PK column, the two lower levels by id().
    for (int s = 0; s < m_project->sectionCount(); ++s) {
        const auto section = m_project->section(s);
        if (section->readValue(QStringLiteral("OBJ_PK")).toString() == name)
            return section;
        for (int i = 0; i < section->inspectionCount(); ++i) {
            const auto inspection = section->inspection(i);
            if (inspection->id() == name)
                return inspection;
            // The operator lies outside the section tree, so it is reached by following the
            // reference of i1.
            if (name == QLatin1String("op") && inspection->id() == QLatin1String("i1"))
                return inspection->resolveExternalObject(QStringLiteral("INS_Operator_REF"));
            for (int o = 0; o < inspection->observationCount(); ++o) {
                if (inspection->observation(o)->id() == name)
                    return inspection->observation(o);
            }
        }
    }
    return {};
}

// An invalid expected value asks for a null result. In the column syntax, "/" steps through a
// reference and "::CAP" asks for the caption instead of the value.
void TestColumnNames::resolution_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("ok"); // -1: left as it was
    const QString s = QStringLiteral("Section");
    QTest::newRow("empty name") << "s1"
                                << "" << s << QVariant() << 0;
    // With nothing in front of the suffix there is no column to look up: "::CAP" yields empty
    // text, and the success flag is not written.
    QTest::newRow("caption alone") << "s1"
                                   << "::CAP" << s << QVariant(QString()) << -1;
    QTest::newRow("caption always alone") << "s1"
                                          << "::CAP_ALWAYS" << s << QVariant() << -1;
    // "none" becomes a null pointer in resolution(). A null object gives a null value but counts
    // as success, whereas the empty column name above counts as failure.
    QTest::newRow("null object") << "none"
                                 << "OBJ_Key" << s << QVariant() << 1;
    QTest::newRow("null object caption") << "none"
                                         << "OBJ_Key::CAP" << s << QVariant() << 1;
    QTest::newRow("text") << "s1"
                          << "OBJ_Key" << s << QVariant(QStringLiteral("S1")) << 1;
    QTest::newRow("caption") << "s1"
                             << "OBJ_Size1::CAP" << s << QVariant(QStringLiteral("Height")) << -1;
    // The suffix selects a second caption of the same column: OBJ_Size1 has "Height" for "::CAP"
    // and "Height in the grid" for "::CAP_PROFILE".
    QTest::newRow("caption of the grid") << "s1"
                                         << "OBJ_Size1::CAP_PROFILE" << s
                                         << QVariant(QStringLiteral("Height in the grid")) << -1;
    QTest::newRow("caption of a dotted column")
            << "s1"
            << "OBJ_Dotted&Name::CAP" << s << QVariant(QStringLiteral("Dotted caption")) << -1;
    QTest::newRow("caption of an unknown column")
            << "s1"
            << "OBJ_Nothing::CAP" << s << QVariant(QString()) << -1;
    QTest::newRow("caption of a reference column")
            << "s1"
            << "OBJ_FromNode_REF::CAP" << s << QVariant(QStringLiteral("From node")) << -1;
    QTest::newRow("caption through a reference") << "i1"
                                                 << "INS_Operator_REF/OP_Key::CAP" << s
                                                 << QVariant(QStringLiteral("Operator key")) << -1;
    QTest::newRow("value through a reference")
            << "i1"
            << "INS_Operator_REF/OP_Key" << s << QVariant(QStringLiteral("OP-7")) << 1;
    // A reference that leads nowhere reports failure, unlike a null object passed in from the
    // start.
    QTest::newRow("empty reference") << "i3"
                                     << "INS_Operator_REF/OP_Key" << s << QVariant() << 0;
    // A reference has no printable value of its own, so a path that ends on one fails.
    QTest::newRow("reference as last level") << "i1"
                                             << "INS_Operator_REF" << s << QVariant() << 0;
    // The doubled slash leaves an empty level between the two names. It is not skipped, so the
    // path fails although both names are valid.
    QTest::newRow("empty level") << "i1"
                                 << "INS_Operator_REF//OP_Key" << s << QVariant() << 0;
    // OBJ_Key holds a plain value and no reference, so resolution stops there with "S1" and
    // ignores the rest of the path.
    QTest::newRow("later levels unused")
            << "s1"
            << "OBJ_Key/OBJ_Size1" << s << QVariant(QStringLiteral("S1")) << 1;
    // The unit comes from the column's definition: the same 250 prints as "250 mm" here, while
    // OBJ_Size2 has no unit and stays the bare number 300.
    QTest::newRow("size with unit") << "s1"
                                    << "OBJ_Size1" << s << QVariant(QStringLiteral("250 mm")) << 1;
    QTest::newRow("size without unit") << "s1"
                                       << "OBJ_Size2" << s << QVariant(300) << 1;
    // An empty size stays null, so a report does not print a lone unit.
    QTest::newRow("empty size") << "s2"
                                << "OBJ_Size1" << s << QVariant() << 1; // null
    // The digits are chosen to expose single precision: near 5.4 million a float moves in steps of
    // 0.5, so the value would come out as 5432123.5.
    QTest::newRow("decimal in double precision")
            << "s1"
            << "OBJ_Length" << s << QVariant(QStringLiteral("5432123.45")) << 1;
    QTest::newRow("decimal rounded")
            << "i1"
            << "INS_InspectedLength" << s << QVariant(QStringLiteral("3.142")) << 1;
    QTest::newRow("empty decimal") << "i2"
                                   << "INS_InspectedLength" << s << QVariant(QString()) << 1;
    QTest::newRow("boolean true") << "i1"
                                  << "INS_Flushed" << s << QVariant(QStringLiteral("true")) << 1;
    QTest::newRow("boolean false") << "i2"
                                   << "INS_Flushed" << s << QVariant(QStringLiteral("false")) << 1;
    QTest::newRow("date with format")
            << "i1"
            << "INS_StartDate" << s << QVariant(QStringLiteral("04.03.2026")) << 1;
    // Without a format in the template the default locale decides: British English puts the day
    // first, so 5 March prints as "05/03/2026".
    QTest::newRow("date in the locale's format")
            << "i1"
            << "INS_EndDate" << s << QVariant(QStringLiteral("05/03/2026")) << 1;
    QTest::newRow("time without format")
            << "i1"
            << "INS_StartTime" << s << QVariant(QStringLiteral("10:05")) << 1;
    QTest::newRow("list entry") << "s1"
                                << "OBJ_Material" << s
                                << QVariant(QStringLiteral("Polyvinyl chloride")) << 1;
    // A code that its list does not contain is printed as stored, while the known code PVC in the
    // row above becomes its long text.
    QTest::newRow("list without the value")
            << "s2"
            << "OBJ_Material" << s << QVariant(QStringLiteral("XYZ")) << 1;
    QTest::newRow("list by internal value")
            << "i1"
            << "INS_Weather" << s << QVariant(QStringLiteral("Dry weather")) << 1;
    // A column that the template does not define reads as null and still counts as resolved.
    QTest::newRow("column not in the template") << "s1"
                                                << "OBJ_Zone" << s << QVariant() << 1;
    // The template offers no columns for pipe observations, as allColumnsAndObjectUnit checks, so
    // the stored code is returned unformatted.
    QTest::newRow("observation without view")
            << "o1"
            << "OBS_OpCode" << s << QVariant(QStringLiteral("BAB")) << 1;
}

void TestColumnNames::resolution()
{
    QFETCH(QString, objectName);
    QFETCH(QString, column);
    QFETCH(QString, dataSource);
    QFETCH(QVariant, expected);
    QFETCH(int, ok);
    const CDomainObjectPointer target =
            objectName == QLatin1String("none") ? CDomainObjectPointer() : object(objectName);
    // object() gives null for a mistyped name too. This check keeps such a row from passing as the
    // null object case.
    QVERIFY(objectName == QLatin1String("none") || target);
    // The two flags start with opposite values and go through identical calls. If the resolver
    // writes its flag, both end up equal; if it leaves it alone, they stay true and false, which
    // is what the rows with -1 demand.
    bool okFlag = true;
    bool okUntouched = false;
    // Has to exist before the calls, since it can only collect what is logged during its lifetime.
    LogCapture log;
    const QVariant value =
            CColumnNameResolver::valueFromColumn(target, column, dataSource, &okFlag);
    CColumnNameResolver::valueFromColumn(target, column, dataSource, &okUntouched);
    // A column is asked only for what it keeps: no warning for a format it cannot have.
    const QStringList asked = log.linesContaining(QStringLiteral("non-display-formattable"));
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
    // An invalid expectation stands for a null value: invalid, or a column read empty.
    if (expected.isValid())
        QCOMPARE(value.toString(), expected.toString());
    else
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
    if (ok == -1) {
        QVERIFY(okFlag);
        QVERIFY(!okUntouched);
    } else {
        QCOMPARE(okFlag, ok == 1);
    }
}

// With no object at hand, the object type and the role have to come from the data source name.
// "::CAP_ALWAYS" is the suffix that still yields a caption then.
void TestColumnNames::captionWithoutObject_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("manager's role") << "P_Type::CAP_ALWAYS"
                                    << "ParticipantManager" << QVariant(QStringLiteral("Manager"));
    QTest::newRow("client's role") << "P_Type::CAP_ALWAYS"
                                   << "ParticipantClient" << QVariant(QStringLiteral("Client"));
    // The name ParticipantContractor maps to the key "CON". The role list has no entry for it, so
    // the key itself is printed, while the manager and client rows get their list texts.
    QTest::newRow("role missing in the list")
            << "P_Type::CAP_ALWAYS"
            << "ParticipantContractor" << QVariant(QStringLiteral("CON"));
    QTest::newRow("plain column") << "P_Name1::CAP_ALWAYS"
                                  << "ParticipantManager"
                                  << QVariant(QStringLiteral("Participant name"));
    QTest::newRow("project column") << "PRJ_Key::CAP_ALWAYS"
                                    << "Project" << QVariant(QStringLiteral("Project name"));
    // The project stands for no list entry: its list column prints its caption.
    QTest::newRow("list column of the project")
            << "PRJ_Type::CAP_ALWAYS"
            << "Project" << QVariant(QStringLiteral("Project type"));
    QTest::newRow("other data source") << "OBJ_Key::CAP_ALWAYS"
                                       << "Section" << QVariant();
    // Here the result is invalid, whereas an unknown column asked with "::CAP" on a real object
    // gives empty text.
    QTest::newRow("unknown column") << "PRJ_Nothing::CAP_ALWAYS"
                                    << "Project" << QVariant();
}

void TestColumnNames::captionWithoutObject()
{
    QFETCH(QString, column);
    QFETCH(QString, dataSource);
    QFETCH(QVariant, expected);
    // No flag is passed, so the resolver also has to cope with a null pointer for it.
    const QVariant value = CColumnNameResolver::valueFromColumn({}, column, dataSource, nullptr);
    // Validity is compared first because an invalid variant also converts to an empty string, and
    // the text comparison alone could not tell the two apart.
    QCOMPARE(value.isValid(), expected.isValid());
    QCOMPARE(value.toString(), expected.toString());
}

// Results are text with two decimals, in metres or feet. For example, 250 mm is 0.25 m, and 0.25 /
// 0.3048 = 0.820 gives "0.82" ft; 10 inch is 0.254 m, printed "0.25", or 10 / 12 = 0.833 ft,
// printed "0.83".
void TestColumnNames::sizeToProjectUnit_data()
{
    QTest::addColumn<bool>("feet");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mm in metres") << false << 250.0 << "mm"
                                  << "0.25";
    QTest::newRow("mm in feet") << true << 250.0 << "mm"
                                << "0.82";
    QTest::newRow("inch in metres") << false << 10.0 << "inch"
                                    << "0.25";
    QTest::newRow("inch in feet") << true << 10.0 << "inch"
                                  << "0.83";
    QTest::newRow("in") << false << 10.0 << "in"
                        << "0.25";
    QTest::newRow("cm") << false << 30.0 << "cm"
                        << "0.30";
    QTest::newRow("ft in metres") << false << 1.0 << "ft"
                                  << "0.30";
    // A unit that is not recognised leaves the number unscaled, so 1.5 becomes "1.50" and only the
    // decimals change.
    QTest::newRow("unknown unit counts as metres") << false << 1.5 << "yard"
                                                   << "1.50";
}

void TestColumnNames::sizeToProjectUnit()
{
    QFETCH(bool, feet);
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    // The project unit follows the default locale: United States English gives feet, British
    // English metres. The guard has to last to the end of the function, because the checks on the
    // section below depend on it too.
    LocaleGuard locale(feet ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(CColumnNameResolver::convertSizeUnitToProjectUnit(value, unit).toString(), expected);
    // The section's own size through its column's unit.
    QCOMPARE(CColumnNameResolver::sizeToProjectUnit(object(QStringLiteral("s1")),
                                                    QStringLiteral("OBJ_Size1"))
                     .toString(),
             feet ? QStringLiteral("0.82") : QStringLiteral("0.25"));
    // OBJ_Length does hold a value on s1, so the invalid result comes from the column and not from
    // empty data.
    QVERIFY(!CColumnNameResolver::sizeToProjectUnit(object(QStringLiteral("s1")),
                                                    QStringLiteral("OBJ_Length"))
                     .isValid());
    // An empty size converts to an invalid variant and not to "0.00", which would read like a
    // measurement.
    QVERIFY(!CColumnNameResolver::sizeToProjectUnit(object(QStringLiteral("s2")),
                                                    QStringLiteral("OBJ_Size1"))
                     .isValid());
}

// Without a template provider there are no column definitions. Values then fall back to what is
// stored, with success, while captions become empty and a message is logged.
void TestColumnNames::withoutProviderTheRawValueStands()
{
    CReportingLibrary::setCatalogTemplateProvider(nullptr);
    LogCapture log;
    bool ok = false;
    // With the provider in place, the same column of s1 prints "Polyvinyl chloride".
    QCOMPARE(CColumnNameResolver::valueFromColumn(object(QStringLiteral("s1")),
                                                  QStringLiteral("OBJ_Material"),
                                                  QStringLiteral("Section"), &ok),
             QVariant(QStringLiteral("PVC")));
    QVERIFY(ok);
    QCOMPARE(CColumnNameResolver::valueFromColumn(object(QStringLiteral("s1")),
                                                  QStringLiteral("OBJ_Material::CAP"),
                                                  QStringLiteral("Section"), &ok),
             QVariant(QString()));
    QVERIFY(log.content().contains(QLatin1String("[ColumnNameResolver]getColumn has null domain "
                                                 "object or null catalog template object")));
    // Later tests expect template captions such as "Job name", so the provider has to be back
    // before they run.
    CReportingLibrary::setCatalogTemplateProvider(&m_templates);
}

void TestColumnNames::allColumnsAndObjectUnit()
{
    const auto catalogTemplate =
            m_templates.templates.value(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"));
    const QList<Tavrin::Templates::CTemplateColumn *> columns =
            CColumnNameResolver::getAllColumnsFromObjectTypeAndCatalog(ObjectTypeLateral,
                                                                       catalogTemplate);
    // The count and the first column are tied to the lateral columns in reporttemplate.xml, so a
    // change to that file can require a change here.
    QCOMPARE(columns.size(), 8);
    QCOMPARE(columns.first()->boundColumn(), QStringLiteral("OBJ_Key"));
    // An object type for which the template has no columns gives an empty list.
    QVERIFY(CColumnNameResolver::getAllColumnsFromObjectTypeAndCatalog(ObjectTypePipeObservation,
                                                                       catalogTemplate)
                    .isEmpty());
    QVERIFY(CColumnNameResolver::getAllColumnsFromObjectTypeAndCatalog(ObjectTypeNode,
                                                                       catalogTemplate)
                    .isEmpty());
    QCOMPARE(CColumnNameResolver::getObjectUnit(object(QStringLiteral("s1"))),
             QVariant(QStringLiteral("mm")));
    // An inspection has no size unit. The result is an empty string and not an invalid variant,
    // and this comparison tells them apart.
    QCOMPARE(CColumnNameResolver::getObjectUnit(object(QStringLiteral("i1"))), QVariant(QString()));
    QCOMPARE(CColumnNameResolver::getObjectTypeFromDatasourceName(QStringLiteral("Job")),
             ObjectTypeJob);
    QCOMPARE(CColumnNameResolver::getKeyFromDatasourceName(QStringLiteral("ParticipantContractor")),
             QStringLiteral("CON"));
    QString name = QStringLiteral("OBJ_Key::CAP");
    // The identifier is matched by case. A miss must leave the name as it is, because the next
    // call still needs the suffix in order to cut it off in place.
    QVERIFY(!CColumnNameResolver::chopIfColumnContainsGivenIdentifier(name,
                                                                      QStringLiteral("::cap")));
    QVERIFY(CColumnNameResolver::chopIfColumnContainsGivenIdentifier(name,
                                                                     QStringLiteral("::CAP")));
    QCOMPARE(name, QStringLiteral("OBJ_Key"));
}

// Parentheses after the name call a function of the data source instead of reading a column.
void TestColumnNames::singleObjectFunctions_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("downstream") << "i1"
                                << "INS_InspectionDir()" << QVariant(QStringLiteral("MH1->MH2"));
    // The inspection arrow always points right and the node order changes with the direction.
    // INS_FlowDir() works the other way round: the nodes keep their order and the arrow turns.
    QTest::newRow("upstream") << "i2"
                              << "INS_InspectionDir()" << QVariant(QStringLiteral("MH2->MH1"));
    QTest::newRow("against the flow") << "i1"
                                      << "INS_FlowDir()" << QVariant(QStringLiteral("MH1<-MH2"));
    QTest::newRow("argument ignored") << "i1"
                                      << "INS_FlowDir(x)" << QVariant(QStringLiteral("MH1<-MH2"));
    QTest::newRow("no direction") << "i4"
                                  << "INS_InspectionDir()" << QVariant(QString());
    // With only one node known the result is empty, not half an arrow.
    QTest::newRow("no to node, direction") << "i3"
                                           << "INS_InspectionDir()" << QVariant(QString());
    QTest::newRow("no to node, flow") << "i3"
                                      << "INS_FlowDir()" << QVariant(QString());
    // Each name is followed by a line break, including the last one, so two videos end in "B.mp4"
    // and a newline.
    QTest::newRow("videos") << "i1"
                            << "INS_VideoName()" << QVariant(QStringLiteral("A.mp4\nB.mp4\n"));
    QTest::newRow("no videos") << "i2"
                               << "INS_VideoName()" << QVariant(QString());
    // The function returns the cleaning method of i1 as text; i2 yields the number 1 instead, and
    // i3, which has neither, yields null.
    QTest::newRow("cleaning method") << "i1"
                                     << "INS_Cleaned()" << QVariant(QStringLiteral("HP"));
    QTest::newRow("cleaned") << "i2"
                             << "INS_Cleaned()" << QVariant(1);
    QTest::newRow("neither") << "i3"
                             << "INS_Cleaned()" << QVariant();
    // Without parentheses the name is an ordinary column, so the fallback between method and flag
    // does not apply.
    QTest::newRow("plain cleaned column") << "i1"
                                          << "INS_Cleaned" << QVariant();
    QTest::newRow("operator key") << "i1"
                                  << "INS_Operator_REF()" << QVariant(QStringLiteral("OP-7"));
    // Where the operator offers no key, the function falls back to the name.
    QTest::newRow("operator name without key column")
            << "i2"
            << "INS_Operator_REF()" << QVariant(QStringLiteral("Alice"));
    QTest::newRow("unknown function") << "i1"
                                      << "INS_Nothing()" << QVariant();
    // Function names are matched by case, and an unmatched name gives null.
    QTest::newRow("function in other case") << "i1"
                                            << "ins_flowdir()" << QVariant();
    QTest::newRow("not a pipe inspection") << "project"
                                           << "INS_FlowDir()" << QVariant(QString());
}

void TestColumnNames::singleObjectFunctions()
{
    QFETCH(QString, objectName);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    // The project row uses the inspection source id as well, so the type of the object is the only
    // thing that differs there.
    CSingleObjectDataSource source(object(objectName),
                                   CReportContentNames::SECTION_INSPECTION_DATA_SOURCE_ID);
    QVERIFY(source.open());
    const QVariant value = source.value(column);
    if (expected.isValid())
        QCOMPARE(value.toString(), expected.toString());
    else
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
    // The shared function table never grows from a lookup.
    QCOMPARE(source.executeFunction(QStringLiteral("INS_Nothing")), QVariant());
}

// Only the value 2 turns the arrow. It has to be recognised as an integer, as text and as a real,
// while an absent or empty direction counts as flowing from the first node to the second.
void TestColumnNames::singleObjectFlowArrow_data()
{
    QTest::addColumn<QVariant>("flow");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with the flow") << QVariant(1) << "MH1->MH2";
    QTest::newRow("no flow given") << QVariant() << "MH1->MH2";
    QTest::newRow("empty text") << QVariant(QString()) << "MH1->MH2";
    QTest::newRow("against, as a number") << QVariant(2) << "MH1<-MH2";
    QTest::newRow("against, as text") << QVariant(QStringLiteral("2")) << "MH1<-MH2";
    QTest::newRow("against, as a real") << QVariant(2.0) << "MH1<-MH2";
}

void TestColumnNames::singleObjectFlowArrow()
{
    QFETCH(QVariant, flow);
    QFETCH(QString, expected);
    // The pipe's flow direction sets the arrow; the from node always comes first.
    const CDomainObjectPointer pipe = object(QStringLiteral("s1"));
    QVERIFY(pipe);
    const QVariant before = pipe->readValue(QStringLiteral("OBJ_FlowDir"));
    pipe->updateValue(QStringLiteral("OBJ_FlowDir"), flow);
    // i2 is inspected upstream and prints "MH2->MH1" for its inspection direction, so this also
    // shows that the flow text does not follow the inspection's node order.
    CSingleObjectDataSource source(object(QStringLiteral("i2")),
                                   CReportContentNames::SECTION_INSPECTION_DATA_SOURCE_ID);
    const QString value = source.value(QStringLiteral("INS_FlowDir()")).toString();
    // The old direction is written back before the comparison, since a failing QCOMPARE returns at
    // once and would leave the shared pipe changed for later rows.
    pipe->updateValue(QStringLiteral("OBJ_FlowDir"), before);
    QCOMPARE(value, expected);
}

void TestColumnNames::singleObjectRows()
{
    CSingleObjectDataSource project(m_project, CReportContentNames::PROJECT_DATA_SOURCE_ID);
    QCOMPARE(project.size(), 1);
    QVERIFY(project.open());
    QCOMPARE(project.value(QStringLiteral("PRJ_Key")), QVariant(QStringLiteral("NAME")));
    QCOMPARE(project.primaryKeyValue(), QStringLiteral("prj-NAME"));
    CSingleObjectDataSource job(m_project->job(0), CReportContentNames::JOB_DATA_SOURCE_ID);
    // Read without a call to open(): the single row is available from construction.
    QCOMPARE(job.value(QStringLiteral("JOB_Key::CAP")), QVariant(QStringLiteral("Job name")));
    // A null object makes an empty source with no rows and a null primary key.
    CSingleObjectDataSource nothing({}, CReportContentNames::PARTICIPANT_MANAGER_DATA_SOURCE_ID);
    QCOMPARE(nothing.size(), 0);
    QVERIFY(nothing.primaryKeyValue().isNull());
}

void TestColumnNames::inspectionPhotos()
{
    const auto inspection =
            qSharedPointerDynamicCast<CPipeInspectionObject>(object(QStringLiteral("i1")));
    CPipeInspectionPhotoDataSource source(
            inspection, CReportContentNames::PIPE_OBSERVATION_PHOTO_DATA_SOURCE_ID);
    // The number of rows is known before open() is called.
    QCOMPARE(source.size(), 3);
    QVERIFY(source.open());
    // Rows in photo order: o1 (remark added), o2 (its code places the remark), o3 (no remark).
    const QStringList observations{QStringLiteral("Crack / see photo"),
                                   QStringLiteral("Crack see joint"), QStringLiteral("Deposit")};
    // Whole distances come back from the database as integers and still print with two places.
    const QStringList distances{QStringLiteral("12.35"), QStringLiteral("2.00"),
                                QStringLiteral("7.00")};
    const QStringList files{QStringLiteral("S1_1.jpg"), QStringLiteral("S1_2.jpg"),
                            QStringLiteral("S1_3.jpg")};
    int row = 0;
    QVERIFY(source.first());
    do {
        bool ok = false;
        // A leading colon marks a pseudo column that the data source computes itself instead of
        // resolving it on the photo object.
        QCOMPARE(source.value(QStringLiteral(":PhotoFileName"), &ok).toString(), files.at(row));
        QVERIFY(ok);
        QVERIFY(source.value(QStringLiteral(":FullPhotoFileName"))
                        .toString()
                        .endsWith(QStringLiteral("/") + files.at(row)));
        // "/S1_1.jpg" on its own would have exactly one character more than the file name, so a
        // longer result proves that a folder precedes the slash.
        QVERIFY(source.value(QStringLiteral(":FullPhotoFileName")).toString().size()
                > files.at(row).size() + 1);
        // The remark is joined by this data source: for the first photo the project source below
        // returns just "Crack".
        QCOMPARE(source.value(QStringLiteral("OMM_Observation_FK/OBS_Observation")).toString(),
                 observations.at(row));
        QCOMPARE(source.value(QStringLiteral("OMM_Observation_FK/OBS_Distance")).toString(),
                 distances.at(row));
        ++row;
    } while (source.next());
    // Makes sure that next() stopped after the third row and not earlier, which the checks inside
    // the loop could not notice.
    QCOMPARE(row, 3);
    // Other letter case is no pseudo column.
    bool ok = true;
    QVERIFY(!source.value(QStringLiteral(":photofilename"), &ok).isValid());

    const auto empty =
            qSharedPointerDynamicCast<CPipeInspectionObject>(object(QStringLiteral("i2")));
    CPipeInspectionPhotoDataSource none(empty, QStringLiteral("PipeObservationPhoto"));
    QCOMPARE(none.size(), 0);
    QVERIFY(none.open());
    // Preset to true, so the check below proves that reading without a current row actively
    // reports failure.
    ok = true;
    QVERIFY(!none.value(QStringLiteral(":PhotoFileName"), &ok).isValid());
    QVERIFY(!ok);
}

void TestColumnNames::projectPhotos()
{
    CProjectPhotoDataSource source(m_project, CReportContentNames::PROJECT_PHOTO_DATA_SOURCE_ID);
    QCOMPARE(source.size(), 3);
    QVERIFY(source.open());
    // Read straight after open(), without first(): the source already stands on its first row.
    QCOMPARE(source.value(QStringLiteral(":PhotoFileName")).toString(), QStringLiteral("S1_1.jpg"));
    // Printed as the resolution gives them: no rounding, no remark.
    QCOMPARE(source.value(QStringLiteral("OMM_Observation_FK/OBS_Observation")).toString(),
             QStringLiteral("Crack"));
    // The inspection source prints this same distance as "12.35".
    QCOMPARE(source.value(QStringLiteral("OMM_Observation_FK/OBS_Distance")).toDouble(), 12.3456);
}

void TestColumnNames::oversizedPhotoIsRefused()
{
    const auto inspection =
            qSharedPointerDynamicCast<CPipeInspectionObject>(object(QStringLiteral("i1")));
    // Serves only to find out where the data source expects the photo files, so that the test can
    // put its own images there.
    CPipeInspectionPhotoDataSource probe(inspection, QStringLiteral("PipeObservationPhoto"));
    QVERIFY(probe.open());
    const QString first = probe.value(QStringLiteral(":FullPhotoFileName")).toString();
    QVERIFY(QDir().mkpath(QFileInfo(first).absolutePath()));
    // Only the width is extreme: 30000 x 2 is 60,000 pixels at one bit each, roughly 7.5 kB of
    // data. The refusal therefore has to look at the dimensions and not at the file size.
    QImage huge(30000, 2, QImage::Format_Mono);
    huge.fill(0);
    // The format is named explicitly because the path ends in ".jpg", from which Qt would
    // otherwise choose JPEG.
    QVERIFY(huge.save(first, "PNG"));
    QImage fine(64, 48, QImage::Format_RGB32);
    fine.fill(Qt::darkGray);
    // Moves to the second photo, which gets an image of ordinary size to be rendered in the same
    // run.
    probe.next();
    QVERIFY(fine.save(probe.value(QStringLiteral(":FullPhotoFileName")).toString(), "PNG"));
    NCReport report;
    // The source names in the layout have to equal the id given to the data source below. The part
    // after the first dot is the column, here a pseudo column and a path through a reference.
    QVERIFY(report.setReportDefXml(QStringLiteral(R"(<report>
  <detail dataSource="PipeObservationPhoto">
    <band height="60">
      <image x="0" y="0" width="80" height="50" source="PipeObservationPhoto.:FullPhotoFileName"/>
      <field x="90" y="0" width="90" height="8" source="PipeObservationPhoto.OMM_Observation_FK/OBS_Observation"/>
    </band>
  </detail>
</report>)")));
    // A new source is used because the probe has already moved on to its second row.
    report.addDataSource(
            new CPipeInspectionPhotoDataSource(inspection, QStringLiteral("PipeObservationPhoto")));
    LogCapture log;
    // A refused image must not fail the report: the run still succeeds and the PDF is written.
    QVERIFY2(report.runReportToPdfWriter(m_dir.filePath(QStringLiteral("photos.pdf"))),
             qPrintable(report.lastErrorMsg()));
    QVERIFY(log.content().contains(QLatin1String("30000x2 pixels is too large")));
    // One entry means that the refused photo is reported once and the 64 x 48 image not at all.
    QCOMPARE(log.content().count(QLatin1String("too large")), 1);
}

// Creates the application object that image and PDF output rely on. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestColumnNames)
#include "tst_columnnames.moc"
