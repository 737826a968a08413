/*
 * Holds the report layout files to what the program can feed them: each must satisfy the XML
 * schema, name only known sources, columns and parameters, render to PDF, and equal the
 * generator's output. One table pairs file names with part types and supplies the rows for most of
 * the tests. The part type leads to the expected sources, parameters and renderer, and a column
 * check resolves names against fixed lists or the database schema file. The rendering tests need
 * no database, since stub data sources answer each column with its own name or a fixed figure.
 */
#include "memorydatasource.h"
#include "outsidetools.h"

#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdef.h"
#include "libreporting/kit/ncreportlayout.h"
#include "libreporting/reportparttype.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavrin::Reporting;

namespace {

// REPORT_LAYOUT_DIR has to be a string literal supplied by the build. Paths are formed by adding a
// slash and the file name, so it needs no trailing slash.
const QString LayoutDir = QStringLiteral(REPORT_LAYOUT_DIR);

// The standard files by part type, and the template variants with the type they stand for.
const QVector<QPair<QString, int>> &layoutFiles()
{
    // Several files may share one type: SectionInspection.ncr, SectionInspectionDanDas.ncr and
    // SectionInspectionV2.ncr are all held to the same content. A layout missing from this list is
    // skipped by the tests that walk it, including the comparison with the generator's output. The
    // file name also serves as the test row's name, so it should stay unique.
    static const QVector<QPair<QString, int>> files{
            {QStringLiteral("ProjectInformation.ncr"), ReportPartTypeProjectInformation},
            {QStringLiteral("TableOfContents.ncr"), ReportPartTypeTableOfContents},
            {QStringLiteral("SectionInspection.ncr"), ReportPartTypeSectionInspection},
            {QStringLiteral("LateralInspection.ncr"), ReportPartTypeLateralInspection},
            {QStringLiteral("Inclination.ncr"), ReportPartTypeInclination},
            {QStringLiteral("InclinationP91.ncr"), ReportPartTypeInclinationP91},
            {QStringLiteral("ObservationPicturesP1.ncr"), ReportPartTypePipeInspectionPhotos1},
            {QStringLiteral("ObservationPicturesP3.ncr"), ReportPartTypePipeInspectionPhotos3},
            {QStringLiteral("ProjectPhotosP1.ncr"), ReportPartTypeProjectPhotos1},
            {QStringLiteral("ProjectPhotosP3.ncr"), ReportPartTypeProjectPhotos3},
            {QStringLiteral("SectionSummary.ncr"), ReportPartTypeSectionSummary},
            {QStringLiteral("LateralSummary.ncr"), ReportPartTypeLateralSummary},
            {QStringLiteral("3D.ncr"), ReportPartType3D},
            {QStringLiteral("Validator.ncr"), ReportPartTypeValidator},
            {QStringLiteral("LegendOfClassSection.ncr"), ReportPartTypeLegendOfClassSection},
            {QStringLiteral("LegendOfClassLateral.ncr"), ReportPartTypeLegendOfClassLateral},
            {QStringLiteral("SectionInspectionDanDas.ncr"), ReportPartTypeSectionInspection},
            {QStringLiteral("LateralInspectionDanDas.ncr"), ReportPartTypeLateralInspection},
            {QStringLiteral("SectionInspectionV2.ncr"), ReportPartTypeSectionInspection},
            {QStringLiteral("LateralInspectionV2.ncr"), ReportPartTypeLateralInspection},
    };
    return files;
}

// What the report of each part type is given: its data sources, parameters and renderers.
struct PartContent
{
    // These are upper bounds: a layout may leave out a source or parameter listed here, but using
    // one that is not listed fails the test.
    QSet<QString> dataSources;
    QSet<QString> parameters;
    // Empty for a part that draws no graph. In that case a layout containing a graph item fails,
    // and when it is set, a layout without one fails.
    QString renderer;
    // The id a graph item must carry in its wDataSourceId parameter, so that the renderer draws
    // from the part's own inspection source.
    QString rendererSource;
};

// Starts from what all parts share, then lets the switch add what belongs to the type. A type
// without a case keeps just the common Translations and Project sources and has no renderer, so a
// new part type needs a case here before its layout can name anything more.
PartContent contentOf(int type)
{
    const QSet<QString> jobAndParticipants{
            QStringLiteral("Job"), QStringLiteral("ParticipantClient"),
            QStringLiteral("ParticipantContractor"), QStringLiteral("ParticipantManager")};
    PartContent content;
    content.parameters = {QStringLiteral("Company-Text"), QStringLiteral("Company-Logo"),
                          QStringLiteral("ProjectUnit")};
    // A reference into content, so the additions in the switch land in the returned value without
    // a copy back.
    QSet<QString> &ids = content.dataSources;
    ids = {QStringLiteral("Translations"), QStringLiteral("Project")};
    switch (type) {
    case ReportPartTypeProjectInformation:
        ids += jobAndParticipants;
        break;
    case ReportPartTypeTableOfContents:
        ids += jobAndParticipants;
        ids << QStringLiteral("toc");
        break;
    case ReportPartTypeSectionInspection:
        ids += jobAndParticipants;
        ids << QStringLiteral("Section") << QStringLiteral("SectionInspection");
        content.renderer = QStringLiteral("CPipe");
        content.rendererSource = QStringLiteral("SectionInspection");
        break;
    case ReportPartTypeLateralInspection:
        ids += jobAndParticipants;
        ids << QStringLiteral("Lateral") << QStringLiteral("LateralInspection");
        content.renderer = QStringLiteral("CPipe");
        content.rendererSource = QStringLiteral("LateralInspection");
        break;
    case ReportPartTypeInclination:
    case ReportPartTypeInclinationP91:
        // The contractor is the only participant here, and Job is absent too, so
        // jobAndParticipants is not added. An inclination layout that names ParticipantClient
        // therefore fails.
        ids << QStringLiteral("PipeInspection") << QStringLiteral("ParticipantContractor")
            << QStringLiteral("InclinationTolerance") << QStringLiteral("Inclination")
            << QStringLiteral("Section");
        // Added to the common parameters, not in place of them, so the company text, the logo and
        // the project unit remain allowed.
        content.parameters << QStringLiteral("PipeType");
        content.renderer = QStringLiteral("CInclination");
        content.rendererSource = QStringLiteral("PipeInspection");
        break;
    case ReportPartTypePipeInspectionPhotos1:
    case ReportPartTypePipeInspectionPhotos3:
        ids += jobAndParticipants;
        ids << QStringLiteral("PipeInspection") << QStringLiteral("PipeObservationPhoto");
        content.parameters << QStringLiteral("PipeType");
        break;
    case ReportPartTypeProjectPhotos1:
        ids += jobAndParticipants;
        ids << QStringLiteral("ProjectPhoto");
        break;
    case ReportPartTypeProjectPhotos3:
        // Unlike the one-photo variant, this part gets neither the job nor the participants, which
        // is why the two cases are kept apart.
        ids << QStringLiteral("ProjectPhoto");
        break;
    case ReportPartTypeSectionSummary:
        ids += jobAndParticipants;
        // The inspection source is given here without a renderer, so a summary layout may read its
        // columns but must not hold a graph.
        ids << QStringLiteral("SectionSummary") << QStringLiteral("SectionInspection")
            << QStringLiteral("PipeObservation");
        break;
    case ReportPartTypeLateralSummary:
        ids += jobAndParticipants;
        ids << QStringLiteral("LateralSummary") << QStringLiteral("LateralInspection")
            << QStringLiteral("PipeObservation");
        break;
    case ReportPartType3D:
        ids += jobAndParticipants;
        ids << QStringLiteral("3DPhoto") << QStringLiteral("3DPhotoLegend");
        break;
    case ReportPartTypeValidator:
        ids += jobAndParticipants;
        ids << QStringLiteral("Validator");
        break;
    case ReportPartTypeLegendOfClassSection:
    case ReportPartTypeLegendOfClassLateral:
        ids += jobAndParticipants;
        ids << QStringLiteral("Legend");
        break;
    }
    return content;
}

// The captions of the translation data source.
const QSet<QString> &translationNames()
{
    // The match is exact and case-sensitive: "Printedon" passes and "PrintedOn" does not. A
    // caption that a layout starts to use has to be added here, or checkColumn reports it as
    // missing.
    static const QSet<QString> names{"SectionInspectionReportTitle",
                                     "LateralInspectionReportTitle",
                                     "InclinationReportTitle",
                                     "InclinationClassToleranceA",
                                     "InclinationClassToleranceB",
                                     "InclinationClassToleranceC",
                                     "LateralSummary",
                                     "SectionSummary",
                                     "ObservationPictures",
                                     "InspectionPhotos",
                                     "ProjectInformation",
                                     "ProjectPhotos",
                                     "TableOfContents",
                                     "Client",
                                     "Contractor",
                                     "Manager",
                                     "Section",
                                     "Lateral",
                                     "Pictures",
                                     "NumberOfSections",
                                     "NumberOfLaterals",
                                     "TotalLengthOfSewer",
                                     "InspectedLengthOfSewer",
                                     "NotInspectedLengthOfSewer",
                                     "TotalAbandonedInspections",
                                     "NumberOfInspPhotos",
                                     "NumberOfInspVideos",
                                     "NumberOfInclMeasurements",
                                     "Page",
                                     "Distance",
                                     "Observation",
                                     "Inspection",
                                     "Printedon",
                                     "ObsPhotoName",
                                     "Data3D",
                                     "InspectionDateTime",
                                     "Position",
                                     "LegendLateral",
                                     "LegendSection",
                                     "InclinationWaterFlow",
                                     "ObservationCode",
                                     "VideoName",
                                     "ValidatorReport",
                                     "LegalStatement",
                                     "PipeStartAltitude",
                                     "PipeEndAltitude",
                                     "AvgInclination",
                                     "Street",
                                     "City",
                                     "Scale",
                                     "Legend",
                                     "Manhole",
                                     "Pipe",
                                     "Crawler",
                                     "HouseNr",
                                     "PlotNr",
                                     "Operator",
                                     "PlanFileName"};
    return names;
}

// Columns of the schema's tables, read from its data file.
const QHash<QString, QSet<QString>> &tableColumns()
{
    // The lambda runs once, on the first call, and later calls share its result. If the file
    // cannot be opened the hash stays empty, which the calling test checks for first, so that an
    // unread schema does not show up as a missing column.
    static const QHash<QString, QSet<QString>> tables = [] {
        QHash<QString, QSet<QString>> read;
        QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/src/libprojectdb/schema/schema.tsv"));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                // Only rows of at least three tab-separated fields that start with "column" count:
                // the second field is the table and the third the column. Further fields are
                // ignored, and the size test also guards the at() calls on blank lines.
                if (fields.size() > 2 && fields.at(0) == "column")
                    read[QString::fromLatin1(fields.at(1))].insert(
                            QString::fromLatin1(fields.at(2)));
            }
        }
        return read;
    }();
    return tables;
}

