/*
 * Declares a set-up tied to a project alone, with no inspection; it adds no members, so its data
 * is read through CReportPartSetup.
 */
#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the project information page.
class LIBREPORTING_EXPORT CProjectInfoSetup : public CReportPartSetup
{
public:
    CProjectInfoSetup(const QString &layoutFileName, const QString &companyHeaderText,
                      const QString &companyLogoFilePath,
                      const QSharedPointer<Database::CProjectObject> &project);
    ~CProjectInfoSetup() override;
};

} // namespace Tavrin::Reporting
