/*
 * Turns the stored options and inputs into a report set-up made of parts in chapter order. compose
 * fixes that order: project information, contents, the section chapter, the lateral chapter, 3D
 * views, validator data and last the project photos. The add methods append to the set-up they are
 * given, so the order of the calls is the order of the parts. They are const, so composing changes
 * no option and can be repeated.
 */
#include "libreporting/config/cdefaultreportconfiguratorprivate.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/creportsetup.h"
#include "libreporting/setups/c3dsetup.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/clateralinspectionsetup.h"
#include "libreporting/setups/clegendofclasssetup.h"
#include "libreporting/setups/cpipeinspectionphotos1setup.h"
#include "libreporting/setups/cpipeinspectionphotos3setup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/cprojectphotos1setup.h"
#include "libreporting/setups/cprojectphotos3setup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/cvalidatorsetup.h"
#include "libreporting/setups/inspectionsummarysetup.h"

#include <QDir>

namespace Tavrin::Reporting {

// With two sections, one lateral, and just the protocol and the summary switched on beside the
// defaults, eight parts result: the section summary, a protocol and an inclination part for each
// section, then the lateral summary and the lateral's protocol and inclination parts. The
// inclination parts appear because that option starts as basic.
CReportSetup *CDefaultReportConfiguratorPrivate::compose() const
{
    auto *setup = new CReportSetup;
    setup->setFileName(fileName);
    // Two enums with like-named values meet here, the configurator's and the set-up's, hence the
    // qualified names and a translation instead of a cast.
    switch (outputType) {
    case Configurator::OutputTypePDF:
        setup->setOutputType(Reporting::OutputTypePDF);
        break;
    case Configurator::OutputTypeSVG:
        setup->setOutputType(Reporting::OutputTypeSVG);
        break;
    default:
        setup->setOutputType(Reporting::OutputTypeInvalid);
        break;
    }
    if (projectInformationIncluded)
        addProjectInformation(*setup);
    if (tableOfContentsIncluded)
        addTableOfContents(*setup);
    // Summary and legend open the chapter, before the first inspection's parts; for an empty list
    // the call adds nothing.
    addSummaryAndLegend(*setup, true);
    for (const auto &inspection : sectionInspections)
        addInspectionParts(*setup, inspection, true);
    addSummaryAndLegend(*setup, false);
    for (const auto &inspection : lateralInspections)
        addInspectionParts(*setup, inspection, false);
    if (data3DIncluded)
        add3DParts(*setup);
    if (validatorDataIncluded)
        addValidatorSummary(*setup);
    // Has no include flag like the steps above: the project's photo count and the photos-per-page
    // choice decide inside.
    addProjectPhotos(*setup);
    return setup;
}

void CDefaultReportConfiguratorPrivate::addProjectInformation(CReportSetup &setup) const
{
    setup.addReportPartSetup(new CProjectInfoSetup(layout(ReportPartTypeProjectInformation),
                                                   companyHeaderText, companyLogoFilePath,
                                                   project));
}

void CDefaultReportConfiguratorPrivate::addTableOfContents(CReportSetup &setup) const
{
    // The generator gives each run a scratch file of its own; this path only names the default.
    const QString tocPath =
            QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("TavrinTOC.txt"));
    setup.addReportPartSetup(new CTableOfContentsSetup(layout(ReportPartTypeTableOfContents),
                                                       companyHeaderText, companyLogoFilePath,
                                                       tocPath, project));
}

void CDefaultReportConfiguratorPrivate::addSummaryAndLegend(CReportSetup &setup,
                                                            bool sections) const
{
    // Both branches name members of the same type, so the reference binds to the member itself and
    // no list is copied.
    const QList<Configurator::InspectionPointer> &inspections =
            sections ? sectionInspections : lateralInspections;
    if (inspections.isEmpty())
        return;
    if (inspectionSummaryIncluded) {
        // The type is used twice, to look up the layout and to tell the shared set-up class which
        // of the two chapters it serves.
        const ReportPartType type =
                sections ? ReportPartTypeSectionSummary : ReportPartTypeLateralSummary;
        setup.addReportPartSetup(new InspectionSummarySetup(
                layout(type), companyHeaderText, companyLogoFilePath, inspections, project, type));
    }
    if (dataLegendIncluded) {
        const ReportPartType type =
                sections ? ReportPartTypeLegendOfClassSection : ReportPartTypeLegendOfClassLateral;
        // The legend gets the project but no inspections; only the empty check above ties it to
        // its chapter.
        setup.addReportPartSetup(new CLegendOfClassSetup(layout(type), companyHeaderText,
                                                         companyLogoFilePath, project, type));
    }
}

