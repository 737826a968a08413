/*
 * Keeps the data of a report part in a private object behind d_ptr and gives read access to it.
 * Derived set-ups create that object and hand it to the base constructor, which takes ownership.
 * Parts form a tree: each owns the sub-parts added to it, and deleting the top one deletes them
 * all.
 */
#include "libreporting/setups/creportpartsetup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

// Members and parameters share their names: the name outside the brackets is the member, the one
// inside the parameter.
CReportPartSetupPrivate::CReportPartSetupPrivate(
        ReportPartType type, const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath, const QSharedPointer<Database::CProjectObject> &project,
        const QMap<QString, QVariant> &sectionTypeColorPaletteMap, int indexOfThePhoto)
    : layoutFileName(layoutFileName),
      companyHeaderText(companyHeaderText),
      companyLogoFilePath(companyLogoFilePath),
      sectionTypeColorPaletteMap(sectionTypeColorPaletteMap),
      project(project),
      type(type),
      indexOfThePhoto(indexOfThePhoto)
{ }

CReportPartSetupPrivate::~CReportPartSetupPrivate()
{
    // Runs down the tree, as each deleted part deletes its own private object and so its own
    // sub-parts.
    qDeleteAll(subReportParts);
}

CReportPartSetup::CReportPartSetup(CReportPartSetupPrivate *d) : d_ptr(d) { }

CReportPartSetup::~CReportPartSetup()
{
    delete d_ptr;
}

ReportPartType CReportPartSetup::type() const
{
    return d_ptr->type;
}

QString CReportPartSetup::layoutFileName() const
{
    return d_ptr->layoutFileName;
}

QString CReportPartSetup::companyHeaderText() const
{
    return d_ptr->companyHeaderText;
}

QString CReportPartSetup::companyLogoFilePath() const
{
    return d_ptr->companyLogoFilePath;
}

QMap<QString, QVariant> CReportPartSetup::sectionTypeColorPaletteMap() const
{
    return d_ptr->sectionTypeColorPaletteMap;
}

QSharedPointer<Database::CProjectObject> CReportPartSetup::project() const
{
    return d_ptr->project;
}

int CReportPartSetup::subReportPartCount() const
{
    return d_ptr->subReportParts.size();
}

CReportPartSetup *CReportPartSetup::subReportPart(int index) const
{
    // An index out of range gives null. The part returned still belongs to this one and must not
    // be deleted by the caller.
    return index >= 0 && index < d_ptr->subReportParts.size() ? d_ptr->subReportParts.at(index)
                                                              : nullptr;
}

// Takes ownership of the part, so add it once and to one parent only. Null is ignored, and so is
// the part itself, which its own destructor would otherwise delete again.
void CReportPartSetup::addSubReportPart(CReportPartSetup *part)
{
    if (part && part != this)
        d_ptr->subReportParts.append(part);
}

CInspectionPartSetup::CInspectionPartSetup(
        ReportPartType type, const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QSharedPointer<Database::CPipeInspectionObject> &inspection,
        const QSharedPointer<Database::CProjectObject> &project)
    : CReportPartSetup(new CInspectionPartSetupPrivate(type, layoutFileName, companyHeaderText,
                                                       companyLogoFilePath, inspection, project))
{ }

QSharedPointer<Database::CPipeInspectionObject> CInspectionPartSetup::inspection() const
{
    // The cast holds because this class's constructor always creates a
    // CInspectionPartSetupPrivate; d_ptr must not be replaced by a plain CReportPartSetupPrivate.
    return static_cast<CInspectionPartSetupPrivate *>(d_ptr)->inspection;
}

} // namespace Tavrin::Reporting
