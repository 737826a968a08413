/*
 * Ties a parsed layout to its report: source lookups go to the report, and an absent report header
 * counts as 0 mm.
 */
#include "libreporting/kit/ncreportdef.h"

#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdatasource.h"

NCReportDef::NCReportDef(NCReport *report) : m_report(report) { }

NCReportDataSource *NCReportDef::dataSource(const QString &id) const
{
    return m_report->dataSource(id);
}

double NCReportDef::reportHeaderHeightMM() const
{
    return m_layout.reportHeader.present ? m_layout.reportHeader.height : 0.0;
}
