/*
 * Fixes the report part type of a section inspection and hands the rest to the shared inspection
 * base, which keeps the values and serves the getters.
 */
#include "libreporting/setups/csectioninspectionsetup.h"

namespace Tavrin::Reporting {

CSectionInspectionSetup::CSectionInspectionSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CInspectionPartSetup(ReportPartTypeSectionInspection, layoutFileName, companyHeaderText,
                           companyLogoFilePath, inspection, project)
{ }

// Adds no data of its own, so nothing is left to release here.
CSectionInspectionSetup::~CSectionInspectionSetup() = default;

} // namespace Tavrin::Reporting
