/*
 * Builds report set-ups for whole runs over the run project, in two ways. One goes through the
 * configurator with its options switched on, as a user's choice would; the other puts the parts
 * together by hand, so that a test decides their number and order. Both need a fixture whose
 * setUp() has succeeded, since they take the project and its inspections from it.
 */
#pragma once

#include "reportfixture.h"

#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/creportsetup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/cvalidatorsetup.h"

// Set-ups of whole report runs over the run project fixture.

inline QString reportLayout(const char *name)
{
    // REPORT_LAYOUT_DIR has to be a string literal, because it is joined with "/" at compile time.
    return QStringLiteral(REPORT_LAYOUT_DIR "/") + QLatin1String(name);
}

// The operator's every option.
inline Tavrin::Reporting::CReportSetup *fullReportSetup(
        const RunProjectFixture &fixture, const QString &fileName,
        Tavrin::Reporting::CDefaultReportConfigurator::OutputType type)
{
    using Configurator = Tavrin::Reporting::CDefaultReportConfigurator;
    Configurator configurator;
    configurator.setReportLayoutFiles(standardLayoutFiles(QStringLiteral(REPORT_LAYOUT_DIR "/")));
    configurator.setProject(fixture.project);
    configurator.setSectionInspections({fixture.inspection("ia"), fixture.inspection("ib")});
    configurator.setLateralInspections({fixture.inspection("il")});
    configurator.setFileName(fileName);
    configurator.setOutputType(type);
    configurator.setCompanyHeaderText(QStringLiteral("ACME Pipe Services"));
    // The names must match the configurator's declared properties: for another name setProperty()
    // just adds a dynamic property, and the option stays as it was.
    for (const char *flag :
         {"projectInformationIncluded", "tableOfContentsIncluded", "inspectionSummaryIncluded",
          "dataLegendIncluded", "data3DIncluded", "validatorDataIncluded",
          "pipeInspectionProtocolIncluded", "showInclinationCurve"})
        configurator.setProperty(flag, true);
    configurator.setInclinationProtocol(Configurator::BasicInclinationProtocol);
    configurator.setPipeInspectionPhotosPerPage(Configurator::PhotosPerPage1);
    configurator.setProjectPhotosPerPage(Configurator::PhotosPerPage3);
    return configurator.createReportSetup();
}

// Project information, the contents in the second place, then validator parts of one page each.
inline Tavrin::Reporting::CReportSetup *manyPartsReportSetup(const RunProjectFixture &fixture,
                                                             const QString &fileName,
                                                             int validatorParts)
{
    using namespace Tavrin::Reporting;
    auto *setup = new CReportSetup;
    setup->setFileName(fileName);
    setup->setOutputType(OutputTypePDF);
    setup->addReportPartSetup(
            new CProjectInfoSetup(reportLayout("ProjectInformation.ncr"), {}, {}, fixture.project));
    setup->addReportPartSetup(new CTableOfContentsSetup(reportLayout("TableOfContents.ncr"), {}, {},
                                                        QString(), fixture.project));
    // With validatorParts 3 the set-up holds five parts; 0 leaves the project information and the
    // contents alone.
    for (int i = 0; i < validatorParts; ++i)
        setup->addReportPartSetup(
                new CValidatorSetup(reportLayout("Validator.ncr"), {}, {}, fixture.project));
    return setup;
}
