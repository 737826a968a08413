/*
 * Fixes the part type to ReportPartTypePipeInspectionPhotos1 (7), the one value that sets it apart
 * from the three-a-page set-up, and leaves storage of the inspection, project and texts to
 * CInspectionPartSetup.
 */
#include "libreporting/setups/cpipeinspectionphotos1setup.h"

namespace Tavrin::Reporting {

CPipeInspectionPhotos1Setup::CPipeInspectionPhotos1Setup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CInspectionPartSetup(ReportPartTypePipeInspectionPhotos1, layoutFileName, companyHeaderText,
                           companyLogoFilePath, inspection, project)
{ }

CPipeInspectionPhotos1Setup::~CPipeInspectionPhotos1Setup() = default;

} // namespace Tavrin::Reporting
