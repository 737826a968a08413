#pragma once

#include "libreporting/libreporting_export.h"
#include "libreporting/reportparttype.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace Tavrin::Reporting {

class CReportPartSetupPrivate;

// One part of a report document: its type, its layout file, the company header text and logo,
// and the project objects it prints (held by the set-up classes). Owns its sub-report parts.
// Built complete on the GUI thread and only read by the report run.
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

    int subReportPartCount() const;
    // Null for an index outside the list.
    CReportPartSetup *subReportPart(int index) const;
    // Takes ownership.
    void addSubReportPart(CReportPartSetup *part);

protected:
    explicit CReportPartSetup(CReportPartSetupPrivate *d);
    CReportPartSetupPrivate *const d_ptr;
};

} // namespace Tavrin::Reporting
