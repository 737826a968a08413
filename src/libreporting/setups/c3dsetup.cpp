/*
 * Builds a part of type ReportPartType3D, storing the colour palette and photo index beside the
 * common fields in a private object that the base class deletes.
 */
#include "libreporting/setups/c3dsetup.h"

#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

C3DSetup::C3DSetup(const QString &layoutFileName, const QString &companyHeaderText,
                   const QString &companyLogoFilePath,
                   const QSharedPointer<Database::CProjectObject> &project,
                   const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto)
    : CReportPartSetup(new CReportPartSetupPrivate(ReportPartType3D, layoutFileName,
                                                   companyHeaderText, companyLogoFilePath, project,
                                                   sectionTypeColorPaletteMap, indexOfThePhoto))
{ }

C3DSetup::~C3DSetup() = default;

int C3DSetup::indexOfThePhoto() const
{
    // Kept in the shared private object, not in this class, and returned as given, without a range
    // check.
    return d_ptr->indexOfThePhoto;
}

} // namespace Tavrin::Reporting
