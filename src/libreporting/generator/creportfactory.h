/*
 * Declares static functions that turn one part set-up and the text of its layout into a report
 * object that can be batched with others. The report worker enters through createReportFromSetup,
 * for a part and then for its sub-report parts, and has read the layout files before the first
 * call. It keeps the returned pointers in its own list, joins them under a root report for
 * rendering and deletes them itself. A null result is an ordinary answer there: the part and its
 * sub-parts are left out and the run goes on.
 */
#pragma once

#include "libreporting/libreporting_export.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class NCReport;

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// Forward declarations are enough because the set-ups are taken by reference; a caller that hands
// a derived set-up to a function taking CReportPartSetup needs the full definition for the
// conversion.
class C3DSetup;
class CInclinationSetup;
class CLateralInspectionSetup;
class CLegendOfClassSetup;
class CPipeInspectionPhotos1Setup;
class CPipeInspectionPhotos3Setup;
class CProjectInfoSetup;
class CProjectPhotos1Setup;
class CProjectPhotos3Setup;
class CReportPartSetup;
class CSectionInspectionSetup;
class CSingleObjectDataSource;
class CTableOfContentsSetup;
class CValidatorSetup;
class CollectionDataSource;
class InspectionSummaryDataSource;
class InspectionSummarySetup;

// Makes the report object of one part set-up: its layout, the data sources and renderers the
// layout names, and the company parameters. Stateless; the caller owns the report. A set-up that
// lacks what its part prints (project, inspection, template) gives no report and a log line.
class LIBREPORTING_EXPORT CReportFactory
{
public:
    CReportFactory() = delete;

    // The layout is the XML text itself, not a file name: the worker passes what it has read and
    // cached under the set-up's layoutFileName().
    static NCReport *createReportFromSetup(const CReportPartSetup &setup, const QString &layout);
    static NCReport *createReport(const CReportPartSetup &setup, const QString &layout);

    static NCReport *createProjectInfoReport(const CProjectInfoSetup &setup, const QString &layout);
    // The worker searches the finished report for a CTableOfContentsDataSource under
    // TABLE_OF_CONTENTS_DATA_SOURCE_ID and hands it the contents entries; with another id or type
    // the entries are dropped.
    static NCReport *createTableOfContentsReport(const CTableOfContentsSetup &setup,
                                                 const QString &layout);
    static NCReport *createSectionInspectionReport(const CSectionInspectionSetup &setup,
                                                   const QString &layout);
    static NCReport *createLateralInspectionReport(const CLateralInspectionSetup &setup,
                                                   const QString &layout);
    // The inclination graph finds its inspection in a single-object data source, with the id INS
    // unless the layout item names another, and draws nothing without it.
    static NCReport *createInclinationReport(const CInclinationSetup &setup, const QString &layout);
    static NCReport *createPipeInspectionPhotos1Report(const CPipeInspectionPhotos1Setup &setup,
                                                       const QString &layout);
    static NCReport *createPipeInspectionPhotos3Report(const CPipeInspectionPhotos3Setup &setup,
                                                       const QString &layout);
    static NCReport *createProjectPhotos1Report(const CProjectPhotos1Setup &setup,
                                                const QString &layout);
    static NCReport *createProjectPhotos3Report(const CProjectPhotos3Setup &setup,
                                                const QString &layout);
    static NCReport *createPipeInspectionSummaryReport(const InspectionSummarySetup &setup,
                                                       const QString &layout, bool sections);
    static NCReport *create3DSummaryReport(const C3DSetup &setup, const QString &layout);
    static NCReport *createValidatorSummaryReport(const CValidatorSetup &setup,
                                                  const QString &layout);
    static NCReport *createLegendReport(const CLegendOfClassSetup &setup, const QString &layout,
                                        bool lateral);

    static CSingleObjectDataSource *projectDataSourceFromInspection(
            const QSharedPointer<Database::CPipeInspectionObject> &inspection);
    static InspectionSummaryDataSource *createInspectionSummaryDataSource(
            const QSharedPointer<Database::CPipeInspectionObject> &inspection, bool sections);
    // Every inspection of the list in its order, and after it all its observations.
    static void fillInspectionAndObservationDataSource(
            CollectionDataSource *inspectionSource, CollectionDataSource *observationSource,
            const QList<QSharedPointer<Database::CPipeInspectionObject>> &inspections);
};

} // namespace Tavrin::Reporting
