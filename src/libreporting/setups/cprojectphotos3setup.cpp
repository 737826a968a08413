#include "libreporting/setups/cprojectphotos3setup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CProjectPhotos3SetupPrivate : public CReportPartSetupPrivate
{
public:
    CProjectPhotos3SetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeProjectPhotos3, layoutFileName, companyHeaderText,
                                  companyLogoFilePath),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

CProjectPhotos3Setup::CProjectPhotos3Setup(const QString &layoutFileName,
                                           const QString &companyHeaderText,
                                           const QString &companyLogoFilePath,
                                           const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CProjectPhotos3SetupPrivate(layoutFileName, companyHeaderText,
                                                       companyLogoFilePath, project))
{ }

CProjectPhotos3Setup::~CProjectPhotos3Setup() = default;

CProjectPhotos3SetupPrivate *CProjectPhotos3Setup::d() const
{
    return static_cast<CProjectPhotos3SetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> CProjectPhotos3Setup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
