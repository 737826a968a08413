#include "libreporting/kit/ncreportpdfwriteroutput.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The smallest whole PDF ends with its end-of-file marker near the last byte. Read from the
// written file's own descriptor, before it takes the final name: a file that is not whole never
// replaces the previous report.
bool isWholePdf(int descriptor, qint64 expectedSize)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || status.st_size != expectedSize || expectedSize < 32)
        return false;
    char tail[32];
    if (::pread(descriptor, tail, sizeof tail, off_t(expectedSize - 32)) != qint64(sizeof tail))
        return false;
    return QByteArray::fromRawData(tail, sizeof tail).contains("%%EOF");
}

} // namespace

// The PDF writer does not look at what its device answers: a short write on a full disk would
// end in a truncated file. Every write is counted here, and one that falls short fails the
// document.
class NCReportCheckedSaveFile : public QSaveFile
{
public:
    explicit NCReportCheckedSaveFile(const QString &name) : QSaveFile(name) { }

    qint64 requested() const { return m_requested; }
    bool shortWrite() const { return m_shortWrite; }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        m_requested += length;
        const qint64 written = QSaveFile::writeData(data, length);
        if (written != length)
            m_shortWrite = true;
        return written;
    }

private:
    qint64 m_requested = 0;
    bool m_shortWrite = false;
};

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
        if (m_file->shortWrite()) {
            m_errorString =
                    QStringLiteral("%1: write failed: %2").arg(m_fileName, m_file->errorString());
            return false;
        }
        ++m_pageCount;
        return true;
    }
    m_file.reset(new NCReportCheckedSaveFile(m_fileName));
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
    const bool painted = m_painter.end();
    m_writer.reset();
    bool whole = painted && m_file->flush() && !m_file->shortWrite()
                 && m_file->error() == QFileDevice::NoError
                 && m_file->size() == m_file->requested();
    if (!whole) {
        m_errorString = QStringLiteral("%1: write failed: %2")
                                .arg(m_fileName,
                                     m_file->errorString().isEmpty()
                                             ? QStringLiteral("the file is shorter than written")
                                             : m_file->errorString());
        abort();
        return false;
    }
    if (m_discard) {
        m_file->cancelWriting();
        m_file->commit();
        m_file.reset();
        return true;
    }
    // A drive that takes the bytes into its cache may still refuse them when they are written
    // back; the save file does not look at that, so the sync is asked here.
    if (::fsync(m_file->handle()) != 0) {
        m_errorString =
                QStringLiteral("%1: the file could not be written to the drive").arg(m_fileName);
        abort();
        return false;
    }
    if (!isWholePdf(m_file->handle(), m_file->requested())) {
        m_errorString = QStringLiteral("%1: the written file is not whole").arg(m_fileName);
        abort();
        return false;
    }
    whole = m_file->commit();
    if (!whole)
        m_errorString = m_file->errorString();
    m_file.reset();
    if (whole)
        m_outputFiles = QStringList{m_fileName};
    return whole;
}

void NCReportPdfWriterOutput::abort()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit();
    }
    m_file.reset();
    m_outputFiles.clear();
}
