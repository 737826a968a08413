#include "libreporting/setups/cpipeinspectionphotos1setup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CPipeInspectionPhotos1SetupPrivate : public CReportPartSetupPrivate
{
public:
    CPipeInspectionPhotos1SetupPrivate(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
            const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypePipeInspectionPhotos1, layoutFileName,
                                  companyHeaderText, companyLogoFilePath),
          inspection(inspection),
          project(project)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
    QSharedPointer<Database::CProjectObject> project;
};

CPipeInspectionPhotos1Setup::CPipeInspectionPhotos1Setup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CPipeInspectionPhotos1SetupPrivate(
            layoutFileName, companyHeaderText, companyLogoFilePath, inspection, project))
{ }

CPipeInspectionPhotos1Setup::~CPipeInspectionPhotos1Setup() = default;

CPipeInspectionPhotos1SetupPrivate *CPipeInspectionPhotos1Setup::d() const
{
    return static_cast<CPipeInspectionPhotos1SetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CPipeInspectionObject> CPipeInspectionPhotos1Setup::inspection() const
{
    return d()->inspection;
}

QSharedPointer<Database::CProjectObject> CPipeInspectionPhotos1Setup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
