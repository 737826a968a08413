/*
 * Extends the common part data with the name of the file that the contents entries are read from.
 * The constructor creates the extended data object and gives it to the base class, which keeps it
 * as a plain base pointer; d() turns that pointer back for the getter.
 */
#include "libreporting/setups/ctableofcontentssetup.h"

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
                                  companyLogoFilePath, project),
          tocSourceFileName(tocSourceFileName)
    { }

    QString tocSourceFileName;
};

// The base must receive this subclass of the data and no other, because d() relies on it.
CTableOfContentsSetup::CTableOfContentsSetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath, const QString &tocSourceFileName,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CTableOfContentsSetupPrivate(
            layoutFileName, companyHeaderText, companyLogoFilePath, tocSourceFileName, project))
{ }

CTableOfContentsSetup::~CTableOfContentsSetup() = default;

// The unchecked cast holds because the only constructor passes a CTableOfContentsSetupPrivate and
// d_ptr is a const pointer, so it cannot be set to another object later.
CTableOfContentsSetupPrivate *CTableOfContentsSetup::d() const
{
    return static_cast<CTableOfContentsSetupPrivate *>(d_ptr);
}

QString CTableOfContentsSetup::tocSourceFileName() const
{
    return d()->tocSourceFileName;
}

} // namespace Tavrin::Reporting
