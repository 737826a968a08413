/*
 * Fixes the part type to ReportPartTypePipeInspectionPhotos3 (8); the arguments and their handling
 * match the one-a-page set-up, so a change to the constructor of one usually belongs in both.
 */
#include "libreporting/setups/cpipeinspectionphotos3setup.h"

namespace Tavrin::Reporting {

CPipeInspectionPhotos3Setup::CPipeInspectionPhotos3Setup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CInspectionPartSetup(ReportPartTypePipeInspectionPhotos3, layoutFileName, companyHeaderText,
                           companyLogoFilePath, inspection, project)
{ }

CPipeInspectionPhotos3Setup::~CPipeInspectionPhotos3Setup() = default;

} // namespace Tavrin::Reporting