// Whether a column name of a data source is one the data source answers; why not, otherwise.
QString checkColumn(int type, const QString &dataSource, QString column)
{
    // Captures by reference, so it reads column as it stands at the time of the call. All its
    // calls come before the suffix is cut, which means that sources with a fixed list must match
    // the full name.
    const auto fixed = [&](const QSet<QString> &names) {
        return names.contains(column)
                       ? QString()
                       : QStringLiteral("%1 has no column %2").arg(dataSource, column);
    };
    if (dataSource == QLatin1String("Translations"))
        return fixed(translationNames());
    if (dataSource == QLatin1String("toc"))
        return fixed({"reportNumber", "description", "globalPageNumber"});
    if (dataSource == QLatin1String("Inclination"))
        return fixed({"calcInclinAvg", "startAlt", "endAlt", "mesDistance"});
    if (dataSource == QLatin1String("InclinationTolerance"))
        return fixed({"classA", "classB", "classC"});
    if (dataSource == QLatin1String("3DPhoto"))
        return fixed({":Full3DFileName", ":3DLegendManhole", ":3DLegendPipe", ":3DLegendCrawler",
                      "City", "Street", "Scale", "Operator", "PlotNr", "HouseNr", "PlanFileName"});
    if (dataSource == QLatin1String("3DPhotoLegend"))
        return fixed({"LegendLabel1", "LegendLabel2", "LegendLabel3", "LegendLabel4",
                      "LegendColor1", "LegendColor2", "LegendColor3", "LegendColor4",
                      "sectionHeight"});
    if (dataSource == QLatin1String("Legend"))
        return fixed({"Range", "LegendA", "LegendB", "LegendAHeight", "LegendBHeight"});
    if (dataSource == QLatin1String("Validator"))
        return fixed({"Data"});
    // The suffix is five characters long and comes off before any lookup, so "OBS_Distance::CAP"
    // is checked as "OBS_Distance". On a path it is cut from the whole string, which leaves the
    // last level clean for the split below.
    if (column.endsWith(QLatin1String("::CAP")))
        column.chop(5);
    QString table;
    QSet<QString> functions;
    // In the two summary parts an inspection source offers plain columns only. "INS_Cleaned()" on
    // SectionInspection is thus accepted for the inspection part and refused for the section
    // summary.
    const bool singleInspection =
            type != ReportPartTypeSectionSummary && type != ReportPartTypeLateralSummary;
    // Each branch picks the table where the path starts and, where there are any, the functions
    // the source answers. The comma operator lets an unbraced branch set both. Of the two branches
    // for names ending in "Inspection", the one with functions must come first, as the second has
    // no further condition and would catch every such name.
    if (dataSource == QLatin1String("Project"))
        table = QStringLiteral("PROJECT");
    else if (dataSource == QLatin1String("Job"))
        table = QStringLiteral("JOB");
    else if (dataSource.startsWith(QLatin1String("Participant")))
        table = QStringLiteral("PARTICIPANT");
    else if (dataSource == QLatin1String("Section") || dataSource == QLatin1String("Lateral"))
        table = QStringLiteral("SECTION"), functions = {"OBJ_FlowDir"};
    else if (dataSource.endsWith(QLatin1String("Summary")))
        table = QStringLiteral("SECTION"),
        functions = {"TotalLength",        "NotInspectedLength",
                     "InspectedLength",    "AbandonedInspectionCount",
                     "PhotoCount",         "VideoCount",
                     "InclinationMesCount"};
    else if (dataSource.endsWith(QLatin1String("Inspection")) && singleInspection)
        table = QStringLiteral("SECINSP"),
        functions = {"INS_Cleaned", "INS_InspectionDir", "INS_FlowDir", "INS_VideoName",
                     "INS_Operator_REF"};
    else if (dataSource.endsWith(QLatin1String("Inspection")))
        table = QStringLiteral("SECINSP");
    else if (dataSource == QLatin1String("PipeObservation"))
        table = QStringLiteral("SECOBS"), functions = {"ObservationCnt"};
    else if (dataSource == QLatin1String("PipeObservationPhoto")
             || dataSource == QLatin1String("ProjectPhoto")) {
        // These two names are answered by the photo source itself and have no column in the
        // schema, so they are accepted before the table lookup.
        if (column == QLatin1String(":PhotoFileName")
            || column == QLatin1String(":FullPhotoFileName"))
            return QString();
        table = QStringLiteral("SECOBSMM");
    } else {
        // Reached when contentOf allows a source that has no branch here. A new data source
        // therefore has to be added in both places.
        return QStringLiteral("no data source %1").arg(dataSource);
    }
    // A parenthesis marks a function. For "TotalLength()" it is found at index 11, so the first 11
    // characters, "TotalLength", are looked up and the last character must be the closing
    // parenthesis. Whatever stands between the parentheses is not examined. As this comes before
    // the split at slashes, a function is accepted on the source itself but not behind a
    // reference.
    const int parenthesis = column.indexOf(QLatin1Char('('));
    if (parenthesis >= 0) {
        return functions.contains(column.left(parenthesis)) && column.endsWith(QLatin1Char(')'))
                       ? QString()
                       : QStringLiteral("%1 has no function %2").arg(dataSource, column);
    }
    // The foreign keys a path may pass through, with the table each leads to. INS_Operator_REF is
    // also listed as a function above: with parentheses it is settled there, and followed by a
    // slash it is a step to the OPERATOR table.
    static const QHash<QString, QString> references{
            {QStringLiteral("OMM_Observation_FK"), QStringLiteral("SECOBS")},
            {QStringLiteral("INS_Section_FK"), QStringLiteral("SECTION")},
            {QStringLiteral("INS_Operator_REF"), QStringLiteral("OPERATOR")}};
    const QStringList levels = column.split(QLatin1Char('/'));
    // Each level must be a column of the table reached so far. For
    // "OMM_Observation_FK/OBS_Distance" on a photo source, the first level is looked up in
    // SECOBSMM, the table then changes to SECOBS, and the second level is looked up there.
    for (int i = 0; i < levels.size(); ++i) {
        if (!tableColumns().value(table).contains(levels.at(i)))
            return QStringLiteral("%1 (%2) has no column %3").arg(dataSource, table, levels.at(i));
        // Only a level with another one after it has to be a known reference. A path may end on a
        // foreign key, which then counts as an ordinary column.
        if (i + 1 < levels.size()) {
            if (!references.contains(levels.at(i)))
                return QStringLiteral("%1 is no reference a layout follows").arg(levels.at(i));
            table = references.value(levels.at(i));
        }
    }
    return QString();
}

