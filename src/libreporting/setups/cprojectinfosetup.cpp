/*
 * Fixes the part type to ReportPartTypeProjectInformation and stores the common fields in a new
 * private object owned by the base class. The colour palette and photo index are left to that
 * object's constructor defaults.
 */
#include "libreporting/setups/cprojectinfosetup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

CProjectInfoSetup::CProjectInfoSetup(const QString &layoutFileName,
                                     const QString &companyHeaderText,
                                     const QString &companyLogoFilePath,
                                     const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CReportPartSetupPrivate(ReportPartTypeProjectInformation, layoutFileName,
                                                   companyHeaderText, companyLogoFilePath, project))
{ }

CProjectInfoSetup::~CProjectInfoSetup() = default;

} // namespace Tavrin::Reporting
