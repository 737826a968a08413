#include "libreporting/setups/cvalidatorsetup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CValidatorSetupPrivate : public CReportPartSetupPrivate
{
public:
    CValidatorSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                           const QString &companyLogoFilePath,
                           const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeValidator, layoutFileName, companyHeaderText,
                                  companyLogoFilePath),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

CValidatorSetup::CValidatorSetup(const QString &layoutFileName, const QString &companyHeaderText,
                                 const QString &companyLogoFilePath,
                                 const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CValidatorSetupPrivate(layoutFileName, companyHeaderText,
                                                  companyLogoFilePath, project))
{ }

CValidatorSetup::~CValidatorSetup() = default;

CValidatorSetupPrivate *CValidatorSetup::d() const
{
    return static_cast<CValidatorSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> CValidatorSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
