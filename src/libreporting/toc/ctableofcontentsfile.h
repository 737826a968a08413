#pragma once

#include "libreporting/libreporting_export.h"

#include <QString>

class QFile;

namespace Tavrin::Reporting {

class CTableOfContentsData;

// Reads and writes the contents scratch file: tab-separated lines, a header naming the columns
// ("reportNumber", "description" and "globalPageNumber" at any position), one line per entry.
class LIBREPORTING_EXPORT CTableOfContentsFile
{
public:
    static constexpr int MaximumLineLength = 8192;

    CTableOfContentsFile();
    ~CTableOfContentsFile();

    // On success hands a new entry list to the caller through data; on failure data is null:
    // a file that cannot be read, no header or a header without one of the three columns, a
    // line too short or of 8192 characters or more, or a report number below 1.
    bool read(const QString &fileName, CTableOfContentsData *&data);
    // The reduced form: the three columns. The file is replaced whole or not at all.
    bool write(const QString &fileName, const CTableOfContentsData &data);

private:
    bool parseTocFile(QFile &file);

    CTableOfContentsData *m_data = nullptr;
};

} // namespace Tavrin::Reporting
