#pragma once

#include "libreporting/kit/ncreportlayout.h"
#include "libreporting/libreporting_export.h"

class NCReport;
class NCReportDataSource;
class NCReportDirector;

// The definition of one report: its parsed layout, and during a run the report's data sources
// and the director that places its pages.
class LIBREPORTING_EXPORT NCReportDef
{
public:
    explicit NCReportDef(NCReport *report);

    NCReport *report() const { return m_report; }
    const NCReportLayout &layout() const { return m_layout; }
    NCReportDataSource *dataSource(const QString &id) const;
    // The height of the report header, which only the first page of a report carries.
    double reportHeaderHeightMM() const;
    NCReportDirector *director() const { return m_director; }

private:
    friend class NCReport;
    friend class NCReportDirector;
    NCReport *m_report;
    NCReportLayout m_layout;
    NCReportDirector *m_director = nullptr;
};
