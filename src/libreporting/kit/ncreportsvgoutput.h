#pragma once

#include "libreporting/kit/ncreportoutput.h"

#include <QBuffer>
#include <QScopedPointer>

class QSvgGenerator;
class QTemporaryDir;

// Writes one SVG file per page beside the given file name: "Report.svg" gives "Report_00001.svg",
// "Report_00002.svg" and so on, so that the names sort in page order. The pages are made in a
// folder beside and put in place when the document has ended whole.
class LIBREPORTING_EXPORT NCReportSvgOutput : public NCReportOutput
{
    Q_OBJECT

public:
    explicit NCReportSvgOutput(QObject *parent = nullptr);
    ~NCReportSvgOutput() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    // The file of a page, counted from 1.
    QString pageFileName(int page) const;

    bool beginPage(const QPageLayout &layout) override;
    bool endDocument() override;
    void abort() override;

private:
    bool finishPage();
    QString stagedFileName(int page) const;

    QString m_fileName;
    QStringList m_written;
    QBuffer m_buffer;
    QScopedPointer<QSvgGenerator> m_generator;
    QScopedPointer<QTemporaryDir> m_staging;
};
