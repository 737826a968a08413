#pragma once

#include "libreporting/kit/ncreportoutput.h"

#include <QScopedPointer>

class QPdfWriter;
class NCReportCheckedSaveFile;

// Writes the run as one PDF file. The file appears whole at the end of the document or not at
// all: it is written beside its name and renamed into place.
class LIBREPORTING_EXPORT NCReportPdfWriterOutput : public NCReportOutput
{
    Q_OBJECT

public:
    explicit NCReportPdfWriterOutput(const QString &fileName, QObject *parent = nullptr);
    ~NCReportPdfWriterOutput() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    bool beginPage(const QPageLayout &layout) override;
    bool endDocument() override;
    void abort() override;

private:
    QString m_fileName;
    QScopedPointer<NCReportCheckedSaveFile> m_file;
    QScopedPointer<QPdfWriter> m_writer;
};
