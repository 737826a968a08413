/*
 * Fixes the part type to ReportPartTypeProjectPhotos3 (10) and otherwise stores the same fields as
 * the one-a-page set-up. The base class takes over the new private object and deletes it with the
 * set-up.
 */
#include "libreporting/setups/cprojectphotos3setup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

CProjectPhotos3Setup::CProjectPhotos3Setup(const QString &layoutFileName,
                                           const QString &companyHeaderText,
                                           const QString &companyLogoFilePath,
                                           const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CReportPartSetupPrivate(ReportPartTypeProjectPhotos3, layoutFileName,
                                                   companyHeaderText, companyLogoFilePath, project))
{ }

CProjectPhotos3Setup::~CProjectPhotos3Setup() = default;

} // namespace Tavrin::Reporting
