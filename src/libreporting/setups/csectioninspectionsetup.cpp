#include "libreporting/setups/csectioninspectionsetup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CSectionInspectionSetupPrivate : public CReportPartSetupPrivate
{
public:
    CSectionInspectionSetupPrivate(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
            const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeSectionInspection, layoutFileName,
                                  companyHeaderText, companyLogoFilePath),
          inspection(inspection),
          project(project)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
    QSharedPointer<Database::CProjectObject> project;
};

CSectionInspectionSetup::CSectionInspectionSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CSectionInspectionSetupPrivate(layoutFileName, companyHeaderText,
                                                          companyLogoFilePath, inspection, project))
{ }

CSectionInspectionSetup::~CSectionInspectionSetup() = default;

CSectionInspectionSetupPrivate *CSectionInspectionSetup::d() const
{
    return static_cast<CSectionInspectionSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CPipeInspectionObject> CSectionInspectionSetup::inspection() const
{
    return d()->inspection;
}

QSharedPointer<Database::CProjectObject> CSectionInspectionSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
