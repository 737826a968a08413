/*
 * Runs the data sources that feed report pages against a project database made by the fixture, and
 * compares row counts, cursor moves and column values with known results. A source is given its
 * objects or text, usually opened, moved with next() or seek(), and read by column name; names
 * ending in parentheses are computed functions. The database tests share one fixture, set up once
 * and extended with a few rows that the expected counts rely on. Tests that change shared state,
 * namely the template table and the translator's language, put it back through scope guards.
 */
#include "reportfixture.h"

#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/datasources/collectiondatasource.h"
#include "libreporting/datasources/cproject3ddatasource.h"
#include "libreporting/datasources/cproject3dlegenddatasource.h"
#include "libreporting/datasources/csingleobjectdatasource.h"
#include "libreporting/datasources/inspectionsectionlateraldatasource.h"
#include "libreporting/datasources/inspectionsummarydatasource.h"
#include "libreporting/datasources/legenddatasource.h"
#include "libreporting/datasources/translationdatasource.h"
#include "libreporting/datasources/validatordatasource.h"
#include "libreporting/setups/c3dsetup.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

using namespace Tavrin::Database;
using namespace Tavrin::Reporting;

namespace {

// Collects the ids in row order. An empty source is left before first(), because the do loop reads
// a row before it asks for the next one. Afterwards the source stands on its last row.
QStringList ids(CollectionDataSource &source)
{
    QStringList rows;
    if (source.rowCount() == 0)
        return rows;
    source.first();
    do {
        rows << source.sourceObject()->id();
    } while (source.next());
    return rows;
}

// The colour is fixed so that a test can expect it from the foreground role. Leaving out b gives a
// null second text.
Tavrin::Templates::CTemplateLegendDataItem legendItem(double from, double to, const QString &a,
                                                      const QString &b = QString())
{
    Tavrin::Templates::CTemplateLegendDataItem item;
    item.numberFrom = from;
    item.numberTo = to;
    item.color = QStringLiteral("#ff8000");
    item.textA = a;
    item.textB = b;
    return item;
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a slot once for each row of
// its _data namesake. The fixture is shared between them, so a test that alters it has to undo the
// change.
class TestReportDataSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void collectionFollowsTheMasterRow_data();
    void collectionFollowsTheMasterRow();
    void collectionNavigationAndColumns();
    void summaryFunctions_data();
    void summaryFunctions();
    void summaryLengthsAgreeWithSqlite();
    void summaryFieldsAndRows();
    void sectionLateralSource_data();
    void sectionLateralSource();
    void flowArrowReadsTheStoredCode_data();
    void flowArrowReadsTheStoredCode();
    void everyCaptionHasItsDefault();
    void captionsComeFromTheirKeysInTheCurrentLanguage();
    void legendRowsAndLineEstimate();
    void validatorPagesFitAndJoinBack();
    void validatorSmallCases();
    void plan3DSourceReadsThePhotoAndItsMetadata();
    void plan3DLegendRows_data();
    void plan3DLegendRows();

private:
    QList<CollectionDataSource::ObjectPointer> observationsOf(const QStringList &inspections);

    // Declared before m_fixture and therefore destroyed after it, so the folder is still there
    // while the fixture is being destroyed.
    QTemporaryDir m_dir;
    RunProjectFixture m_fixture;
};

// Runs once before the tests; if it fails, Qt Test skips them. The extra rows are chosen for the
// summary counts: the media of oc1 belong to an inspection whose media must not count, while va1
// and mec must.
void TestReportDataSources::initTestCase()
{
    // IC2 (control flags 5) holds a photo, a video and an inclination measurement; IA a video.
    QVERIFY(m_fixture.setUp(
            m_dir.path(),
            QStringLiteral(
                    "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                    "OBS_Observation, OBS_Distance, OBS_SortOrder) VALUES "
                    "('oc1','ic2','BAB','Crack',3,5);"
                    "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, "
                    "OMM_FileName, OMM_SortOrder) VALUES ('pc1','oc1','PI1','3','SC_1.jpg',3),"
                    "('vc1','oc1','CLI','4','SC.mp4',4),('va1','oa1','CLI','5','SA.mp4',5);"
                    "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_X_AxisUnit, "
                    "MES_SortOrder) VALUES ('mec','ic2','INC','m',2);")));
}

void TestReportDataSources::cleanupTestCase()
{
    m_fixture.tearDown();
}

// Puts each inspection directly before its own observations. The result is a flat list of mixed
// types, and the expected row orders depend on this sequence, for example ia, oa1, oa2 for IA
// alone.
QList<CollectionDataSource::ObjectPointer> TestReportDataSources::observationsOf(
        const QStringList &inspections)
{
    QList<CollectionDataSource::ObjectPointer> objects;
    for (const QString &id : inspections) {
        const auto inspection = m_fixture.inspection(id);
        objects << inspection;
        for (int i = 0; i < inspection->observationCount(); ++i)
            objects << inspection->observation(i);
    }
    return objects;
}

void TestReportDataSources::collectionFollowsTheMasterRow_data()
{
    QTest::addColumn<QString>("foreignKey");
    QTest::addColumn<QStringList>("rows");
    // An empty key switches the filter off, so the inspections and the project appear as well as
    // the observations.
    QTest::newRow("no master: all, in order")
            << "" << QStringList{"ia", "oa1", "oa2", "ib", "ob1", "il", "ol1", "prj-RUN"};
    QTest::newRow("children of IA") << "ia" << QStringList{"oa1", "oa2"};
    QTest::newRow("children of IL") << "il" << QStringList{"ol1"};
    // A key that matches no parent gives no rows; it must not be treated like the empty key, which
    // gives all eight.
    QTest::newRow("no such parent") << "nope" << QStringList{};
}

