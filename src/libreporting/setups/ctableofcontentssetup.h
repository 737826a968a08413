#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

class CTableOfContentsSetupPrivate;

// The set-up of the table of contents; its entries come from the contents scratch file.
class LIBREPORTING_EXPORT CTableOfContentsSetup : public CReportPartSetup
{
public:
    CTableOfContentsSetup(const QString &layoutFileName, const QString &companyHeaderText,
                          const QString &companyLogoFilePath, const QString &tocSourceFileName,
                          const QSharedPointer<Database::CProjectObject> &project);
    ~CTableOfContentsSetup() override;

    QString tocSourceFileName() const;

private:
    CTableOfContentsSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
