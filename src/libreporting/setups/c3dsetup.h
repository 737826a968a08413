#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of one 3D plan picture of the project with its legend.
class LIBREPORTING_EXPORT C3DSetup : public CReportPartSetup
{
public:
    C3DSetup(const QString &layoutFileName, const QString &companyHeaderText,
             const QString &companyLogoFilePath,
             const QSharedPointer<Database::CProjectObject> &project,
             const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto);
    ~C3DSetup() override;

    int indexOfThePhoto() const;
};

} // namespace Tavrin::Reporting
