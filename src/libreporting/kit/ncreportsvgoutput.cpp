#include "libreporting/kit/ncreportsvgoutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgGenerator>

NCReportSvgOutput::NCReportSvgOutput(QObject *parent) : NCReportOutput(parent) { }

NCReportSvgOutput::~NCReportSvgOutput()
{
    if (m_painter.isActive())
        m_painter.end();
}

QString NCReportSvgOutput::pageFileName(int page) const
{
    const QFileInfo info(m_fileName);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("svg") : info.suffix();
    QString stem = m_fileName;
    if (!info.suffix().isEmpty())
        stem.chop(info.suffix().size() + 1);
    return QStringLiteral("%1_%2.%3").arg(stem).arg(page, 5, 10, QLatin1Char('0')).arg(suffix);
}

bool NCReportSvgOutput::finishPage()
{
    if (!m_generator)
        return true;
    m_painter.end();
    m_generator.reset();
    m_buffer.close();
    const QString name = pageFileName(m_pageCount);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_buffer.data()) != m_buffer.size()
        || !file.flush() || !file.commit()) {
        m_errorString = QStringLiteral("%1: %2").arg(name, file.errorString());
        return false;
    }
    m_written.append(name);
    return true;
}

bool NCReportSvgOutput::beginPage(const QPageLayout &layout)
{
    // The painter outlives the page: what the caller set on it carries over to the next file.
    const bool carry = m_painter.isActive();
    QPen pen;
    QBrush brush;
    QFont font;
    if (carry) {
        pen = m_painter.pen();
        brush = m_painter.brush();
        font = m_painter.font();
    }
    if (!finishPage())
        return false;
    const QSize size(m_scale.mmToPixel(layout.fullRect(QPageLayout::Millimeter).width()),
                     m_scale.mmToPixel(layout.fullRect(QPageLayout::Millimeter).height()));
    m_buffer.setData(QByteArray());
    m_buffer.open(QIODevice::WriteOnly);
    m_generator.reset(new QSvgGenerator);
    m_generator->setOutputDevice(&m_buffer);
    m_generator->setResolution(qRound(m_scale.dpi()));
    m_generator->setSize(size);
    m_generator->setViewBox(QRect(QPoint(0, 0), size));
    m_generator->setTitle(QFileInfo(m_fileName).completeBaseName());
    ++m_pageCount;
    if (!m_painter.begin(m_generator.data())) {
        m_errorString = QStringLiteral("cannot paint on the SVG generator");
        return false;
    }
    if (carry) {
        m_painter.setPen(pen);
        m_painter.setBrush(brush);
        m_painter.setFont(font);
    }
    return true;
}

bool NCReportSvgOutput::endDocument()
{
    if (!finishPage())
        return false;
    m_outputFiles = m_written;
    return !m_outputFiles.isEmpty();
}

void NCReportSvgOutput::abort()
{
    if (m_painter.isActive())
        m_painter.end();
    m_generator.reset();
    m_buffer.close();
    for (const QString &name : qAsConst(m_written))
        QFile::remove(name);
    m_written.clear();
    m_outputFiles.clear();
}
