#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class C3DSetupPrivate;

// The set-up of one 3D plan picture of the project with its legend.
class LIBREPORTING_EXPORT C3DSetup : public CReportPartSetup
{
public:
    C3DSetup(const QString &layoutFileName, const QString &companyHeaderText,
             const QString &companyLogoFilePath,
             const QSharedPointer<Database::CProjectObject> &project,
             const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto);
    ~C3DSetup() override;

    QSharedPointer<Database::CProjectObject> project() const;
    int indexOfThePhoto() const;

private:
    C3DSetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
