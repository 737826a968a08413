#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CValidatorSetupPrivate;

// The set-up of the last validation report.
class LIBREPORTING_EXPORT CValidatorSetup : public CReportPartSetup
{
public:
    CValidatorSetup(const QString &layoutFileName, const QString &companyHeaderText,
                    const QString &companyLogoFilePath,
                    const QSharedPointer<Database::CProjectObject> &project);
    ~CValidatorSetup() override;

    QSharedPointer<Database::CProjectObject> project() const;

private:
    CValidatorSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