// Appends to the lists instead of returning new ones, so one pair of lists gathers the whole
// layout. The items are pointers into the band, so the layout must outlive them and must not be
// changed while they are in use.
void collectBand(const NCReportLayoutBand &band, QVector<const NCReportLayoutItem *> &items,
                 QStringList &sources)
{
    // A band's height can come from a data source too, and such a name has to pass the same checks
    // as those of the items.
    if (!band.heightSource.isEmpty())
        sources << band.heightSource;
    for (const NCReportLayoutItem &item : band.items)
        items << &item;
}

// Walks one detail and, by recursion, the details nested in it to any depth. The id of a detail's
// data source goes into a list of its own because it has no column part and would not fit the
// splitting done on the other names.
void collectDetail(const NCReportLayoutDetail &detail, QVector<const NCReportLayoutItem *> &items,
                   QStringList &sources, QStringList &detailSources)
{
    if (!detail.dataSource.isEmpty())
        detailSources << detail.dataSource;
    collectBand(detail.header, items, sources);
    collectBand(detail.band, items, sources);
    collectBand(detail.footer, items, sources);
    for (const NCReportLayoutDetail &nested : detail.details)
        collectDetail(nested, items, sources, detailSources);
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers see
// the problem only in what they do with the text.
QString readLayout(const QString &fileName)
{
    QFile file(LayoutDir + QLatin1Char('/') + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Answers every column with the column's name; one row.
class EchoDataSource : public NCReportDataSource
{
public:
    // The id is what connects the stub to the layout, whose items name their sources by it.
    explicit EchoDataSource(const QString &id) { setID(id); }
    // One row is enough to have a detail printed once, while keeping the output short enough for
    // the tests to look at the first page alone.
    int rowCount() const override { return 1; }
    QVariant value(const QString &column, bool *ok, int) const override
    {
        // The flag is optional, so the pointer is tested before it is written.
        if (ok)
            *ok = true;
        return column;
    }
};

// Echoes every column but answers lengths as bare numbers, as the report's data sources do.
class LengthDataSource : public EchoDataSource
{
public:
    using EchoDataSource::EchoDataSource;
    QVariant value(const QString &column, bool *ok, int role) const override
    {
        // Testing the end of the name covers both a direct column and one behind a reference, such
        // as "OMM_Observation_FK/OBS_Distance", and all three of TotalLength(), InspectedLength()
        // and NotInspectedLength(). The caption "TotalLengthOfSewer" does not end that way and is
        // still echoed, so the tests can look for the caption beside its figure.
        if (column.endsWith(QLatin1String("OBS_Distance"))
            || column.endsWith(QLatin1String("Length()")))
            return QStringLiteral("7.25");
        // A plain digit, so that the summary's pattern can find the count directly in front of a
        // length.
        if (column == QLatin1String("ObservationCnt()"))
            return QStringLiteral("1");
        // Captions and all remaining columns keep the echo, which also sets the flag.
        return EchoDataSource::value(column, ok, role);
    }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// beforehand to fill its rows. The tests share no state beyond the static tables above, so they
// can be run singly or in any order.
class TestLayoutFiles : public QObject
{
    Q_OBJECT

private slots:
    void layoutsPassTheSchema_data();
    void layoutsPassTheSchema();
    void layoutsNameWhatTheirPartIsGiven_data();
    void layoutsNameWhatTheirPartIsGiven();
    void layoutsRender_data();
    void layoutsRender();
    void lengthsStandWithTheProjectUnit_data();
    void lengthsStandWithTheProjectUnit();
    void generatorWroteTheFiles();

private:
    // Kept out of the slots section, since Qt Test would otherwise run it as a test of its own.
    void fileRows();
};

// Gives one row per layout file. The column names and types must agree with the QFETCH calls in
// the tests, including the one that fetches the file name only.
void TestLayoutFiles::fileRows()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");
    for (const auto &file : layoutFiles())
        QTest::newRow(qPrintable(file.first)) << file.first << file.second;
}

void TestLayoutFiles::layoutsPassTheSchema_data()
{
    fileRows();
}

void TestLayoutFiles::layoutsPassTheSchema()
{
    QFETCH(QString, fileName);
    // Starts at a value other than zero, so the comparison below cannot pass on a code that was
    // never filled in.
    int exitCode = -1;
    // With --noout xmllint prints no document and its exit code carries the verdict: zero means
    // that the file is well formed and valid against the schema.
    runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             LayoutDir + QStringLiteral("/report-layout.xsd"),
             LayoutDir + QLatin1Char('/') + fileName},
            &exitCode);
    QCOMPARE(exitCode, 0);
}

void TestLayoutFiles::layoutsNameWhatTheirPartIsGiven_data()
{
    fileRows();
}

// Reads the layout without running a report, gathers all names used in it and holds them against
// contentOf and checkColumn. The two questions differ: the first is whether the part is given the
// source at all, the second whether that source knows the column.
void TestLayoutFiles::layoutsNameWhatTheirPartIsGiven()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);
    // Without the schema, the first table column would be reported as missing, which would point
    // at the layout instead of the unread file.
    QVERIFY(!tableColumns().isEmpty());
    NCReportLayout layout;
    QString error;
    QVERIFY2(NCReportLayoutReader::read(readLayout(fileName).toUtf8(), fileName, layout, &error),
             qPrintable(error));
    // These pointers refer to items inside layout, which is declared earlier and so outlives them.
    QVector<const NCReportLayoutItem *> items;
    QStringList sources;
    QStringList detailSources;
    collectBand(layout.pageHeader, items, sources);
    collectBand(layout.reportHeader, items, sources);
    collectBand(layout.pageFooter, items, sources);
    for (const NCReportLayoutDetail &detail : layout.details)
        collectDetail(detail, items, sources, detailSources);
    const PartContent content = contentOf(type);
    int graphs = 0;
    bool hasContents = false;
    for (const NCReportLayoutItem *item : qAsConst(items)) {
        // An item can draw its value, its colour and its fill from data. All three join the band
        // heights in one list and are checked together further down.
        for (const QString &source : {item->source, item->colorSource, item->fillSource}) {
            if (!source.isEmpty())
                sources << source;
        }
        if (!item->parameter.isEmpty())
            QVERIFY2(content.parameters.contains(item->parameter), qPrintable(item->parameter));
        if (item->kind == NCReportLayoutItem::Graph) {
            ++graphs;
            QCOMPARE(item->renderer, content.renderer);
            QCOMPARE(item->parameters.value(QStringLiteral("wDataSourceId")).toString(),
                     content.rendererSource);
        }
        hasContents = hasContents || item->kind == NCReportLayoutItem::Contents;
    }
    // Works in both directions: a section inspection without a graph fails, and so does a section
    // summary with one. The number of graphs is left open, but each has already been compared with
    // the expected renderer.
    QCOMPARE(graphs > 0, !content.renderer.isEmpty());
    QVERIFY2(hasContents, "every part makes its entry in the table of contents");
    for (const QString &id : qAsConst(detailSources))
        QVERIFY2(content.dataSources.contains(id), qPrintable(id));
    for (const NCReportDataSourceDeclaration &declaration : layout.dataSources) {
        QVERIFY2(content.dataSources.contains(declaration.id), qPrintable(declaration.id));
        // An empty master means that the declared source depends on no other. A named one must
        // itself be among the sources given to the part.
        QVERIFY(declaration.master.isEmpty() || content.dataSources.contains(declaration.master));
    }
    for (const QString &source : qAsConst(sources)) {
        QString id, column;
        // Separates the source id from the column, as the two are checked against different lists.
        // A name that cannot be split fails here.
        QVERIFY(NCReportLayoutReader::splitSource(source, &id, &column));
        QVERIFY2(content.dataSources.contains(id),
                 qPrintable(QStringLiteral("%1: %2").arg(fileName, source)));
        const QString problem = checkColumn(type, id, column);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(fileName, problem)));
    }
}

