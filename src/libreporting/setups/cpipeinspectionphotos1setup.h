#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CPipeInspectionPhotos1SetupPrivate;

// The set-up of the observation photos of one inspection, one a page.
class LIBREPORTING_EXPORT CPipeInspectionPhotos1Setup : public CReportPartSetup
{
public:
    CPipeInspectionPhotos1Setup(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                                const QSharedPointer<Database::CProjectObject> &project);
    ~CPipeInspectionPhotos1Setup() override;

    QSharedPointer<Database::CPipeInspectionObject> inspection() const;
    QSharedPointer<Database::CProjectObject> project() const;

private:
    CPipeInspectionPhotos1SetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
