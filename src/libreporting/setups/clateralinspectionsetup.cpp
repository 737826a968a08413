#include "libreporting/setups/clateralinspectionsetup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CLateralInspectionSetupPrivate : public CReportPartSetupPrivate
{
public:
    CLateralInspectionSetupPrivate(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
            const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeLateralInspection, layoutFileName,
                                  companyHeaderText, companyLogoFilePath),
          inspection(inspection),
          project(project)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
    QSharedPointer<Database::CProjectObject> project;
};

CLateralInspectionSetup::CLateralInspectionSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CLateralInspectionSetupPrivate(layoutFileName, companyHeaderText,
                                                          companyLogoFilePath, inspection, project))
{ }

CLateralInspectionSetup::~CLateralInspectionSetup() = default;

CLateralInspectionSetupPrivate *CLateralInspectionSetup::d() const
{
    return static_cast<CLateralInspectionSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CPipeInspectionObject> CLateralInspectionSetup::inspection() const
{
    return d()->inspection;
}

QSharedPointer<Database::CProjectObject> CLateralInspectionSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
