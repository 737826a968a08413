#pragma once

#include "libreporting/libreporting_export.h"

#include <QList>
#include <QString>

namespace Tavrin::Reporting {

// The entries of a table of contents, in report order.
class LIBREPORTING_EXPORT CTableOfContentsData
{
public:
    struct TocEntry
    {
        QString description;
        int reportNumber = 0;
        int globalPageNumber = 0;
    };

    QList<TocEntry> &entries() { return m_entries; }
    const QList<TocEntry> &entries() const { return m_entries; }

    // Moves the entry of oldReportNumber to the place of newReportNumber: it takes the page of
    // the entry it displaces, and every entry after it moves one report number and pageOffset
    // pages on. Report numbers outside the list change nothing.
    void updateEntryReportNumber(int oldReportNumber, int newReportNumber, int pageOffset);

private:
    QList<TocEntry> m_entries;
};

} // namespace Tavrin::Reporting
