#include "libreporting/setups/cprojectphotos1setup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CProjectPhotos1SetupPrivate : public CReportPartSetupPrivate
{
public:
    CProjectPhotos1SetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeProjectPhotos1, layoutFileName, companyHeaderText,
                                  companyLogoFilePath),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

CProjectPhotos1Setup::CProjectPhotos1Setup(const QString &layoutFileName,
                                           const QString &companyHeaderText,
                                           const QString &companyLogoFilePath,
                                           const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CProjectPhotos1SetupPrivate(layoutFileName, companyHeaderText,
                                                       companyLogoFilePath, project))
{ }

CProjectPhotos1Setup::~CProjectPhotos1Setup() = default;

CProjectPhotos1SetupPrivate *CProjectPhotos1Setup::d() const
{
    return static_cast<CProjectPhotos1SetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> CProjectPhotos1Setup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
