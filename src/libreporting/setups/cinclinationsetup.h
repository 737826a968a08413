#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the inclination protocol of one inspection.
class LIBREPORTING_EXPORT CInclinationSetup : public CInspectionPartSetup
{
public:
    CInclinationSetup(const QString &layoutFileName, const QString &companyHeaderText,
                      const QString &companyLogoFilePath,
                      const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                      const QSharedPointer<Database::CProjectObject> &project);
    ~CInclinationSetup() override;

    // Written by the configurator after construction, read by the report factory.
    bool m_isP91 = false;
    bool m_isP91Manual = false;
    bool m_showInclinationCurve = false;
    bool m_fitToLength = false;
    bool m_fitToPipeAltitude = false;
    double m_classATolerance = 0.0;
    double m_classBTolerance = 0.0;
    double m_classCTolerance = 0.0;
};

} // namespace Tavrin::Reporting
