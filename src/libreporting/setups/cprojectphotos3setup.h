#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the photos of the whole project, three a page.
class LIBREPORTING_EXPORT CProjectPhotos3Setup : public CReportPartSetup
{
public:
    CProjectPhotos3Setup(const QString &layoutFileName, const QString &companyHeaderText,
                         const QString &companyLogoFilePath,
                         const QSharedPointer<Database::CProjectObject> &project);
    ~CProjectPhotos3Setup() override;
};

} // namespace Tavrin::Reporting
