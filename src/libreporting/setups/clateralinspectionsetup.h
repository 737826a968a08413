#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CLateralInspectionSetupPrivate;

// The set-up of the protocol of one lateral inspection.
class LIBREPORTING_EXPORT CLateralInspectionSetup : public CReportPartSetup
{
public:
    CLateralInspectionSetup(const QString &layoutFileName, const QString &companyHeaderText,
                            const QString &companyLogoFilePath,
                            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                            const QSharedPointer<Database::CProjectObject> &project);
    ~CLateralInspectionSetup() override;

    QSharedPointer<Database::CPipeInspectionObject> inspection() const;
    QSharedPointer<Database::CProjectObject> project() const;

private:
    CLateralInspectionSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
