#include "libreporting/setups/ctableofcontentssetup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class CTableOfContentsSetupPrivate : public CReportPartSetupPrivate
{
public:
    CTableOfContentsSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                                 const QString &companyLogoFilePath,
                                 const QString &tocSourceFileName,
                                 const QSharedPointer<Database::CProjectObject> &project)
        : CReportPartSetupPrivate(ReportPartTypeTableOfContents, layoutFileName, companyHeaderText,
                                  companyLogoFilePath),
          tocSourceFileName(tocSourceFileName),
          project(project)
    { }

    QString tocSourceFileName;
    QSharedPointer<Database::CProjectObject> project;
};

CTableOfContentsSetup::CTableOfContentsSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath, const QString &tocSourceFileName,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CTableOfContentsSetupPrivate(
            layoutFileName, companyHeaderText, companyLogoFilePath, tocSourceFileName, project))
{ }

CTableOfContentsSetup::~CTableOfContentsSetup() = default;

CTableOfContentsSetupPrivate *CTableOfContentsSetup::d() const
{
    return static_cast<CTableOfContentsSetupPrivate *>(d_ptr);
}

QString CTableOfContentsSetup::tocSourceFileName() const
{
    return d()->tocSourceFileName;
}

QSharedPointer<Database::CProjectObject> CTableOfContentsSetup::project() const
{
    return d()->project;
}

} // namespace Tavrin::Reporting
