#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CPipeInspectionPhotos3SetupPrivate;

// The set-up of the observation photos of one inspection, three a page.
class LIBREPORTING_EXPORT CPipeInspectionPhotos3Setup : public CReportPartSetup
{
public:
    CPipeInspectionPhotos3Setup(const QString &layoutFileName, const QString &companyHeaderText,
                                const QString &companyLogoFilePath,
                                const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                                const QSharedPointer<Database::CProjectObject> &project);
    ~CPipeInspectionPhotos3Setup() override;

    QSharedPointer<Database::CPipeInspectionObject> inspection() const;
    QSharedPointer<Database::CProjectObject> project() const;

private:
    CPipeInspectionPhotos3SetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
