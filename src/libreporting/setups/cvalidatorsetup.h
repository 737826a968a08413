/*
 * Declares a part set-up that adds only a fixed type to the common base; layout, header, logo and
 * project are read through the inherited getters.
 */
#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the last validation report.
class LIBREPORTING_EXPORT CValidatorSetup : public CReportPartSetup
{
public:
    CValidatorSetup(const QString &layoutFileName, const QString &companyHeaderText,
                    const QString &companyLogoFilePath,
                    const QSharedPointer<Database::CProjectObject> &project);
    ~CValidatorSetup() override;
};

} // namespace Tavrin::Reporting
