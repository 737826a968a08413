#pragma once

#include "libreporting/libreporting_export.h"
#include "libreporting/reportparttype.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

class CReportPartSetupPrivate;

// One part of a report document: its type, its layout file, the company header text and logo,
// the project it prints (and, for the set-up classes, the objects of it they print). Owns its
// sub-report parts. Built complete on the GUI thread and only read by the report run.
class LIBREPORTING_EXPORT CReportPartSetup
{
public:
    virtual ~CReportPartSetup();
    CReportPartSetup(const CReportPartSetup &) = delete;
    CReportPartSetup &operator=(const CReportPartSetup &) = delete;

    ReportPartType type() const;
    QString layoutFileName() const;
    QString companyHeaderText() const;
    QString companyLogoFilePath() const;
    QMap<QString, QVariant> sectionTypeColorPaletteMap() const;
    QSharedPointer<Database::CProjectObject> project() const;

    int subReportPartCount() const;
    // Null for an index outside the list.
    CReportPartSetup *subReportPart(int index) const;
    // Takes ownership.
    void addSubReportPart(CReportPartSetup *part);

protected:
    explicit CReportPartSetup(CReportPartSetupPrivate *d);
    CReportPartSetupPrivate *const d_ptr;
};

// A part that prints one pipe inspection of the project. The five inspection parts share this
// base (and the project sits in the common part) so that one getter serves them all; the
// getters and constructors are those of each part.
class LIBREPORTING_EXPORT CInspectionPartSetup : public CReportPartSetup
{
public:
    QSharedPointer<Database::CPipeInspectionObject> inspection() const;

protected:
    CInspectionPartSetup(ReportPartType type, const QString &layoutFileName,
                         const QString &companyHeaderText, const QString &companyLogoFilePath,
                         const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                         const QSharedPointer<Database::CProjectObject> &project);
};

} // namespace Tavrin::Reporting
