/*
 * Supplies the fixed captions of the reports by column name. A constant table ties each column to
 * a translation key and an English text; initTranslations() passes every entry through the
 * translator and returns a map, and value() looks the column up in it. The map is rebuilt on each
 * call of value(), so reading one caption translates the whole table. No database object stands
 * behind the captions, and sourceObject() is null.
 */
#include "libreporting/datasources/translationdatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libtranslation/ctranslator.h"

namespace Tavrin::Reporting {

namespace {

// The column is the name value() is asked for, the key is what the translator receives, and the
// two may differ: column "Page" goes with key "ReportPage". The members are bare pointers to
// string literals, which live as long as the program and let the table be constexpr.
struct Caption
{
    const char *column;
    const char *key;
    const char *english;
};

// A new caption needs only a new entry here. Column names must be unique, because a later
// duplicate would replace the earlier one in the map, and they are matched case-sensitively. The
// order of entries has no effect, as the map sorts by column. Line feeds, colons and trailing
// blanks in the English texts are part of the caption.
constexpr Caption Captions[] = {
        {"SectionInspectionReportTitle", "SecInsRepTitle", "Section Inspection Report"},
        {"LateralInspectionReportTitle", "LatInsRepTitle", "Lateral Inspection Report"},
        {"InclinationReportTitle", "IncRepTitle", "Inclination Report"},
        {"InclinationClassToleranceA", "IncRepClassA", "Class A"},
        {"InclinationClassToleranceB", "IncRepClassB", "Class B"},
        {"InclinationClassToleranceC", "IncRepClassC", "Class C"},
        {"LateralSummary", "LatSummary", "Lateral Summary"},
        {"SectionSummary", "SecSummary", "Section Summary"},
        {"ObservationPictures", "ObsPicutres", "Observation Pictures"},
        {"InspectionPhotos", "InsPhotos", "Inspection Photos"},
        {"ProjectInformation", "ProjInfo", "Project Information"},
        {"ProjectPhotos", "ProjPhotos", "Project Photos"},
        {"TableOfContents", "TableOfContents", "Table of Contents"},
        {"Client", "Cli", "Client"},
        {"Contractor", "Con", "Contractor"},
        {"Manager", "Man", "Manager"},
        {"Section", "Sec", "Section"},
        {"Lateral", "Lat", "Lateral"},
        {"Pictures", "Pic", "Pictures"},
        {"NumberOfSections", "NumOfSec", "Number of sections"},
        {"NumberOfLaterals", "NumOfLat", "Number of laterals"},
        {"TotalLengthOfSewer", "TotLenOfSew", "Total length of sewer network"},
        {"InspectedLengthOfSewer", "InspLenOfSew", "Inspected length of sewer network"},
        {"NotInspectedLengthOfSewer", "NotInspLenOfSew", "Not inspected length of sewer network"},
        {"TotalAbandonedInspections", "TotAbandInsp", "Total abandoned inspections"},
        {"NumberOfInspPhotos", "NumOfInsPhot", "Number of inspection photos"},
        {"NumberOfInspVideos", "NumOfInsVid", "Number of inspection videos"},
        {"NumberOfInclMeasurements", "NumOfInclMes", "Number of inclination measurements"},
        {"Page", "ReportPage", "Page"},
        {"Distance", "ReportDistance", "Distance"},
        {"Observation", "ReportObservation", "Observation"},
        {"Inspection", "ReportInspection", "Inspection"},
        {"Printedon", "ReportPrintedon", "Printed on"},
        {"ObsPhotoName", "ObsPhotoName", "File name"},
        {"Data3D", "Data3D", "As Built Plan"},
        {"InspectionDateTime", "InspectionDateTime", "Inspection\ndate and time"},
        {"Position", "Position", "Position"},
        {"LegendLateral", "LegendLateral", "Legend of classification - Lateral"},
        {"LegendSection", "LegendSection", "Legend of classification - Section"},
        {"InclinationWaterFlow", "InclinationWaterFlow", "Waterflow"},
        {"ObservationCode", "ObservationCode", "Code"},
        {"VideoName", "VideoName", "Video name"},
        {"ValidatorReport", "ValidatorReport", "Validator Report"},
        {"LegalStatement", "LegalStatement",
         "This is a schematic illustration. Lengths, angles and positions of the objects can "
         "vary at-site."},
        {"PipeStartAltitude", "PipeStartAltitude", "Start Altitude"},
        {"PipeEndAltitude", "PipeEndAltitude", "End Altitude"},
        {"AvgInclination", "AvgInclination", "Avg. Inclination"},
        {"Street", "Street", "Street"},
        {"City", "City", "City"},
        {"Scale", "Scale", "Scale"},
        {"Legend", "Legend", "Legend"},
        {"Manhole", "Manhole", "Manhole: "},
        {"Pipe", "Pipe", "Pipe: "},
        {"Crawler", "Crawler", "Crawler: "},
        {"HouseNr", "HouseNr", "House Number"},
        {"PlotNr", "PlotNr", "Plot Number"},
        {"Operator", "Operator", "Operator"},
        {"PlanFileName", "PlanFileName", "Plan file name"},
};

} // namespace

TranslationDataSource::TranslationDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

TranslationDataSource::~TranslationDataSource() = default;

QMap<QString, QString> TranslationDataSource::initTranslations()
{
    // The pointer is used for every entry without a test, so the translator instance has to exist
    // before a caption is read.
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    // All keys are passed with this one context, so a key has to be found under it to be
    // translated.
    const QString context = QStringLiteral("Tavrin.Merivane.App.ReportsTranslation");
    QMap<QString, QString> captions;
    for (const Caption &caption : Captions) {
        // Columns and keys are read as Latin-1 and so should stay plain ASCII, while the English
        // text is decoded as UTF-8 and may hold other characters. The empty list means that no
        // arguments are passed along with the text.
        captions.insert(QLatin1String(caption.column),
                        translator->txt(context, QLatin1String(caption.key),
                                        QString::fromUtf8(caption.english), QVariantList()));
    }
    return captions;
}

QVariant TranslationDataSource::value(const QString &column, bool *ok, int) const
{
    // Not cached: a report shows the language current when it runs.
    const QMap<QString, QString> captions = initTranslations();
    // Searching by iterator tells an unknown column from a known one whose caption is empty, which
    // a plain value lookup would not.
    const auto caption = captions.constFind(column);
    // An unknown column ends here and is not handed on to the base class. It yields an empty
    // string and sets ok to false; the pointer is tested first because a caller may pass none.
    if (caption == captions.cend()) {
        if (ok)
            *ok = false;
        return QVariant(QString());
    }
    // The caption is copied into the result, which therefore outlives the local map.
    return QVariant(caption.value());
}

QSharedPointer<Database::CDomainObject> TranslationDataSource::sourceObject() const
{
    return {};
}

} // namespace Tavrin::Reporting
