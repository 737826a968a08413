#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the observation photos of one inspection, one a page.
class LIBREPORTING_EXPORT CPipeInspectionPhotos1Setup : public CInspectionPartSetup
{
public:
    CPipeInspectionPhotos1Setup(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                                const QSharedPointer<Database::CProjectObject> &project);
    ~CPipeInspectionPhotos1Setup() override;
};

} // namespace Tavrin::Reporting
