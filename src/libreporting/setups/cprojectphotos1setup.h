#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the photos of the whole project, one a page.
class LIBREPORTING_EXPORT CProjectPhotos1Setup : public CReportPartSetup
{
public:
    CProjectPhotos1Setup(const QString &layoutFileName, const QString &companyHeaderText,
                         const QString &companyLogoFilePath,
                         const QSharedPointer<Database::CProjectObject> &project);
    ~CProjectPhotos1Setup() override;
};

} // namespace Tavrin::Reporting
