/*
 * Keeps a list of inspections next to the common part data, for a part that prints many
 * inspections rather than one. The constructor wraps both in one data object owned through the
 * base class, and the getter reaches the list through the cast in d().
 */
#include "libreporting/setups/inspectionsummarysetup.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libreporting/setups/creportpartsetupprivate.h"

namespace Tavrin::Reporting {

class InspectionSummarySetupPrivate : public CReportPartSetupPrivate
{
public:
    // The type is a parameter here, not a constant as in the other set-ups, because one class
    // serves two kinds of summary.
    InspectionSummarySetupPrivate(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QList<QSharedPointer<Database::CPipeInspectionObject>> &inspections,
            const QSharedPointer<Database::CProjectObject> &project, ReportPartType type)
        : CReportPartSetupPrivate(type, layoutFileName, companyHeaderText, companyLogoFilePath,
                                  project),
          inspections(inspections)
    { }

    // Shared pointers keep each inspection alive until the set-up is gone, even if the caller
    // drops its own list.
    QList<QSharedPointer<Database::CPipeInspectionObject>> inspections;
};

InspectionSummarySetup::InspectionSummarySetup(
        const QString &layoutFileName, const QString &companyHeaderText,
        const QString &companyLogoFilePath,
        const QList<QSharedPointer<Database::CPipeInspectionObject>> &inspections,
        const QSharedPointer<Database::CProjectObject> &project, ReportPartType type)
    : CReportPartSetup(new InspectionSummarySetupPrivate(
            layoutFileName, companyHeaderText, companyLogoFilePath, inspections, project, type))
{ }

InspectionSummarySetup::~InspectionSummarySetup() = default;

// Valid only while the constructor hands the base an InspectionSummarySetupPrivate; the static
// cast checks nothing at run time.
InspectionSummarySetupPrivate *InspectionSummarySetup::d() const
{
    return static_cast<InspectionSummarySetupPrivate *>(d_ptr);
}

// Returns the list by value: adding or removing items in the result leaves the set-up as it is,
// but the inspections in it are the same objects.
QList<QSharedPointer<Database::CPipeInspectionObject>> InspectionSummarySetup::inspections() const
{
    return d()->inspections;
}

} // namespace Tavrin::Reporting
