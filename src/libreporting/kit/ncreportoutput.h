#pragma once

#include "libreporting/kit/ncreportscale.h"
#include "libreporting/libreporting_export.h"

#include <QObject>
#include <QPageLayout>
#include <QPainter>
#include <QScopedPointer>
#include <QStringList>

class NCReportMetricsDevice;

// Where a report run paints its pages. The director begins each page with its layout; the
// painter stays the same object for the whole run, pages and page breaks included. Lives on the
// thread of the run.
class LIBREPORTING_EXPORT NCReportOutput : public QObject
{
    Q_OBJECT

public:
    explicit NCReportOutput(QObject *parent = nullptr, double dpi = NCReportScale::DefaultDpi);
    ~NCReportOutput() override;

    const NCReportScale &scale() const { return m_scale; }
    // Text is measured on this device: it has the resolution of the pages, whether or not a page
    // is being painted.
    QPaintDevice *device() const;
    QPainter *painter() { return &m_painter; }

    // Starts the document at its first call, a new page at every later one.
    virtual bool beginPage(const QPageLayout &layout) = 0;
    // Ends the last page and makes the written files whole; false when they could not be.
    virtual bool endDocument() = 0;
    // Ends a failed or cancelled run: what was written is removed.
    virtual void abort() = 0;

    // The files this output wrote, in page order; empty before the document ended.
    QStringList outputFiles() const { return m_outputFiles; }
    // A discarding output writes its files beside their names, with every check of a real run,
    // and throws them away at the end: what stands under the names is never touched.
    void setDiscard(bool discard) { m_discard = discard; }
    bool discard() const { return m_discard; }
    QString errorString() const { return m_errorString; }
    int pageCount() const { return m_pageCount; }

protected:
    NCReportScale m_scale;
    QPainter m_painter;
    QStringList m_outputFiles;
    QString m_errorString;
    int m_pageCount = 0;
    bool m_discard = false;

private:
    QScopedPointer<NCReportMetricsDevice> m_metrics;
};
