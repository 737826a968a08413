/*
 * Fixes the part type to ReportPartTypeLateralInspection and passes everything else to
 * CInspectionPartSetup, which stores the inspection and project as shared pointers, so both stay
 * alive as long as this set-up.
 */
#include "libreporting/setups/clateralinspectionsetup.h"

namespace Tavrin::Reporting {

CLateralInspectionSetup::CLateralInspectionSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CInspectionPartSetup(ReportPartTypeLateralInspection, layoutFileName, companyHeaderText,
                           companyLogoFilePath, inspection, project)
{ }

CLateralInspectionSetup::~CLateralInspectionSetup() = default;

} // namespace Tavrin::Reporting
