/*
 * Renumbers a contents list when one report changes its place, keeping list order, report numbers
 * and start pages in step.
 */
#include "libreporting/toc/ctableofcontentsdata.h"

namespace Tavrin::Reporting {

void CTableOfContentsData::updateEntryReportNumber(int oldReportNumber, int newReportNumber,
                                                   int pageOffset)
{
    const int from = oldReportNumber - 1;
    const int to = newReportNumber - 1;
    if (from < 0 || from >= m_entries.size() || to < 0 || to >= m_entries.size())
        return;
    m_entries[from].reportNumber = newReportNumber;
    // Read before the move, while index to still holds the displaced entry. With pages 1, 5, 9 and
    // offset 4, moving report 3 to 1 gives it page 1; the others become reports 2 and 3 on pages 5
    // and 9.
    m_entries[from].globalPageNumber = m_entries.at(to).globalPageNumber;
    m_entries.move(from, to);
    for (int i = to + 1; i < m_entries.size(); ++i) {
        m_entries[i].reportNumber += 1;
        m_entries[i].globalPageNumber += pageOffset;
    }
}

} // namespace Tavrin::Reporting
