#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the legend of classification of sections or laterals (type 15 or 16).
class LIBREPORTING_EXPORT CLegendOfClassSetup : public CReportPartSetup
{
public:
    CLegendOfClassSetup(const QString &layoutFileName, const QString &companyHeaderText,
                        const QString &companyLogoFilePath,
                        const QSharedPointer<Database::CProjectObject> &project,
                        ReportPartType type);
    ~CLegendOfClassSetup() override;
};

} // namespace Tavrin::Reporting
