#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the observation photos of one inspection, three a page.
class LIBREPORTING_EXPORT CPipeInspectionPhotos3Setup : public CInspectionPartSetup
{
public:
    CPipeInspectionPhotos3Setup(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                                const QSharedPointer<Database::CProjectObject> &project);
    ~CPipeInspectionPhotos3Setup() override;
};

} // namespace Tavrin::Reporting
