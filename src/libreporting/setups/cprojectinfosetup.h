#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CProjectInfoSetupPrivate;

// The set-up of the project information page.
class LIBREPORTING_EXPORT CProjectInfoSetup : public CReportPartSetup
{
public:
    CProjectInfoSetup(const QString &layoutFileName, const QString &companyHeaderText,
                      const QString &companyLogoFilePath,
                      const QSharedPointer<Database::CProjectObject> &project);
    ~CProjectInfoSetup() override;

    QSharedPointer<Database::CProjectObject> project() const;

private:
    CProjectInfoSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
