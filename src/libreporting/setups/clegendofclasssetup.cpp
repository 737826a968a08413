#include "libreporting/setups/clegendofclasssetup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CLegendOfClassSetupPrivate : public CReportPartSetupPrivate
{
public:
    CLegendOfClassSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                               const QString &companyLogoFilePath,
                               const QSharedPointer<Database::CProjectObject> &project,
                               ReportPartType type)
        : CReportPartSetupPrivate(type, layoutFileName, companyHeaderText, companyLogoFilePath),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

CLegendOfClassSetup::CLegendOfClassSetup(const QString &layoutFileName,
                                         const QString &companyHeaderText,
                                         const QString &companyLogoFilePath,
                                         const QSharedPointer<Database::CProjectObject> &project,
                                         ReportPartType type)
    : CReportPartSetup(new CLegendOfClassSetupPrivate(layoutFileName, companyHeaderText,
                                                      companyLogoFilePath, project, type))
{ }

CLegendOfClassSetup::~CLegendOfClassSetup() = default;

CLegendOfClassSetupPrivate *CLegendOfClassSetup::d() const
{
    return static_cast<CLegendOfClassSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> CLegendOfClassSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
