#include "libreporting/setups/cinclinationsetup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CInclinationSetupPrivate : public CReportPartSetupPrivate
{
public:
    CInclinationSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                             const QString &companyLogoFilePath,
                             const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                             const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeInclination, layoutFileName, companyHeaderText,
                                  companyLogoFilePath),
          inspection(inspection),
          project(project)
    { }

    QSharedPointer<Database::CPipeInspectionObject> inspection;
    QSharedPointer<Database::CProjectObject> project;
};

CInclinationSetup::CInclinationSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CInclinationSetupPrivate(layoutFileName, companyHeaderText,
                                                    companyLogoFilePath, inspection, project))
{ }

CInclinationSetup::~CInclinationSetup() = default;

CInclinationSetupPrivate *CInclinationSetup::d() const
{
    return static_cast<CInclinationSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CPipeInspectionObject> CInclinationSetup::inspection() const
{
    return d()->inspection;
}

QSharedPointer<Database::CProjectObject> CInclinationSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