// The observations under each inspection: the objects whose parent is the master row. The
// project, which has no parent, is a row only without a master.
void TestReportDataSources::collectionFollowsTheMasterRow()
{
    QFETCH(QString, foreignKey);
    QFETCH(QStringList, rows);
    CollectionDataSource source(QStringLiteral("PipeObservation"));
    source.setSourceObjects(observationsOf({"ia", "ib", "il"}) << m_fixture.project);
    source.setForeignKeyValue(foreignKey);
    // The objects and the key have to be set before this call, since the rows are built on open()
    // or update().
    QVERIFY(source.open());
    QCOMPARE(source.rowCount(), rows.size());
    QCOMPARE(ids(source), rows);
    // With no rows there is no current object, and the source must return null instead of an
    // object from the unfiltered list.
    if (rows.isEmpty())
        QVERIFY(!source.sourceObject());
}

void TestReportDataSources::collectionNavigationAndColumns()
{
    CollectionDataSource source(QStringLiteral("PipeObservation"));
    source.setSourceObjects(observationsOf({"ia"}));
    QCOMPARE(source.rowCount(), 0); // takes effect at open or update
    QVERIFY(source.update());
    QCOMPARE(source.rowCount(), 3);
    // Row 0 is the inspection and rows 1 and 2 are its observations, so this is the last row. A
    // failed next() or seek() must leave the cursor where it was.
    QVERIFY(source.seek(2));
    QVERIFY(!source.next());
    QCOMPARE(source.recno(), 2);
    QVERIFY(!source.seek(3));
    QCOMPARE(source.recno(), 2);
    // The count is that of the rows, the inspection's own row included: 1 + 2 = 3. Function names
    // are matched with their case, as the next check shows.
    QCOMPARE(source.value(QStringLiteral("ObservationCnt()")), QVariant(3));
    QVERIFY(source.value(QStringLiteral("observationcnt()")) != QVariant(3));
    // The two roundings can differ from a single one: 1.2346 printed directly with two places
    // gives 1.23, but by way of 1.235 it gives 1.24.
    QVERIFY(source.seek(1));
    // Rounded to three places first (1.235), then printed with two.
    QCOMPARE(source.value(QStringLiteral("OBS_Distance")).toString(), QStringLiteral("1.24"));
    // A whole metre comes back from its NUMERIC column as an integer and keeps its two places.
    QVERIFY(source.seek(2));
    QCOMPARE(source.value(QStringLiteral("OBS_Distance")).toString(), QStringLiteral("8.00"));
    QVERIFY(source.seek(1));
    // The rows are held as generic objects, so the cast both proves that row 1 is an observation
    // and gives access to its text.
    const auto observation = source.sourceObject().dynamicCast<CPipeObservationObject>();
    QVERIFY(observation);
    QCOMPARE(source.value(QStringLiteral("OBS_Observation")).toString(), observation->text());
    // An inspection row keeps what the resolver gives.
    QVERIFY(source.seek(0));
    QCOMPARE(source.value(QStringLiteral("OBS_Observation")),
             CColumnNameResolver::valueFromColumn(source.sourceObject(),
                                                  QStringLiteral("OBS_Observation"), source.id(),
                                                  nullptr));
}

