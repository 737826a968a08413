/*
 * Keeps the report options and inputs in one private object and announces option changes to
 * whoever listens. Option setters run through assign, so a signal fires just for a real change,
 * while the layout files, the project and the inspections are replaced silently. Composition is
 * left to the private object: createReportSetup runs it on the live state, setupComposer on a
 * copy. Options and inputs therefore have to be set before either is called.
 */
#include "libreporting/config/cdefaultreportconfigurator.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/config/cdefaultreportconfiguratorprivate.h"
#include "libreporting/creportsetup.h"

#include <memory>

namespace Tavrin::Reporting {

namespace {

// Stores the value and emits once, only when it differs.
template<typename T, typename Signal>
void assign(CDefaultReportConfigurator *q, T &member, const T &value, Signal signal)
{
    // An equal value ends here, which also stops two-way bindings from answering each other for
    // ever. Calling setFitToLength(true) twice on a fresh object emits once. Doubles are compared
    // exactly, and a null QString equals an empty one, so swapping those two changes nothing.
    if (member == value)
        return;
    // Stored before the signal goes out, so that a slot calling the getter already reads the new
    // value.
    member = value;
    emit(q->*signal)();
}

} // namespace

CDefaultReportConfigurator::CDefaultReportConfigurator(QObject *parent)
    : CReportConfigurator(parent), d_ptr(new CDefaultReportConfiguratorPrivate)
{ }

// Defaulted here and not in the header, because QScopedPointer needs the complete private class to
// delete it.
CDefaultReportConfigurator::~CDefaultReportConfigurator() = default;

// Type must be exactly the member's type, since assign deduces T from both arguments and allows no
// conversion between them. It may not contain a comma either: the preprocessor would split
// QHash<ReportPartType, QString> into two arguments. Setters take their value by copy, so options
// whose setters take a const reference are written out below.
#define CORVANE_OPTION(Type, getter, setter, member, signal) \
    Type CDefaultReportConfigurator::getter() const \
    { \
        return d_ptr->member; \
    } \
    void CDefaultReportConfigurator::setter(Type value) \
    { \
        assign(this, d_ptr->member, value, &CDefaultReportConfigurator::signal); \
    }

// The class prefix is needed because the return type stands before the function name, where the
// scope of the class is not yet open.
CORVANE_OPTION(CDefaultReportConfigurator::OutputType, outputType, setOutputType, outputType,
               outputTypeChanged)
CORVANE_OPTION(CDefaultReportConfigurator::PhotosPerPage, projectPhotosPerPage,
               setProjectPhotosPerPage, projectPhotosPerPage, projectPhotosPerPageChanged)
CORVANE_OPTION(CDefaultReportConfigurator::PhotosPerPage, pipeInspectionPhotosPerPage,
               setPipeInspectionPhotosPerPage, pipeInspectionPhotosPerPage,
               pipeInspectionPhotosPerPageChanged)
CORVANE_OPTION(bool, projectInformationIncluded, setProjectInformationIncluded,
               projectInformationIncluded, projectInformationIncludedChanged)
CORVANE_OPTION(bool, tableOfContentsIncluded, setTableOfContentsIncluded, tableOfContentsIncluded,
               tableOfContentsIncludedChanged)
CORVANE_OPTION(bool, pipeInspectionProtocolIncluded, setPipeInspectionProtocolIncluded,
               pipeInspectionProtocolIncluded, pipeInspectionProtocolIncludedChanged)
CORVANE_OPTION(CDefaultReportConfigurator::InclinationProtocolType, inclinationProtocol,
               setInclinationProtocol, inclinationProtocol, inclinationProtocolChanged)
CORVANE_OPTION(bool, defectInformationIncluded, setDefectInformationIncluded,
               defectInformationIncluded, defectInformationIncludedChanged)
CORVANE_OPTION(bool, defectGradeLegendIncluded, setDefectGradeLegendIncluded,
               defectGradeLegendIncluded, defectGradeLegendIncludedChanged)
CORVANE_OPTION(bool, dataLegendIncluded, setDataLegendIncluded, dataLegendIncluded,
               dataLegendIncludedChanged)
CORVANE_OPTION(bool, showInclinationCurve, setShowInclinationCurve, showInclinationCurve,
               showInclinationCurveChanged)
CORVANE_OPTION(bool, fitToLength, setFitToLength, fitToLength, fitToLengthChanged)
CORVANE_OPTION(bool, fitToPipeAltitude, setFitToPipeAltitude, fitToPipeAltitude,
               fitToPipeAltitudeChanged)
CORVANE_OPTION(bool, inspectionSummaryIncluded, setInspectionSummaryIncluded,
               inspectionSummaryIncluded, inspectionSummaryIncludedChanged)
CORVANE_OPTION(bool, data3DIncluded, setData3DIncluded, data3DIncluded, data3DIncludedChanged)
CORVANE_OPTION(bool, validatorDataIncluded, setValidatorDataIncluded, validatorDataIncluded,
               validatorDataIncludedChanged)
CORVANE_OPTION(double, classATolerance, setClassATolerance, classATolerance, classAToleranceChanged)
CORVANE_OPTION(double, classBTolerance, setClassBTolerance, classBTolerance, classBToleranceChanged)
CORVANE_OPTION(double, classCTolerance, setClassCTolerance, classCTolerance, classCToleranceChanged)
CORVANE_OPTION(QString, companyLogoFilePath, setCompanyLogoFilePath, companyLogoFilePath,
               companyLogoFilePathChanged)

#undef CORVANE_OPTION

QString CDefaultReportConfigurator::fileName() const
{
    return d_ptr->fileName;
}

void CDefaultReportConfigurator::setFileName(const QString &fileName)
{
    assign(this, d_ptr->fileName, fileName, &CDefaultReportConfigurator::fileNameChanged);
}

QString CDefaultReportConfigurator::companyHeaderText() const
{
    return d_ptr->companyHeaderText;
}

void CDefaultReportConfigurator::setCompanyHeaderText(const QString &text)
{
    assign(this, d_ptr->companyHeaderText, text,
           &CDefaultReportConfigurator::companyHeaderTextChanged);
}

QVariantMap CDefaultReportConfigurator::sectionTypeColorPaletteMap() const
{
    return d_ptr->sectionTypeColorPaletteMap;
}

void CDefaultReportConfigurator::setSectionTypeColorPaletteMap(const QVariantMap &map)
{
    assign(this, d_ptr->sectionTypeColorPaletteMap, map,
           &CDefaultReportConfigurator::sectionTypeColorPaletteMapChanged);
}

QHash<ReportPartType, QString> CDefaultReportConfigurator::reportLayoutFiles() const
{
    return d_ptr->reportLayoutFiles;
}

void CDefaultReportConfigurator::setReportLayoutFiles(const QHash<ReportPartType, QString> &files)
{
    d_ptr->reportLayoutFiles = files;
}

CDefaultReportConfigurator::ProjectPointer CDefaultReportConfigurator::project() const
{
    return d_ptr->project;
}

void CDefaultReportConfigurator::setProject(const ProjectPointer &project)
{
    d_ptr->project = project;
}

QList<CDefaultReportConfigurator::InspectionPointer> CDefaultReportConfigurator::
        sectionInspections() const
{
    return d_ptr->sectionInspections;
}

void CDefaultReportConfigurator::setSectionInspections(const QList<InspectionPointer> &inspections)
{
    d_ptr->sectionInspections = inspections;
}

QList<CDefaultReportConfigurator::InspectionPointer> CDefaultReportConfigurator::
        lateralInspections() const
{
    return d_ptr->lateralInspections;
}

void CDefaultReportConfigurator::setLateralInspections(const QList<InspectionPointer> &inspections)
{
    d_ptr->lateralInspections = inspections;
}

// Only this object's references go: the project lives on while a composer or another holder still
// shares it. Composing after this yields no inspection, summary, legend or project photo parts,
// yet switched-on project information, contents, 3D and validator parts are still added, with a
// null project and empty layout paths.
void CDefaultReportConfigurator::clear()
{
    d_ptr->reportLayoutFiles.clear();
    d_ptr->project.reset();
    d_ptr->sectionInspections.clear();
    d_ptr->lateralInspections.clear();
}

// Composes from the live options on the calling thread and builds a new set-up on each call.
CReportSetup *CDefaultReportConfigurator::createReportSetup() const
{
    return d_ptr->compose();
}

std::function<CReportSetup *()> CDefaultReportConfigurator::setupComposer() const
{
    // Copied here, on the configurator's thread: later changes of the options do not reach it.
    const auto options = std::make_shared<const CDefaultReportConfiguratorPrivate>(*d_ptr);
    // The lambda shares ownership of the copy and never touches this object, so it may outlive the
    // configurator and be copied or called repeatedly. The copy holds shared pointers, though: the
    // project and the inspections are the same objects the configurator refers to, not snapshots.
    return [options] {
        return options->compose();
    };
}

} // namespace Tavrin::Reporting