void TestLayoutFiles::layoutsRender_data()
{
    fileRows();
}

// Over data sources that answer every column with its name, each layout lays out and writes.
void TestLayoutFiles::layoutsRender()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);
    NCReport report;
    // Has to come before the data sources are added, because their declarations are looked up in
    // the definition loaded here.
    QVERIFY2(report.setReportDefXml(readLayout(fileName), fileName),
             qPrintable(report.lastErrorMsg()));
    const PartContent content = contentOf(type);
    // Supplies all sources the part may have, not only those the layout declares, which is what
    // the layout can count on in a real run.
    for (const QString &id : content.dataSources) {
        auto *source = new EchoDataSource(id);
        const NCReportDataSourceDeclaration *declaration =
                report.reportDef()->layout().declaration(id);
        // A source the layout does not declare is treated as API-only, while a declared one
        // follows its declaration. The null test must come first, as declaration may be a null
        // pointer.
        source->setUseApiOnly(!declaration || declaration->apiOnly);
        report.addDataSource(source);
    }
    report.addParameter(QStringLiteral("Company-Text"), QStringLiteral("Ostrel Pipe Services"));
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("part.pdf"));
    QVERIFY2(report.runReportToPdfWriter(output), qPrintable(report.lastErrorMsg()));
    QVERIFY(report.pageCount() >= 1);
    // The company text is the only parameter set here, so finding it on page one shows that the
    // layout prints it and that parameters reach the written PDF.
    QVERIFY(pdfPageText(output, 1).contains(QLatin1String("Ostrel Pipe Services")));
}

