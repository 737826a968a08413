/*
 * Passes the caller's part type on unchanged, unlike set-ups that fix their own: 15 selects the
 * legend for sections, 16 the one for laterals. The constructor does not check it, so the caller
 * must pass one of these two.
 */
#include "libreporting/setups/clegendofclasssetup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

CLegendOfClassSetup::CLegendOfClassSetup(const QString &layoutFileName,
                                         const QString &companyHeaderText,
                                         const QString &companyLogoFilePath,
                                         const QSharedPointer<Database::CProjectObject> &project,
                                         ReportPartType type)
    : CReportPartSetup(new CReportPartSetupPrivate(type, layoutFileName, companyHeaderText,
                                                   companyLogoFilePath, project))
{ }

CLegendOfClassSetup::~CLegendOfClassSetup() = default;

} // namespace Tavrin::Reporting
