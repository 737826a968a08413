#pragma once

#include "libreporting/libreporting_export.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace Tavrin::Reporting {

class CReportPartSetup;

enum OutputType { OutputTypeInvalid = 0, OutputTypePDF = 1, OutputTypeSVG = 2 };

// What one report run produces: the part set-ups in document order (owned), the output file
// and its type. Built on the GUI thread, then only read by the run.
class LIBREPORTING_EXPORT CReportSetup
{
public:
    CReportSetup();
    ~CReportSetup();
    CReportSetup(const CReportSetup &) = delete;
    CReportSetup &operator=(const CReportSetup &) = delete;

    int reportPartCount() const { return m_parts.size(); }
    // Null for an index outside the list.
    CReportPartSetup *reportPartSetup(int index) const;
    void addReportPartSetup(CReportPartSetup *partSetup);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    OutputType outputType() const { return m_outputType; }
    void setOutputType(OutputType outputType) { m_outputType = outputType; }

private:
    QList<CReportPartSetup *> m_parts;
    QString m_fileName;
    OutputType m_outputType = OutputTypeInvalid;
};

} // namespace Tavrin::Reporting

Q_DECLARE_METATYPE(const Tavrin::Reporting::CReportSetup *)