// Lists its own rows, since only some of the layouts print lengths in the form these patterns
// expect. The casts to int make the enum values fit the type declared for the column.
void TestLayoutFiles::lengthsStandWithTheProjectUnit_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("patterns");
    // The caption is the echoed column name, so the pattern matches text such as "Distance 7.25
    // ft" with one or more spaces between caption and figure. The closing word boundary keeps "ft"
    // from matching the start of a longer word.
    const QStringList photo{QStringLiteral("Distance +7\\.25 ft\\b")};
    QTest::newRow("pictures 1") << "ObservationPicturesP1.ncr"
                                << int(ReportPartTypePipeInspectionPhotos1) << photo;
    QTest::newRow("pictures 3") << "ObservationPicturesP3.ncr"
                                << int(ReportPartTypePipeInspectionPhotos3) << photo;
    QTest::newRow("project photos 1")
            << "ProjectPhotosP1.ncr" << int(ReportPartTypeProjectPhotos1) << photo;
    // The first three patterns look for the totals beside their captions. The last looks for a
    // count of 1 followed by a length, and its leading word boundary stops the 1 from being the
    // end of a number such as 11.
    const QStringList summary{QStringLiteral("TotalLengthOfSewer +7\\.25 ft\\b"),
                              QStringLiteral("InspectedLengthOfSewer +7\\.25 ft\\b"),
                              QStringLiteral("NotInspectedLengthOfSewer +7\\.25 ft\\b"),
                              QStringLiteral("\\b1 +7\\.25 ft\\b")};
    QTest::newRow("section summary")
            << "SectionSummary.ncr" << int(ReportPartTypeSectionSummary) << summary;
    QTest::newRow("lateral summary")
            << "LateralSummary.ncr" << int(ReportPartTypeLateralSummary) << summary;
}

