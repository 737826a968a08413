#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CProjectPhotos1SetupPrivate;

// The set-up of the photos of the whole project, one a page.
class LIBREPORTING_EXPORT CProjectPhotos1Setup : public CReportPartSetup
{
public:
    CProjectPhotos1Setup(const QString &layoutFileName, const QString &companyHeaderText,
                         const QString &companyLogoFilePath,
                         const QSharedPointer<Database::CProjectObject> &project);
    ~CProjectPhotos1Setup() override;

    QSharedPointer<Database::CProjectObject> project() const;

private:
    CProjectPhotos1SetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
