/*
 * Fixes the part type to ReportPartTypeProjectPhotos1 (9) and needs only the project, not an
 * inspection, so it builds on CReportPartSetup directly. The palette and photo index are not
 * passed and keep their constructor defaults.
 */
#include "libreporting/setups/cprojectphotos1setup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

CProjectPhotos1Setup::CProjectPhotos1Setup(const QString &layoutFileName,
                                           const QString &companyHeaderText,
                                           const QString &companyLogoFilePath,
                                           const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CReportPartSetupPrivate(ReportPartTypeProjectPhotos1, layoutFileName,
                                                   companyHeaderText, companyLogoFilePath, project))
{ }

CProjectPhotos1Setup::~CProjectPhotos1Setup() = default;

} // namespace Tavrin::Reporting