// A bare length is followed by the project's unit, as the sizes beside it carry theirs.
void TestLayoutFiles::lengthsStandWithTheProjectUnit()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);
    QFETCH(QStringList, patterns);
    NCReport report;
    QVERIFY2(report.setReportDefXml(readLayout(fileName), fileName),
             qPrintable(report.lastErrorMsg()));
    for (const QString &id : contentOf(type).dataSources) {
        // The stub answers the bare "7.25" with no unit, so the "ft" in the page text can only
        // have been added by the layout from the ProjectUnit parameter.
        auto *source = new LengthDataSource(id);
        const NCReportDataSourceDeclaration *declaration =
                report.reportDef()->layout().declaration(id);
        source->setUseApiOnly(!declaration || declaration->apiOnly);
        report.addDataSource(source);
    }
    report.addParameter(QStringLiteral("ProjectUnit"), QStringLiteral("ft"));
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("part.pdf"));
    QVERIFY2(report.runReportToPdfWriter(output), qPrintable(report.lastErrorMsg()));
    const QString text = pdfPageText(output, 1);
    // The whole page text goes into the message, because a failed pattern alone would not show
    // whether the figure, the unit or the spacing was different.
    for (const QString &pattern : patterns)
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(),
                 qPrintable(pattern + QStringLiteral(" missing in\n") + text));
}

// The committed files are what the generator writes.
void TestLayoutFiles::generatorWroteTheFiles()
{
    // The script runs from a copy in a temporary directory, and its output is expected beside that
    // copy. The files in the layout directory stay untouched and remain available for the
    // comparison.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(LayoutDir + QStringLiteral("/generate_layouts.py"),
                        dir.filePath(QStringLiteral("generate_layouts.py"))));
    int exitCode = -1;
    runTool(QStringLiteral("python3"), {dir.filePath(QStringLiteral("generate_layouts.py"))},
            &exitCode);
    QCOMPARE(exitCode, 0);
    for (const auto &file : layoutFiles()) {
        QFile generated(dir.filePath(file.first));
        QVERIFY2(generated.open(QIODevice::ReadOnly), qPrintable(file.first));
        // Compares the full text, so a layout edited by hand without the same change in the
        // generator fails, as does a changed generator whose output was not stored. Both files are
        // opened without newline translation, so a difference in line endings counts as well.
        QCOMPARE(QString::fromUtf8(generated.readAll()), readLayout(file.first));
    }
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, and its generated code needs the full
// class definition above.
QTEST_MAIN(TestLayoutFiles)
#include "tst_layoutfiles.moc"
