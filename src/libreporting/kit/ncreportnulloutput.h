#pragma once

#include "libreporting/kit/ncreportoutput.h"

#include <QScopedPointer>

// Lays a run out at the resolution of another output and writes nothing. The other output
// becomes its child.
class LIBREPORTING_EXPORT NCReportNullOutput : public NCReportOutput
{
    Q_OBJECT

public:
    explicit NCReportNullOutput(NCReportOutput *output = nullptr, QObject *parent = nullptr);
    ~NCReportNullOutput() override;

    bool beginPage(const QPageLayout &layout) override;
    bool endDocument() override;
    void abort() override;

private:
    QScopedPointer<NCReportMetricsDevice> m_device;
};
