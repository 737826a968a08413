/*
 * Declares a set-up that adds no state of its own; its values are read through the accessors of
 * the base classes.
 */
#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the protocol of one lateral inspection.
class LIBREPORTING_EXPORT CLateralInspectionSetup : public CInspectionPartSetup
{
public:
    CLateralInspectionSetup(const QString &layoutFileName, const QString &companyHeaderText,
                            const QString &companyLogoFilePath,
                            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                            const QSharedPointer<Database::CProjectObject> &project);
    // Overrides a virtual destructor, so a parent part can delete this one through a
    // CReportPartSetup pointer.
    ~CLateralInspectionSetup() override;
};

} // namespace Tavrin::Reporting
