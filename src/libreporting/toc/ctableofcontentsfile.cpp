/*
 * Converts between the entry list and its tab-separated UTF-8 text file. Reading finds the columns
 * by the header names, then merges the lines by report number, so a file may list a report more
 * than once. Any malformed line fails the whole file, and the caller gets no partial list. During
 * a read, m_data holds the list being built: read() creates it, parseTocFile() fills it, and
 * read() either hands it over or deletes it.
 */
#include "libreporting/toc/ctableofcontentsfile.h"

#include "libreporting/toc/ctableofcontentsconstants.h"
#include "libreporting/toc/ctableofcontentsdata.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace Tavrin::Reporting {

CTableOfContentsFile::CTableOfContentsFile() = default;

CTableOfContentsFile::~CTableOfContentsFile() = default;

bool CTableOfContentsFile::read(const QString &fileName, CTableOfContentsData *&data)
{
    // Cleared first, so that each failing return leaves the caller with null.
    data = nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_data = new CTableOfContentsData;
    const bool parsed = parseTocFile(file);
    file.close();
    if (parsed)
        data = m_data;
    else
        delete m_data;
    // The list now belongs to the caller or is deleted; the member must not keep pointing to it.
    m_data = nullptr;
    return parsed;
}

bool CTableOfContentsFile::parseTocFile(QFile &file)
{
    // One line at a time, at most the maximum length in characters: a longer line fails the
    // file. A character takes up to four bytes, so a line cut short here is too long anyway.
    const auto readLine = [&file](QString *line) {
        // The limit is 4 * 8192 + 1 = 32769 bytes, so a huge line is never loaded whole.
        const QByteArray bytes = file.readLine(4 * qint64(MaximumLineLength) + 1);
        QString text = QString::fromUtf8(bytes);
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        // Checked after the line feed is gone, so lines ending in CR LF are read the same as those
        // ending in LF.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        *line = text;
        // Counted without the line end: 8191 characters pass, 8192 fail.
        return text.size() < MaximumLineLength;
    };
    if (file.atEnd())
        return false;
    QString header;
    if (!readLine(&header))
        return false;
    // Empty parts are kept so that positions match the header. An entry with an empty description
    // still has its page in the third field.
    const QStringList columns = header.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    const int numberColumn =
            columns.indexOf(CTableOfContentsConstants::TOC_REPORT_NUMBER_COLUMN_NAME);
    const int descriptionColumn =
            columns.indexOf(CTableOfContentsConstants::TOC_DESCRIPTION_COLUMN_NAME);
    const int pageColumn =
            columns.indexOf(CTableOfContentsConstants::TOC_GLOBAL_PAGE_NUMBER_COLUMN_NAME);
    if (numberColumn < 0 || descriptionColumn < 0 || pageColumn < 0)
        return false;
    // The highest needed position decides how short a line may be: with the columns at 0, 2 and 3,
    // a line needs at least 4 fields. Further columns are ignored.
    const int lastNeeded = qMax(numberColumn, qMax(descriptionColumn, pageColumn));
    QList<CTableOfContentsData::TocEntry> &entries = m_data->entries();
    while (!file.atEnd()) {
        QString line;
        if (!readLine(&line))
            return false;
        const QStringList fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        if (fields.size() <= lastNeeded)
            return false;
        const int reportNumber = fields.at(numberColumn).toInt();
        const int page = fields.at(pageColumn).toInt();
        // Not a number reads as 0, and no report is numbered below 1.
        if (reportNumber < 1)
            return false;
        // Report 1 starts the list afresh, so of several lists in one file only the last one
        // counts.
        if (reportNumber == 1)
            entries.clear();
        if (reportNumber - 1 < entries.size()) {
            entries[reportNumber - 1].globalPageNumber = page;
        } else {
            CTableOfContentsData::TocEntry entry;
            entry.description = fields.at(descriptionColumn);
            entry.reportNumber = reportNumber;
            entry.globalPageNumber = page;
            entries.append(entry);
        }
    }
    // A failed read can also end the loop, so a list cut short that way is not passed off as
    // complete. A header without entries is valid and gives an empty list.
    return file.error() == QFileDevice::NoError;
}

bool CTableOfContentsFile::write(const QString &fileName, const CTableOfContentsData &data)
{
    // Writes to a temporary file; only commit() puts it in place of the target, so returning
    // earlier leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString text = QStringLiteral("%1\t%2\t%3\n")
                           .arg(CTableOfContentsConstants::TOC_REPORT_NUMBER_COLUMN_NAME,
                                CTableOfContentsConstants::TOC_DESCRIPTION_COLUMN_NAME,
                                CTableOfContentsConstants::TOC_GLOBAL_PAGE_NUMBER_COLUMN_NAME);
    for (const CTableOfContentsData::TocEntry &entry : data.entries()) {
        // The three-argument arg() replaces all markers in one pass, so a "%1" or "%3" inside a
        // description stays as text.
        text += QStringLiteral("%1\t%2\t%3\n")
                        .arg(QString::number(entry.reportNumber), entry.description,
                             QString::number(entry.globalPageNumber));
    }
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

} // namespace Tavrin::Reporting
