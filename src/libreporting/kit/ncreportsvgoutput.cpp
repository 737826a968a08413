#include "libreporting/kit/ncreportsvgoutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The generator writes text as it is given; a control character from an observation text would
// make the page no XML at all. Those XML 1.0 cannot hold (C0 controls but tab, line feed and
// carriage return; U+FFFE and U+FFFF) become U+FFFD. The buffer is UTF-8, so a byte below 0x20
// is always such a character.
QByteArray xmlSafe(const QByteArray &svg)
{
    static const QByteArray replacement("\xEF\xBF\xBD");
    QByteArray safe;
    safe.reserve(svg.size());
    for (int i = 0; i < svg.size(); ++i) {
        const auto c = static_cast<unsigned char>(svg.at(i));
        if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) {
            safe += replacement;
        } else if (c == 0xEF && i + 2 < svg.size() && svg.at(i + 1) == char(0xBF)
                   && (svg.at(i + 2) == char(0xBE) || svg.at(i + 2) == char(0xBF))) {
            safe += replacement;
            i += 2;
        } else {
            safe += char(c);
        }
    }
    return safe;
}

} // namespace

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

QString NCReportSvgOutput::stagedFileName(int page) const
{
    return QDir(m_staging->path()).filePath(QFileInfo(pageFileName(page)).fileName());
}

bool NCReportSvgOutput::finishPage()
{
    if (!m_generator)
        return true;
    m_painter.end();
    m_generator.reset();
    m_buffer.close();
    // Pages are made in a folder beside the report and moved over it at the end, so the
    // previous report stands whole until the new one is.
    const QString name = stagedFileName(m_pageCount);
    const QByteArray page = xmlSafe(m_buffer.data());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.flush()
        || !file.commit()) {
        m_errorString = QStringLiteral("%1: %2").arg(pageFileName(m_pageCount), file.errorString());
        return false;
    }
    m_written.append(name);
    return true;
}

bool NCReportSvgOutput::beginPage(const QPageLayout &layout)
{
    if (!m_staging) {
        const QFileInfo info(m_fileName);
        m_staging.reset(new QTemporaryDir(
                QDir(info.absolutePath()).filePath(QStringLiteral(".report-XXXXXX"))));
        if (!m_staging->isValid()) {
            m_errorString =
                    QStringLiteral("%1: %2").arg(info.absolutePath(), m_staging->errorString());
            m_staging.reset();
            return false;
        }
    }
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
    if (m_written.isEmpty())
        return false;
    if (m_discard) {
        abort();
        return true;
    }
    QStringList placed;
    for (int page = 1; page <= m_written.size(); ++page) {
        const QString target = pageFileName(page);
        // One rename per page replaces the old page in place.
        if (std::rename(QFile::encodeName(m_written.at(page - 1)).constData(),
                        QFile::encodeName(target).constData())
            != 0) {
            m_errorString = QStringLiteral("%1: cannot be put in place").arg(target);
            for (const QString &name : qAsConst(placed))
                QFile::remove(name);
            abort();
            return false;
        }
        placed.append(target);
    }
    // Pages of a longer earlier report would be taken for part of this one.
    for (int page = m_written.size() + 1; QFile::exists(pageFileName(page)); ++page)
        QFile::remove(pageFileName(page));
    m_written.clear();
    m_staging.reset();
    m_outputFiles = placed;
    return true;
}

void NCReportSvgOutput::abort()
{
    if (m_painter.isActive())
        m_painter.end();
    m_generator.reset();
    m_buffer.close();
    m_written.clear();
    m_staging.reset();
    m_outputFiles.clear();
}
