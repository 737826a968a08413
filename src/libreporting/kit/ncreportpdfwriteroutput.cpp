#include "libreporting/kit/ncreportpdfwriteroutput.h"

#include <QPdfWriter>
#include <QSaveFile>

NCReportPdfWriterOutput::NCReportPdfWriterOutput(const QString &fileName, QObject *parent)
    : NCReportOutput(parent), m_fileName(fileName)
{ }

NCReportPdfWriterOutput::~NCReportPdfWriterOutput()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool NCReportPdfWriterOutput::beginPage(const QPageLayout &layout)
{
    if (m_writer) {
        m_writer->setPageLayout(layout);
        if (!m_writer->newPage()) {
            m_errorString = QStringLiteral("cannot begin a new page");
            return false;
        }
        ++m_pageCount;
        return true;
    }
    m_file.reset(new QSaveFile(m_fileName));
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_errorString = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_writer.reset(new QPdfWriter(m_file.data()));
    m_writer->setResolution(qRound(m_scale.dpi()));
    m_writer->setCreator(QStringLiteral("corvane2"));
    m_writer->setPageLayout(layout);
    if (!m_painter.begin(m_writer.data())) {
        m_errorString = QStringLiteral("cannot paint on the PDF writer");
        abort();
        return false;
    }
    m_pageCount = 1;
    return true;
}

bool NCReportPdfWriterOutput::endDocument()
{
    if (!m_file)
        return false;
    m_painter.end();
    m_writer.reset();
    const bool committed = m_file->flush() && m_file->commit();
    if (!committed)
        m_errorString = m_file->errorString();
    m_file.reset();
    if (committed)
        m_outputFiles = QStringList{m_fileName};
    return committed;
}

void NCReportPdfWriterOutput::abort()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_outputFiles.clear();
}
