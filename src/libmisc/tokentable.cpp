#include "libmisc/tokentable.h"

namespace Tavrin::Misc {

TokenTable::TokenTable(std::initializer_list<Entry> entries)
{
    m_names.reserve(entries.size()); // the keys point into it: it must never reallocate
    m_tokens.reserve(int(entries.size()));
    for (const Entry &entry : entries) {
        m_names.push_back(QString::fromLatin1(entry.name));
        m_tokens.insert(QStringRef(&m_names.back()), entry.token);
    }
}

} // namespace Tavrin::Misc
