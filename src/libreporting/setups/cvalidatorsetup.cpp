/*
 * Builds a part set-up of the fixed validator type on the common data alone.
 */
#include "libreporting/setups/cvalidatorsetup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

// Needs no data subclass, as nothing is stored beyond the common fields; a new field would call
// for one, along with a d() cast.
CValidatorSetup::CValidatorSetup(const QString &layoutFileName, const QString &companyHeaderText,
                                 const QString &companyLogoFilePath,
                                 const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CReportPartSetupPrivate(ReportPartTypeValidator, layoutFileName,
                                                   companyHeaderText, companyLogoFilePath, project))
{ }

CValidatorSetup::~CValidatorSetup() = default;

} // namespace Tavrin::Reporting
