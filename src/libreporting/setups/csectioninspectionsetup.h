#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CSectionInspectionSetupPrivate;

// The set-up of the protocol of one section inspection.
class LIBREPORTING_EXPORT CSectionInspectionSetup : public CReportPartSetup
{
public:
    CSectionInspectionSetup(const QString &layoutFileName, const QString &companyHeaderText,
                            const QString &companyLogoFilePath,
                            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                            const QSharedPointer<Database::CProjectObject> &project);
    ~CSectionInspectionSetup() override;

    QSharedPointer<Database::CPipeInspectionObject> inspection() const;
    QSharedPointer<Database::CProjectObject> project() const;

private:
    CSectionInspectionSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
