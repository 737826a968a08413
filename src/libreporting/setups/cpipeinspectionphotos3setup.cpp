#include "libreporting/setups/cpipeinspectionphotos3setup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CPipeInspectionPhotos3SetupPrivate : public CReportPartSetupPrivate
{
public:
    CPipeInspectionPhotos3SetupPrivate(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
            const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypePipeInspectionPhotos3, layoutFileName,
                                  companyHeaderText, companyLogoFilePath),
          inspection(inspection),
          project(project)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
    QSharedPointer<Database::CProjectObject> project;
};

CPipeInspectionPhotos3Setup::CPipeInspectionPhotos3Setup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CPipeInspectionPhotos3SetupPrivate(
            layoutFileName, companyHeaderText, companyLogoFilePath, inspection, project))
{ }

CPipeInspectionPhotos3Setup::~CPipeInspectionPhotos3Setup() = default;

CPipeInspectionPhotos3SetupPrivate *CPipeInspectionPhotos3Setup::d() const
{
    return static_cast<CPipeInspectionPhotos3SetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CPipeInspectionObject> CPipeInspectionPhotos3Setup::inspection() const
{
    return d()->inspection;
}

QSharedPointer<Database::CProjectObject> CPipeInspectionPhotos3Setup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
