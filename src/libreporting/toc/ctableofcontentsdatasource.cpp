/*
 * Presents the contents entries to the report as rows with three columns. Opening the source loads
 * the entries from the file if a name is set; the report then steps through them with the record
 * number kept by the base class, and value() reads the current row. Rows count from 0, and -1
 * stands for no row. The entry list is never null, so the row methods need no check for it.
 */
#include "libreporting/toc/ctableofcontentsdatasource.h"

#include "libreporting/toc/ctableofcontentsconstants.h"
#include "libreporting/toc/ctableofcontentsdata.h"
#include "libreporting/toc/ctableofcontentsfile.h"

namespace Tavrin::Reporting {

// The order of the names is the column numbering that value() decodes by position: 0, 1, 2. Change
// both together.
CTableOfContentsDataSource::CTableOfContentsDataSource(const QString &tocFileName,
                                                       const QString &id, QObject *parent)
    : NCReportDataSource(parent),
      m_tocFileName(tocFileName),
      m_columnNames{CTableOfContentsConstants::TOC_REPORT_NUMBER_COLUMN_NAME,
                    CTableOfContentsConstants::TOC_DESCRIPTION_COLUMN_NAME,
                    CTableOfContentsConstants::TOC_GLOBAL_PAGE_NUMBER_COLUMN_NAME},
      m_tocData(new CTableOfContentsData)
{
    setID(id);
}

// Defined here, where CTableOfContentsData is complete, since the scoped pointer must be able to
// delete it.
CTableOfContentsDataSource::~CTableOfContentsDataSource() = default;

// Null is taken as an empty list, which keeps m_tocData non-null. The record number is not
// touched.
void CTableOfContentsDataSource::setTocData(CTableOfContentsData *data)
{
    m_tocData.reset(data ? data : new CTableOfContentsData);
}

int CTableOfContentsDataSource::columnCount() const
{
    return m_columnNames.size();
}

// If the file cannot be read, the earlier entries stay in place but the source is marked as not
// opened. Without a file name it succeeds with the entries already held.
bool CTableOfContentsDataSource::open()
{
    bool opened = true;
    if (!m_tocFileName.isEmpty()) {
        CTableOfContentsData *data = nullptr;
        opened = CTableOfContentsFile().read(m_tocFileName, data);
        if (opened)
            m_tocData.reset(data);
    }
    setOpened(opened);
    return opened;
}

bool CTableOfContentsDataSource::close()
{
    setOpened(false);
    return true;
}

int CTableOfContentsDataSource::rowCount() const
{
    return m_tocData->entries().size();
}

int CTableOfContentsDataSource::size() const
{
    return rowCount();
}

// An empty list puts the record number at -1, so that isValid() turns false.
bool CTableOfContentsDataSource::first()
{
    const bool any = rowCount() > 0;
    setRecno(any ? 0 : -1);
    return any;
}

bool CTableOfContentsDataSource::last()
{
    // For an empty list this gives 0 - 1 = -1, the same "no row" as in first().
    setRecno(rowCount() - 1);
    return rowCount() > 0;
}

// At the last row it returns false and stays there, so the row remains readable. From -1 it steps
// to row 0 if there is one.
bool CTableOfContentsDataSource::next()
{
    if (recno() + 1 >= rowCount())
        return false;
    setRecno(recno() + 1);
    return true;
}

bool CTableOfContentsDataSource::previous()
{
    if (recno() - 1 < 0)
        return false;
    setRecno(recno() - 1);
    return true;
}

// An index outside the list leaves the current row unchanged.
bool CTableOfContentsDataSource::seek(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    setRecno(index);
    return true;
}

bool CTableOfContentsDataSource::hasNext()
{
    return recno() < rowCount() - 1;
}

bool CTableOfContentsDataSource::update()
{
    return true;
}

bool CTableOfContentsDataSource::isValid() const
{
    return recno() >= 0 && recno() < rowCount();
}

// Without a current row, or for an unknown column, the result is an invalid variant and ok is
// false. An empty description is still a valid value, so ok is true for it. The role is ignored.
QVariant CTableOfContentsDataSource::value(int column, bool *ok, int) const
{
    QVariant result;
    if (isValid()) {
        const CTableOfContentsData::TocEntry &entry = m_tocData->entries().at(recno());
        if (column == 0)
            result = entry.reportNumber;
        else if (column == 1)
            result = entry.description;
        else if (column == 2)
            result = entry.globalPageNumber;
    }
    if (ok)
        *ok = result.isValid();
    return result;
}

// An unknown name becomes column -1, which the overload by number answers with an invalid value.
QVariant CTableOfContentsDataSource::value(const QString &column, bool *ok, int role) const
{
    return value(columnIndexByName(column), ok, role);
}

QString CTableOfContentsDataSource::columnName(int column) const
{
    return column >= 0 && column < m_columnNames.size() ? m_columnNames.at(column) : QString();
}

QString CTableOfContentsDataSource::columnTitle(int column) const
{
    return columnName(column);
}

// The match is exact, including upper and lower case; -1 if there is none.
int CTableOfContentsDataSource::columnIndexByName(const QString &columnName) const
{
    return m_columnNames.indexOf(columnName);
}

// The report number serves as the key of the row, not the row index: row 0 usually gives "1".
QString CTableOfContentsDataSource::primaryKeyValue() const
{
    return isValid() ? QString::number(m_tocData->entries().at(recno()).reportNumber) : QString();
}

} // namespace Tavrin::Reporting
