/*
 * Declares the set-up of a part that covers a list of inspections. It derives from the general
 * base and not from the single-inspection one, so the inherited getters give the common values and
 * inspections() gives the list.
 */
#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

class InspectionSummarySetupPrivate;

// The set-up of the summary of section or lateral inspections (type 11 or 12).
class LIBREPORTING_EXPORT InspectionSummarySetup : public CReportPartSetup
{
public:
    // The type comes last and has no default, so each caller must say which of the two summaries
    // it wants.
    InspectionSummarySetup(
            const QString &layoutFileName, const QString &companyHeaderText,
            const QString &companyLogoFilePath,
            const QList<QSharedPointer<Database::CPipeInspectionObject>> &inspections,
            const QSharedPointer<Database::CProjectObject> &project, ReportPartType type);
    ~InspectionSummarySetup() override;

    QList<QSharedPointer<Database::CPipeInspectionObject>> inspections() const;

private:
    InspectionSummarySetupPrivate *d() const;
};

} // namespace Tavrin::Reporting