// Lengths are expected as text with two places and counts as integers, and the comparison is made
// on the QVariant itself. For SA and SB the parts add up: 15.50 inspected and 15.00 not inspected
// make 30.50.
void TestReportDataSources::summaryFunctions_data()
{
    QTest::addColumn<QStringList>("pipes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    const QStringList ab{"sa", "sb"};
    QTest::newRow("total") << ab << "TotalLength()" << QVariant(QStringLiteral("30.50"));
    QTest::newRow("inspected") << ab << "InspectedLength()" << QVariant(QStringLiteral("15.50"));
    QTest::newRow("not inspected")
            << ab << "NotInspectedLength()" << QVariant(QStringLiteral("15.00"));
    // Not inspected is the total less the inspected length and is not cut off at zero, so a pipe
    // inspected more than once can give a negative result.
    QTest::newRow("covered twice")
            << QStringList{"sc"} << "NotInspectedLength()" << QVariant(QStringLiteral("-10.00"));
    // An empty list still yields a formatted zero, not an invalid value.
    QTest::newRow("no pipes") << QStringList{} << "TotalLength()"
                              << QVariant(QStringLiteral("0.00"));
    QTest::newRow("no pipes, count") << QStringList{} << "PhotoCount()" << QVariant(0);
    // IC2 has flags 5, which is 4 + 1: a test of the lowest bit would count it too and give 2. The
    // flags have to equal 1.
    QTest::newRow("abandoned is flags 1 exactly")
            << QStringList{"sa", "sb", "sc"} << "AbandonedInspectionCount()" << QVariant(1);
    // The photo and the video of IC2 (flags 5) are left out; its measurement counts.
    QTest::newRow("photos") << QStringList{"sa", "sb", "sc"} << "PhotoCount()" << QVariant(2);
    QTest::newRow("videos") << QStringList{"sa", "sb", "sc"} << "VideoCount()" << QVariant(1);
    QTest::newRow("argument ignored")
            << QStringList{"sa", "sb", "sc"} << "PhotoCount(anything)" << QVariant(2);
    QTest::newRow("inclination measurements")
            << QStringList{"sa", "sb", "sc"} << "InclinationMesCount()" << QVariant(2);
    // The name differs from PhotoCount() in one letter's case. Unknown names give an invalid
    // QVariant, which differs from the 0 of a count that found nothing.
    QTest::newRow("unknown function") << ab << "Photocount()" << QVariant();
}

void TestReportDataSources::summaryFunctions()
{
    QFETCH(QStringList, pipes);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    QList<InspectionSummaryDataSource::PipePointer> list;
    // The ids name pipes, so each object is cast to the pipe type that the summary source takes.
    for (const QString &id : pipes)
        list << m_fixture.object(id).dynamicCast<CGenericPipeObject>();
    // The functions are read without open(): they work on the whole list of pipes and need no
    // current row.
    InspectionSummaryDataSource source(list, QStringLiteral("SectionSummary"));
    QCOMPARE(source.value(field), expected);
}

// The summed lengths, checked against the database's own sum.
void TestReportDataSources::summaryLengthsAgreeWithSqlite()
{
    bool ok = false;
    // The query adds the raw columns and formats the finished sums, so rounding happens once per
    // sum. It has no condition on the control flags: the inspected length includes abandoned
    // inspections, unlike the photo and video counts, which leave some inspections out.
    const QString sql = runSqlite3(
            m_fixture.files.database,
            QStringLiteral("SELECT printf('%.2f', (SELECT SUM(OBJ_Length) FROM SECTION WHERE "
                           "OBJ_PK IN ('sa','sb','sc'))), printf('%.2f', (SELECT "
                           "SUM(INS_InspectedLength) FROM SECINSP WHERE INS_Section_FK IN "
                           "('sa','sb','sc')));"),
            &ok);
    // Checked before the comparison, so that a failed query is reported as such and not as a
    // difference in lengths.
    QVERIFY(ok);
    InspectionSummaryDataSource source({m_fixture.object("sa").dynamicCast<CGenericPipeObject>(),
                                        m_fixture.object("sb").dynamicCast<CGenericPipeObject>(),
                                        m_fixture.object("sc").dynamicCast<CGenericPipeObject>()},
                                       QStringLiteral("SectionSummary"));
    // The two values are joined with a bar because the sqlite3 shell separates the columns of a
    // row that way by default.
    QCOMPARE(source.value(QStringLiteral("TotalLength()")).toString() + QLatin1Char('|')
                     + source.value(QStringLiteral("InspectedLength()")).toString(),
             sql);
}

void TestReportDataSources::summaryFieldsAndRows()
{
    InspectionSummaryDataSource source({m_fixture.object("sa").dynamicCast<CGenericPipeObject>(),
                                        m_fixture.object("sb").dynamicCast<CGenericPipeObject>()},
                                       QStringLiteral("SectionSummary"));
    QVERIFY(source.open());
    QCOMPARE(source.rowCount(), 2);
    // open() has placed the source on SA, the first pipe of the list, so one step leads to SB.
    // There are two rows, which makes row 2 the first index out of range.
    QVERIFY(source.next());
    QCOMPARE(source.sourceObject()->id(), QStringLiteral("sb"));
    QCOMPARE(source.value(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("SB"));
    QVERIFY(!source.seek(2));
}

void TestReportDataSources::sectionLateralSource_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    // The names keep their places, from node on the left and to node on the right; only the arrow
    // turns. SA has the stored code 2 and gets <-, SB has code 1 and gets ->.
    QTest::newRow("flow against the drawing") << "sa"
                                              << "OBJ_FlowDir()"
                                              << "S12<-S13";
    QTest::newRow("argument ignored") << "sa"
                                      << "OBJ_FlowDir(x y)"
                                      << "S12<-S13";
    QTest::newRow("flow code 1") << "sb"
                                 << "OBJ_FlowDir()"
                                 << "S13->MH3";
    QTest::newRow("lateral, same rule") << "l1"
                                        << "OBJ_FlowDir()"
                                        << "S12->MH3";
    // An arrow needs both nodes. If one is missing the text is empty, not half an arrow.
    QTest::newRow("no to node") << "sc"
                                << "OBJ_FlowDir()"
                                << "";
    // Without the parentheses the name is an ordinary column, and here it prints the stored code.
    QTest::newRow("plain column") << "sa"
                                  << "OBJ_FlowDir"
                                  << "2";
    // Situation and locality stand in for each other: if the column asked for has no value, the
    // other one is used. This works in both directions, and a value of the column's own comes
    // first.
    QTest::newRow("situation from locality") << "sa"
                                             << "OBJ_Situation"
                                             << "Main street";
    QTest::newRow("locality from situation") << "sb"
                                             << "OBJ_Locality"
                                             << "Back yard";
    QTest::newRow("own value first") << "sa"
                                     << "OBJ_Locality"
                                     << "Main street";
    QTest::newRow("unknown function") << "sa"
                                      << "Nothing()"
                                      << "";
}

void TestReportDataSources::sectionLateralSource()
{
    QFETCH(QString, pipe);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    InspectionSectionLateralDataSource source(m_fixture.object(pipe), QStringLiteral("Section"));
    QVERIFY(source.open());
    QCOMPARE(source.rowCount(), 1);
    QCOMPARE(source.value(column).toString(), expected);

    // A null object gives a source without rows, and flowDir() must cope with it even when called
    // directly and without open().
    InspectionSectionLateralDataSource empty(nullptr, QStringLiteral("Section"));
    QCOMPARE(empty.rowCount(), 0);
    QCOMPARE(empty.flowDir().toString(), QString());
}

// The pipes and arrows are those of the previous test, but the template now has a value list for
// the column. The plain column changes from 2 to a caption; an arrow derived from the printed
// value would therefore no longer see the code.
void TestReportDataSources::flowArrowReadsTheStoredCode_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("against the flow") << "sa"
                                      << "OBJ_FlowDir()"
                                      << "S12<-S13";
    QTest::newRow("with the flow") << "sb"
                                   << "OBJ_FlowDir()"
                                   << "S13->MH3";
    QTest::newRow("plain column prints the caption") << "sa"
                                                     << "OBJ_FlowDir"
                                                     << "From end to start manhole";
}

