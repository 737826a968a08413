/*
 * Fixes the part type to ReportPartTypeInclination, whatever m_isP91 is set to later, and leaves
 * the public options at their in-class defaults of false and 0.0 until they are written.
 */
#include "libreporting/setups/cinclinationsetup.h"

namespace Tavrin::Reporting {

CInclinationSetup::CInclinationSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CInspectionPartSetup(ReportPartTypeInclination, layoutFileName, companyHeaderText,
                           companyLogoFilePath, inspection, project)
{ }

CInclinationSetup::~CInclinationSetup() = default;

} // namespace Tavrin::Reporting
