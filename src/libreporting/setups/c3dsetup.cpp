#include "libreporting/setups/c3dsetup.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class C3DSetupPrivate : public CReportPartSetupPrivate
{
public:
    C3DSetupPrivate(const QString &layoutFileName, const QString &companyHeaderText,
                    const QString &companyLogoFilePath,
                    const QSharedPointer<Database::CProjectObject> &project,
                    const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto)
        : CReportPartSetupPrivate(ReportPartType3D, layoutFileName, companyHeaderText,
                                  companyLogoFilePath, sectionTypeColorPaletteMap, indexOfThePhoto),
          project(project)
    { }

    QSharedPointer<Database::CProjectObject> project;
};

C3DSetup::C3DSetup(const QString &layoutFileName, const QString &companyHeaderText,
                   const QString &companyLogoFilePath,
                   const QSharedPointer<Database::CProjectObject> &project,
                   const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto)
    : CReportPartSetup(new C3DSetupPrivate(layoutFileName, companyHeaderText, companyLogoFilePath,
                                           project, sectionTypeColorPaletteMap, indexOfThePhoto))
{ }

C3DSetup::~C3DSetup() = default;

C3DSetupPrivate *C3DSetup::d() const
{
    return static_cast<C3DSetupPrivate *>(d_ptr);
}

QSharedPointer<Database::CProjectObject> C3DSetup::project() const
{
    return d()->project;
}

int C3DSetup::indexOfThePhoto() const
{
    return d_ptr->indexOfThePhoto;
}

} // namespace Tavrin::Reporting
