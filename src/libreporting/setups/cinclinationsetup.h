#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CInclinationSetupPrivate;

// The set-up of the inclination protocol of one inspection.
class LIBREPORTING_EXPORT CInclinationSetup : public CReportPartSetup
{
public:
    CInclinationSetup(const QString &layoutFileName, const QString &companyHeaderText,
                      const QString &companyLogoFilePath,
                      const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                      const QSharedPointer<Database::CProjectObject> &project);
    ~CInclinationSetup() override;

    QSharedPointer<Database::CPipeInspectionObject> inspection() const;
    QSharedPointer<Database::CProjectObject> project() const;

    // Written by the configurator after construction, read by the report factory.
    bool m_isP91 = false;
    bool m_isP91Manual = false;
    bool m_showInclinationCurve = false;
    bool m_fitToLength = false;
    bool m_fitToPipeAltitude = false;
    double m_classATolerance = 0.0;
    double m_classBTolerance = 0.0;
    double m_classCTolerance = 0.0;

private:
    CInclinationSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