// The section template lists the flow direction as a value list, as the program's templates
// do: the plain column prints its caption, while the arrow still follows the stored code.
void TestReportDataSources::flowArrowReadsTheStoredCode()
{
    QFETCH(QString, pipe);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // The template is read from its own folder and never written back; the altered text goes into
    // the temporary directory.
    QFile original(QStringLiteral(REPORT_TEMPLATE_DIR "reporttemplate.xml"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(original.readAll());
    const QString listsEnd = QStringLiteral("  </ValueLists>");
    // The closing tag of the columns alone could match in several views, and replace() changes
    // every match. Taking in the start of the view that follows ties the insertion to one place,
    // the view before grid_s.
    const QString columnsEnd =
            QStringLiteral("      </Columns>\n    </View>\n    <View Id=\"grid_s\"");
    // replace() does nothing when its text is not found. This check keeps the test from going on
    // with an unchanged template.
    QVERIFY(xml.contains(listsEnd) && xml.contains(columnsEnd));
    xml.replace(
            listsEnd,
            QStringLiteral("    <ValueList Name=\"FlowDirection\" CompatibleListClassType=\"2\">\n"
                           "      <ValueListItem Key=\"1\" OrdinalIndex=\"1\"><Captions><TextItem>"
                           "From start to end manhole</TextItem></Captions></ValueListItem>\n"
                           "      <ValueListItem Key=\"2\" OrdinalIndex=\"2\"><Captions><TextItem>"
                           "From end to start manhole</TextItem></Captions></ValueListItem>\n"
                           "    </ValueList>\n")
                    + listsEnd);
    // The new column refers to the value list by name, so FlowDirection here must agree with the
    // list inserted above.
    xml.replace(columnsEnd,
                QStringLiteral("        <Column DataType=\"Integer\" Ordinal=\"9\">\n"
                               "          <BoundProperty PropertyName=\"OBJ_FlowDir\" "
                               "ObjectName=\"SECTION\"/>\n"
                               "          <ValueListName>FlowDirection</ValueListName>\n"
                               "          <Caption><TextItem>Flow direction</TextItem></Caption>\n"
                               "          <VisibilityRestriction/>\n"
                               "        </Column>\n")
                        + columnsEnd);
    // The folder's name tells the reader the template's form.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("templates_new")));
    const QString path = m_dir.filePath(QStringLiteral("templates_new/flowlisttemplate.xml"));
    QFile copy(path);
    // The test runs once per data row and writes the same file again, so the old content is cut
    // off first.
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(copy.write(xml.toUtf8()) > 0);
    // Closing writes out what is still buffered; the reader opens the file by its path right
    // afterwards.
    copy.close();
    // The reader hands back a raw pointer. It passes to the QSharedPointer put into the template
    // table below, which then owns the template.
    Tavrin::Templates::CCatalogTemplate *read = nullptr;
    QVERIFY(Tavrin::Templates::CTemplateReader::readFile(path, 0, read));
    const QString id = QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
    // Kept before insert() overwrites the entry under the same id, so that the guard can put it
    // back.
    const auto standard = m_fixture.templates.templates.value(id);
    m_fixture.templates.templates.insert(id,
                                         QSharedPointer<Tavrin::Templates::CCatalogTemplate>(read));
    // Runs on each way out of the function, including a failed QCOMPARE and the early return
    // below. It refers to id and standard by reference, which works because both are declared
    // earlier and so outlive it. The sources declared after it are gone before the standard
    // template returns.
    const auto restore = qScopeGuard([&] { m_fixture.templates.templates.insert(id, standard); });

    InspectionSectionLateralDataSource source(m_fixture.object(pipe), QStringLiteral("Section"));
    QVERIFY(source.open());
    QCOMPARE(source.value(column).toString(), expected);
    // The plain column has been checked by now; what follows concerns the arrow alone.
    if (column != QLatin1String("OBJ_FlowDir()"))
        return;
    // The single-object source of the pipe's inspection draws the same arrow.
    CSingleObjectDataSource single(m_fixture.inspection(pipe == QLatin1String("sa") ? "ia" : "ib"),
                                   CReportContentNames::SECTION_INSPECTION_DATA_SOURCE_ID);
    QVERIFY(single.open());
    QCOMPARE(single.value(QStringLiteral("INS_FlowDir()")).toString(), expected);
}

void TestReportDataSources::everyCaptionHasItsDefault()
{
    // The texts are compared to the last character, so the trailing blank in "Manhole: " and the
    // line break in the caption for the inspection's date and time belong to the expected result.
    const QList<QPair<QString, QString>> captions{
            {"SectionInspectionReportTitle", "Section Inspection Report"},
            {"LateralInspectionReportTitle", "Lateral Inspection Report"},
            {"InclinationReportTitle", "Inclination Report"},
            {"InclinationClassToleranceA", "Class A"},
            {"InclinationClassToleranceB", "Class B"},
            {"InclinationClassToleranceC", "Class C"},
            {"LateralSummary", "Lateral Summary"},
            {"SectionSummary", "Section Summary"},
            {"ObservationPictures", "Observation Pictures"},
            {"InspectionPhotos", "Inspection Photos"},
            {"ProjectInformation", "Project Information"},
            {"ProjectPhotos", "Project Photos"},
            {"TableOfContents", "Table of Contents"},
            {"Client", "Client"},
            {"Contractor", "Contractor"},
            {"Manager", "Manager"},
            {"Section", "Section"},
            {"Lateral", "Lateral"},
            {"Pictures", "Pictures"},
            {"NumberOfSections", "Number of sections"},
            {"NumberOfLaterals", "Number of laterals"},
            {"TotalLengthOfSewer", "Total length of sewer network"},
            {"InspectedLengthOfSewer", "Inspected length of sewer network"},
            {"NotInspectedLengthOfSewer", "Not inspected length of sewer network"},
            {"TotalAbandonedInspections", "Total abandoned inspections"},
            {"NumberOfInspPhotos", "Number of inspection photos"},
            {"NumberOfInspVideos", "Number of inspection videos"},
            {"NumberOfInclMeasurements", "Number of inclination measurements"},
            {"Page", "Page"},
            {"Distance", "Distance"},
            {"Observation", "Observation"},
            {"Inspection", "Inspection"},
            {"Printedon", "Printed on"},
            {"ObsPhotoName", "File name"},
            {"Data3D", "As Built Plan"},
            {"InspectionDateTime", "Inspection\ndate and time"},
            {"Position", "Position"},
            {"LegendLateral", "Legend of classification - Lateral"},
            {"LegendSection", "Legend of classification - Section"},
            {"InclinationWaterFlow", "Waterflow"},
            {"ObservationCode", "Code"},
            {"VideoName", "Video name"},
            {"ValidatorReport", "Validator Report"},
            {"LegalStatement",
             "This is a schematic illustration. Lengths, angles and positions of the objects can "
             "vary at-site."},
            {"PipeStartAltitude", "Start Altitude"},
            {"PipeEndAltitude", "End Altitude"},
            {"AvgInclination", "Avg. Inclination"},
            {"Street", "Street"},
            {"City", "City"},
            {"Scale", "Scale"},
            {"Legend", "Legend"},
            {"Manhole", "Manhole: "},
            {"Pipe", "Pipe: "},
            {"Crawler", "Crawler: "},
            {"HouseNr", "House Number"},
            {"PlotNr", "Plot Number"},
            {"Operator", "Operator"},
            {"PlanFileName", "Plan file name"}};
    QCOMPARE(captions.size(), 58);
    // The table of the source is counted too. A caption added there without an entry in this list
    // fails here instead of going untested.
    QCOMPARE(TranslationDataSource::initTranslations().size(), 58);
    TranslationDataSource source(QStringLiteral("Translations"));
    for (const auto &caption : captions) {
        bool ok = true;
        // Any row, the same caption.
        source.setRecno(7);
        QCOMPARE(source.value(caption.first, &ok).toString(), caption.second);
        QVERIFY(ok);
    }
    // Starts as true, so that the check below passes only if value() itself reports the unknown
    // name. The name differs from Printedon in case alone and gives an empty text.
    bool ok = true;
    QCOMPARE(source.value(QStringLiteral("printedon"), &ok), QVariant(QString()));
    QVERIFY(!ok);
}

// Every column asks the translator under its own key; a key without a text in the language
// falls back to the English text. The same data source follows a change of language.
void TestReportDataSources::captionsComeFromTheirKeysInTheCurrentLanguage()
{
    // Pairs a column with the last part of its translation key. The two often differ, and the key
    // is taken letter for letter, as in ObsPicutres: a spelling that does not match what the
    // source asks for would bring the English text instead of the German one.
    const QList<QPair<QString, QString>> keys{
            {"SectionInspectionReportTitle", "SecInsRepTitle"},
            {"LateralInspectionReportTitle", "LatInsRepTitle"},
            {"InclinationReportTitle", "IncRepTitle"},
            {"InclinationClassToleranceA", "IncRepClassA"},
            {"InclinationClassToleranceB", "IncRepClassB"},
            {"InclinationClassToleranceC", "IncRepClassC"},
            {"LateralSummary", "LatSummary"},
            {"SectionSummary", "SecSummary"},
            {"ObservationPictures", "ObsPicutres"},
            {"InspectionPhotos", "InsPhotos"},
            {"ProjectInformation", "ProjInfo"},
            {"ProjectPhotos", "ProjPhotos"},
            {"TableOfContents", "TableOfContents"},
            {"Client", "Cli"},
            {"Contractor", "Con"},
            {"Manager", "Man"},
            {"Section", "Sec"},
            {"Lateral", "Lat"},
            {"Pictures", "Pic"},
            {"NumberOfSections", "NumOfSec"},
            {"NumberOfLaterals", "NumOfLat"},
            {"TotalLengthOfSewer", "TotLenOfSew"},
            {"InspectedLengthOfSewer", "InspLenOfSew"},
            {"NotInspectedLengthOfSewer", "NotInspLenOfSew"},
            {"TotalAbandonedInspections", "TotAbandInsp"},
            {"NumberOfInspPhotos", "NumOfInsPhot"},
            {"NumberOfInspVideos", "NumOfInsVid"},
            {"NumberOfInclMeasurements", "NumOfInclMes"},
            {"Page", "ReportPage"},
            {"Distance", "ReportDistance"},
            {"Observation", "ReportObservation"},
            {"Inspection", "ReportInspection"},
            {"Printedon", "ReportPrintedon"},
            {"ObsPhotoName", "ObsPhotoName"},
            {"Data3D", "Data3D"},
            {"InspectionDateTime", "InspectionDateTime"},
            {"Position", "Position"},
            {"LegendLateral", "LegendLateral"},
            {"LegendSection", "LegendSection"},
            {"InclinationWaterFlow", "InclinationWaterFlow"},
            {"ObservationCode", "ObservationCode"},
            {"VideoName", "VideoName"},
            {"ValidatorReport", "ValidatorReport"},
            {"LegalStatement", "LegalStatement"},
            {"PipeStartAltitude", "PipeStartAltitude"},
            {"PipeEndAltitude", "PipeEndAltitude"},
            {"AvgInclination", "AvgInclination"},
            {"Street", "Street"},
            {"City", "City"},
            {"Scale", "Scale"},
            {"Legend", "Legend"},
            {"Manhole", "Manhole"},
            {"Pipe", "Pipe"},
            {"Crawler", "Crawler"},
            {"HouseNr", "HouseNr"},
            {"PlotNr", "PlotNr"},
            {"Operator", "Operator"},
            {"PlanFileName", "PlanFileName"},
    };
    QCOMPARE(keys.size(), 58);
    const QString untranslated = QStringLiteral("ReportPrintedon");
    const QString path = m_dir.filePath(QStringLiteral("reports.lng"));
    {
        // The inner block ends the life of the file object, which closes the file before the
        // translator is told to read it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const Tavrin::Translation::CCryptoCoder coder;
        // The file has a header naming the key column and the language, then a line per key with a
        // semicolon between key and text. Keys are written plainly, texts in the encrypted form.
        // For the column Section the key ends in Sec and the text is "DE Sec".
        QByteArray content("Keys;DEU_D\n");
        for (const auto &key : keys) {
            content += "Tavrin.Merivane.App.ReportsTranslation.Txt." + key.second.toLatin1() + ';';
            // This one line keeps its key and semicolon but gets no text, which is the case that
            // has to fall back to English.
            if (key.second != untranslated)
                content += coder.encrypt(QStringLiteral("DE ") + key.second);
            content += '\n';
        }
        QVERIFY(file.write(content) == content.size());
    }
    // The translator is a single object for the whole process, so a language left switched on here
    // would reach the tests that follow.
    auto *translator = Tavrin::Translation::CTranslator::instance();
    TranslationDataSource source(QStringLiteral("Translations"));
    // Read once before the switch. The same source is used again afterwards, so a caption
    // remembered from this call would show up as a failure for Section.
    QCOMPARE(source.value(QStringLiteral("Section")).toString(), QStringLiteral("Section"));
    const auto switchTo = [translator](const QLocale &locale) {
        // The counter is connected before the locale is set; otherwise a signal sent at once could
        // be missed. The result tells whether the change was announced within the waiting time.
        QueuedSignalCounter changed(translator,
                                    &Tavrin::Translation::CTranslator::currentLocaleChanged);
        translator->setCurrentLocale(locale);
        return changed.wait(30000);
    };
    // The file is named before the language is switched, and captions are compared only after the
    // change has been signalled.
    translator->setTranslationFile(path);
    QVERIFY(switchTo(QLocale(QLocale::German, QLocale::Germany)));
    // Goes back to the C locale first and then drops the file, also when a comparison in the loop
    // fails and leaves the function early.
    const auto restore = qScopeGuard([&] {
        QVERIFY(switchTo(QLocale::c()));
        translator->setTranslationFile(QString());
    });
    for (const auto &key : keys) {
        bool ok = true;
        const QString expected = key.second == untranslated ? QStringLiteral("Printed on")
                                                            : QStringLiteral("DE ") + key.second;
        QCOMPARE(source.value(key.first, &ok).toString(), expected);
        QVERIFY(ok);
    }
}

void TestReportDataSources::legendRowsAndLineEstimate()
{
    const QString blanks25 = QString(QLatin1Char(' ')).repeated(25);
    // The number of lines is an estimate, not a count of line breaks: 25 blanks without a break
    // give 5. Two breaks added to them leave the result at 5, while four raise it to 7.
    QCOMPARE(countLines(blanks25), 5);
    QCOMPARE(countLines(blanks25 + QStringLiteral("\n\n")), 5);
    QCOMPARE(countLines(blanks25 + QStringLiteral("\n\n\n\n")), 7);

    LegendDataSource legend(QStringLiteral("Legend"));
    // A legend without items opens normally but has no rows; reading by name or by index must then
    // give a null value.
    QVERIFY(legend.open());
    QCOMPARE(legend.rowCount(), 0);
    QVERIFY(legend.value(QStringLiteral("Range")).isNull());
    QVERIFY(legend.value(0).isNull());

    // Filling the legend after open() takes effect at once, and the first item can be read without
    // opening again. The three items cover equal limits, a rising range and a falling one.
    legend.init({legendItem(0, 0, QStringLiteral("none")),
                 legendItem(0, 1.5, blanks25, QStringLiteral("b\nc")), legendItem(10, 2.5, {})});
    QVERIFY(legend.useAppearanceRoles());
    QVERIFY(legend.appearanceRoles().contains(Qt::ForegroundRole));
    QCOMPARE(legend.rowCount(), 3);
    // Equal limits print as a single number. Different ones print as "from -> to" in the given
    // order, so the third item reads "10 -> 2.5" and is not turned round.
    QCOMPARE(legend.value(QStringLiteral("Range")).toString(), QStringLiteral("0"));
    QVERIFY(legend.next());
    QCOMPARE(legend.value(QStringLiteral("Range")).toString(), QStringLiteral("0 -> 1.5"));
    // The height follows the line estimate: 5 lines give 20, which is 4 for each line.
    QCOMPARE(legend.value(QStringLiteral("LegendAHeight")).toInt(), 20);
    QCOMPARE(legend.value(QStringLiteral("LegendBHeight")).toInt(), 8);
    QCOMPARE(legend.value(QStringLiteral("LegendB")).toString(), QStringLiteral("b\nc"));
    // For the foreground role the colour of the current row comes back whatever the column, even
    // for an index such as -5.
    QCOMPARE(legend.value(-5, nullptr, Qt::ForegroundRole).toString(), QStringLiteral("#ff8000"));
    QVERIFY(legend.value(QStringLiteral("range")).isNull());
    QVERIFY(legend.next());
    QCOMPARE(legend.value(QStringLiteral("Range")).toString(), QStringLiteral("10 -> 2.5"));
    QVERIFY(!legend.next());
}

// A text of about 1 MB: short lines, tabs, empty lines, and lines far too long for one page
// (with and without blanks). Every page fits the page area and nothing is lost.
void TestReportDataSources::validatorPagesFitAndJoinBack()
{
    QString text;
    int line = 0;
    while (text.size() < 1000000) {
        ++line;
        if (line % 997 == 0)
            text += QString(QLatin1Char('x')).repeated(30000);
        else if (line % 499 == 0)
            text += QStringLiteral("word ").repeated(6000);
        else if (line % 7 == 0)
            text += QString();
        else
            text += QStringLiteral("Rule %1\tfailed on section S%2: value out of range")
                            .arg(line)
                            .arg(line % 300);
        text += QLatin1Char('\n');
    }
    ValidatorDataSource source(QStringLiteral("Validator"));
    source.init(text);
    const QStringList pages = source.pages();
    QVERIFY(pages.size() > 100);
    // Joined without a separator, the pages must give back the text exactly. A page break may
    // therefore not swallow the blank or line break it falls on.
    QCOMPARE(pages.join(QString()), text);
    const QFontMetricsF metrics(ValidatorDataSource::pageFont());
    // The sizes below depend on the font, so a substitute would make the measurements meaningless
    // for the real page.
    QCOMPARE(ValidatorDataSource::pageFont().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(ValidatorDataSource::pageArea().size(), QSizeF(650, 743));
    for (int i = 0; i < pages.size(); ++i) {
        // Measures with the page's width and a practically endless height, so that a page that is
        // too tall shows its true height. Wrapping and tab expansion are switched on because both
        // change the space a text needs.
        const QRectF used = metrics.boundingRect(
                QRectF(0, 0, 650, 1e9), Qt::TextWordWrap | Qt::TextExpandTabs, pages.at(i));
        QVERIFY2(used.width() <= 650 && used.height() <= 743,
                 qPrintable(QStringLiteral("page %1: %2 x %3")
                                    .arg(i)
                                    .arg(used.width())
                                    .arg(used.height())));
        // A page ending in x or a blank may have been cut inside one of the long lines. In other
        // cases the break must lie at the end of a line, and the line break itself opens the next
        // page, since nothing is dropped.
        if (i > 0 && !pages.at(i - 1).endsWith(QLatin1Char('x'))
            && !pages.at(i - 1).endsWith(QLatin1Char(' ')))
            QVERIFY(pages.at(i).startsWith(QLatin1Char('\n')));
    }
    QCOMPARE(source.rowCount(), pages.size());
    QVERIFY(source.open());
    QVERIFY(source.seek(pages.size() - 1));
    QCOMPARE(source.value(QStringLiteral("Data")).toString(), pages.last());
}

void TestReportDataSources::validatorSmallCases()
{
    ValidatorDataSource source(QStringLiteral("Validator"));
    source.init(QString());
    QCOMPARE(source.rowCount(), 0);
    QVERIFY(source.value(QStringLiteral("Data")).isNull());
    // A second init() replaces the earlier, empty text. A short text fits on one page and comes
    // back unchanged, its line break included.
    source.init(QStringLiteral("Validation passed.\nNo errors."));
    QCOMPARE(source.rowCount(), 1);
    QVERIFY(source.open());
    QCOMPARE(source.value(QStringLiteral("Data")).toString(),
             QStringLiteral("Validation passed.\nNo errors."));
    QVERIFY(source.value(QStringLiteral("data")).isNull());
}

void TestReportDataSources::plan3DSourceReadsThePhotoAndItsMetadata()
{
    // The index counts from 0, so 0 leads to plan1.png and 2, further down, to plan3.png. The
    // values are read without open().
    CProject3DDataSource first(m_fixture.project, 0, QStringLiteral("3DPhoto"));
    QCOMPARE(first.rowCount(), 1);
    // The fixture's folder already ends with a separator, as the path is put together by plain
    // concatenation.
    QCOMPARE(first.value(QStringLiteral(":Full3DFileName")).toString(),
             m_fixture.files.folder + QStringLiteral("Picture/Project/plan1.png"));
    QCOMPARE(first.value(QStringLiteral("City")).toString(), QStringLiteral("Lindau"));
    QCOMPARE(first.value(QStringLiteral("Street")).toString(), QStringLiteral("Hafen 1"));
    QCOMPARE(first.value(QStringLiteral("PlotNr")).toString(), QStringLiteral("7/3"));
    QCOMPARE(first.value(QStringLiteral("PlanFileName")).toString(), QStringLiteral("net.dxf"));
    bool ok = true;
    // Scale is a known column without a value here: the text is empty but ok stays true. This
    // tells a missing entry from a name that does not exist.
    QCOMPARE(first.value(QStringLiteral("Scale"), &ok).toString(), QString());
    QVERIFY(ok);
    QVERIFY(first.value(QStringLiteral("city")).toString() != QStringLiteral("Lindau"));

    CProject3DDataSource third(m_fixture.project, 2, QStringLiteral("3DPhoto"));
    QVERIFY(third.value(QStringLiteral(":Full3DFileName")).toString().endsWith("/plan3.png"));
    QCOMPARE(third.value(QStringLiteral(":3DLegendPipe")).toString(),
             QStringLiteral("://images/LegendPipe.png"));
    // A path that cannot be loaded gives a null QImage of width 0, so this proves that the legend
    // picture can really be read from the resources.
    QVERIFY(QImage(third.value(QStringLiteral(":3DLegendManhole")).toString()).width() > 0);
    QCOMPARE(third.value(QStringLiteral("City")).toString(), QString());

    // An index beyond the project's photos yields an empty file name, while a null project yields
    // no row at all.
    CProject3DDataSource outside(m_fixture.project, 9, QStringLiteral("3DPhoto"));
    QCOMPARE(outside.value(QStringLiteral(":Full3DFileName")).toString(), QString());
    CProject3DDataSource none(nullptr, 0, QStringLiteral("3DPhoto"));
    QCOMPARE(none.rowCount(), 0);
}

// A row holds four labels with their colours. The expected counts follow entries / 4 + 1 in whole
// numbers, except that no entries give no rows: 3 gives 1, 4 gives 2 and 5 gives 2. With four
// entries the last row is therefore pure filler, with white colours and a section height of 0.
void TestReportDataSources::plan3DLegendRows_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("lastRow"); // labels 1-4, colours 1-4, section height
    QTest::newRow("empty") << 0 << 0 << QStringList{};
    QTest::newRow("three") << 3 << 1
                           << QStringList{"A",       "B",       "C",       "(none)", "#000001",
                                          "#000002", "#000003", "#FFFFFF", "10"};
    QTest::newRow("four") << 4 << 2
                          << QStringList{"(none)",  "(none)",  "(none)",  "(none)", "#FFFFFF",
                                         "#FFFFFF", "#FFFFFF", "#FFFFFF", "0"};
    QTest::newRow("five") << 5 << 2
                          << QStringList{"E",       "(none)",  "(none)",  "(none)", "#000005",
                                         "#FFFFFF", "#FFFFFF", "#FFFFFF", "10"};
}

void TestReportDataSources::plan3DLegendRows()
{
    QFETCH(int, entries);
    QFETCH(int, rows);
    QFETCH(QStringList, lastRow);
    // QMap sorts by key, so the order of insertion is lost and the labels come out from A upwards.
    // Entry i gets the i-th letter and its number as the colour, for instance E and #000005 for
    // the fifth.
    QMap<QString, QVariant> palette;
    // Configured in reverse; the legend lists labels in ascending order.
    for (int i = entries; i >= 1; --i)
        palette.insert(QString(QChar('A' + i - 1)),
                       QStringLiteral("#%1").arg(i, 6, 10, QChar('0')));
    C3DSetup setup(QString(), QString(), QString(), nullptr, palette, 0);
    CProject3DLegendDataSource legend(QStringLiteral("3DPhotoLegend"));
    legend.init(setup);
    QCOMPARE(legend.rowCount(), rows);
    // Without rows there is no last row to seek, and the row count has already been checked.
    if (rows == 0)
        return;
    QVERIFY(legend.open());
    QVERIFY(legend.seek(rows - 1));
    QStringList row;
    for (int i = 1; i <= 4; ++i) {
        // A place without an entry has an invalid value. Writing it as "(none)" keeps it apart
        // from a label that exists but is empty.
        const QVariant label = legend.value(QStringLiteral("LegendLabel%1").arg(i));
        row << (label.isValid() ? label.toString() : QStringLiteral("(none)"));
    }
    for (int i = 1; i <= 4; ++i)
        row << legend.value(QStringLiteral("LegendColor%1").arg(i)).toString();
    row << legend.value(QStringLiteral("sectionHeight")).toString();
    QCOMPARE(row, lastRow);
}

// The macro creates the application object, which the font measurements and the waiting for the
// translator's signal need.
QTEST_MAIN(TestReportDataSources)
#include "tst_reportdatasources.moc"
