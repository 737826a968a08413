#pragma once

#include "libmisc/libmisc_export.h"

#include <QHash>
#include <QString>
#include <QStringRef>

#include <initializer_list>
#include <vector>

namespace Tavrin::Misc {

// A table from element names to the tokens of an enumeration, written as pairs of a name and the
// enumeration's own constant, so no number is typed twice. Look-ups take the reader's string
// reference and copy nothing; the keys refer into names the table owns and never moves. Built
// once and only read afterwards, a table may be read from any thread.
class LIBMISC_EXPORT TokenTable
{
public:
    struct Entry
    {
        const char *name; // Latin-1
        int token;
    };

    TokenTable(std::initializer_list<Entry> entries);
    TokenTable(const TokenTable &) = delete;
    TokenTable &operator=(const TokenTable &) = delete;

    // The token of the name; 0 when the table does not hold it.
    int value(const QStringRef &name) const { return m_tokens.value(name, 0); }

private:
    std::vector<QString> m_names;
    QHash<QStringRef, int> m_tokens;
};

} // namespace Tavrin::Misc