// Appends the parts of one inspection in the order protocol, inclination, photos. The photo check
// comes last because it returns early; placed higher, it would drop the protocol and inclination
// parts of an inspection without photos.
void CDefaultReportConfiguratorPrivate::addInspectionParts(
        CReportSetup &setup, const Configurator::InspectionPointer &inspection, bool section) const
{
    if (pipeInspectionProtocolIncluded) {
        if (section)
            setup.addReportPartSetup(new CSectionInspectionSetup(
                    layout(ReportPartTypeSectionInspection), companyHeaderText, companyLogoFilePath,
                    inspection, project));
        else
            setup.addReportPartSetup(new CLateralInspectionSetup(
                    layout(ReportPartTypeLateralInspection), companyHeaderText, companyLogoFilePath,
                    inspection, project));
    }
    if (inclinationProtocol != Configurator::NoInclinationProtocol) {
        // At most one of the two flags is true; under the basic protocol both are false. A section
        // under P91InclinationProtocol gets the P91 layout with m_isP91 set, while a lateral gets
        // the basic layout with the same flag.
        const bool p91 = inclinationProtocol == Configurator::P91InclinationProtocol;
        const bool p91Manual = inclinationProtocol == Configurator::P91ManualInclinationProtocol;
        // Laterals keep the basic layout under both P91 kinds; only their flags change.
        const ReportPartType layoutType = section && (p91 || p91Manual)
                                                  ? ReportPartTypeInclinationP91
                                                  : ReportPartTypeInclination;
        auto *part = new CInclinationSetup(layout(layoutType), companyHeaderText,
                                           companyLogoFilePath, inspection, project);
        // Filled in before the part is added, so the set-up receives it complete.
        part->m_isP91 = p91;
        part->m_isP91Manual = p91Manual;
        part->m_showInclinationCurve = showInclinationCurve;
        part->m_fitToLength = fitToLength;
        part->m_fitToPipeAltitude = fitToPipeAltitude;
        part->m_classATolerance = classATolerance;
        part->m_classBTolerance = classBTolerance;
        part->m_classCTolerance = classCTolerance;
        setup.addReportPartSetup(part);
    }
    // A null inspection leaves here, before photoCount could be called on it.
    if (!inspection || inspection->photoCount() < 1)
        return;
    // PhotosPerPage0 matches neither branch, so no photo part is added.
    if (pipeInspectionPhotosPerPage == Configurator::PhotosPerPage1)
        setup.addReportPartSetup(new CPipeInspectionPhotos1Setup(
                layout(ReportPartTypePipeInspectionPhotos1), companyHeaderText, companyLogoFilePath,
                inspection, project));
    else if (pipeInspectionPhotosPerPage == Configurator::PhotosPerPage3)
        setup.addReportPartSetup(new CPipeInspectionPhotos3Setup(
                layout(ReportPartTypePipeInspectionPhotos3), companyHeaderText, companyLogoFilePath,
                inspection, project));
}

void CDefaultReportConfiguratorPrivate::add3DParts(CReportSetup &setup) const
{
    // Index 0 is added without looking at the project, so the chapter has a part even with no
    // project or no 3D photos.
    setup.addReportPartSetup(new C3DSetup(layout(ReportPartType3D), companyHeaderText,
                                          companyLogoFilePath, project, sectionTypeColorPaletteMap,
                                          0));
    // Starts at 1 because index 0 is done. Three 3D photos give indexes 0, 1 and 2; one or none
    // gives index 0 alone. The null test stands before the size call and ends the loop at once
    // without a project.
    for (int index = 1; project && index < project->photos3D().size(); ++index)
        setup.addReportPartSetup(new C3DSetup(layout(ReportPartType3D), companyHeaderText,
                                              companyLogoFilePath, project,
                                              sectionTypeColorPaletteMap, index));
}

void CDefaultReportConfiguratorPrivate::addValidatorSummary(CReportSetup &setup) const
{
    setup.addReportPartSetup(new CValidatorSetup(layout(ReportPartTypeValidator), companyHeaderText,
                                                 companyLogoFilePath, project));
}

void CDefaultReportConfiguratorPrivate::addProjectPhotos(CReportSetup &setup) const
{
    // The order of the two tests matters: photoCount is called only on a project that exists.
    if (!project || project->photoCount() < 1)
        return;
    if (projectPhotosPerPage == Configurator::PhotosPerPage1)
        setup.addReportPartSetup(new CProjectPhotos1Setup(layout(ReportPartTypeProjectPhotos1),
                                                          companyHeaderText, companyLogoFilePath,
                                                          project));
    else if (projectPhotosPerPage == Configurator::PhotosPerPage3)
        setup.addReportPartSetup(new CProjectPhotos3Setup(layout(ReportPartTypeProjectPhotos3),
                                                          companyHeaderText, companyLogoFilePath,
                                                          project));
}

} // namespace Tavrin::Reporting
