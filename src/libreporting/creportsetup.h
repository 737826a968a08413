#pragma once

#include "libreporting/libreporting_export.h"

#include <QMetaType>
#include <QScopedPointer>
#include <QString>

namespace Tavrin::Reporting {

class CReportPartSetup;
class CReportSetupPrivate;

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

    int reportPartCount() const;
    // Null for an index outside the list.
    CReportPartSetup *reportPartSetup(int index) const;
    void addReportPartSetup(CReportPartSetup *partSetup);

    QString fileName() const;
    void setFileName(const QString &fileName);
    OutputType outputType() const;
    void setOutputType(OutputType outputType);

private:
    QScopedPointer<CReportSetupPrivate> d_ptr;
};

} // namespace Tavrin::Reporting

Q_DECLARE_METATYPE(const Tavrin::Reporting::CReportSetup *)
