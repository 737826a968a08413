/*
 * Holds the configurator's state as plain copyable values and builds set-ups from it. The
 * configurator reads and writes the public members directly, while setupComposer copies the whole
 * object so that composing can run on another thread. A new member therefore has to be copyable
 * too.
 */
#pragma once

#include "libreporting/config/cdefaultreportconfigurator.h"

namespace Tavrin::Reporting {

class CReportPartSetup;

// The options and inputs of the configurator, and the steps that compose a set-up from them.
class CDefaultReportConfiguratorPrivate
{
public:
    using Configurator = CDefaultReportConfigurator;

    CReportSetup *compose() const;

    Configurator::OutputType outputType = Configurator::OutputTypeInvalid;
    QString fileName;
    QString companyHeaderText;
    QString companyLogoFilePath;
    QVariantMap sectionTypeColorPaletteMap;
    Configurator::PhotosPerPage projectPhotosPerPage = Configurator::PhotosPerPage0;
    Configurator::PhotosPerPage pipeInspectionPhotosPerPage = Configurator::PhotosPerPage0;
    bool projectInformationIncluded = false;
    bool tableOfContentsIncluded = false;
    bool pipeInspectionProtocolIncluded = false;
    // The one part choice that starts switched on: a fresh object composes a basic inclination
    // part for each inspection.
    Configurator::InclinationProtocolType inclinationProtocol =
            Configurator::BasicInclinationProtocol;
    bool defectInformationIncluded = false;
    bool defectGradeLegendIncluded = false;
    bool dataLegendIncluded = false;
    bool showInclinationCurve = false;
    bool fitToLength = false;
    bool fitToPipeAltitude = false;
    bool inspectionSummaryIncluded = false;
    bool data3DIncluded = false;
    bool validatorDataIncluded = false;
    double classATolerance = 0.0;
    double classBTolerance = 0.0;
    double classCTolerance = 0.0;

    // From here on these are inputs, not options: clear empties them and leaves everything above
    // as it is.
    QHash<ReportPartType, QString> reportLayoutFiles;
    Configurator::ProjectPointer project;
    QList<Configurator::InspectionPointer> sectionInspections;
    QList<Configurator::InspectionPointer> lateralInspections;

private:
    // value returns an empty string for a missing type and inserts nothing, as a const method
    // requires.
    QString layout(ReportPartType type) const { return reportLayoutFiles.value(type); }
    void addProjectInformation(CReportSetup &setup) const;
    void addTableOfContents(CReportSetup &setup) const;
    void addSummaryAndLegend(CReportSetup &setup, bool sections) const;
    // The section flag tells which of the two lists the inspection came from; the inspection
    // itself is not asked.
    void addInspectionParts(CReportSetup &setup, const Configurator::InspectionPointer &inspection,
                            bool section) const;
    void add3DParts(CReportSetup &setup) const;
    void addValidatorSummary(CReportSetup &setup) const;
    void addProjectPhotos(CReportSetup &setup) const;
};

} // namespace Tavrin::Reporting
