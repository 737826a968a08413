#include "libreporting/setups/cprojectinfosetup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CProjectInfoSetupPrivate : public CReportPartSetupPrivate
{
public:
    CProjectInfoSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                             const QString &companyLogoFilePath,
                             const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeProjectInformation, layoutFileName,
                                  companyHeaderText, companyLogoFilePath),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

CProjectInfoSetup::CProjectInfoSetup(const QString &layoutFileName,
                                     const QString &companyHeaderText,
                                     const QString &companyLogoFilePath,
                                     const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CProjectInfoSetupPrivate(layoutFileName, companyHeaderText,
                                                    companyLogoFilePath, project))
{ }

CProjectInfoSetup::~CProjectInfoSetup() = default;

CProjectInfoSetupPrivate *CProjectInfoSetup::d() const
{
    return static_cast<CProjectInfoSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> CProjectInfoSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
