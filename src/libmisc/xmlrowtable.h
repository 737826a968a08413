#pragma once

#include "libmisc/boundedxmlreader.h"
#include "libmisc/libmisc_export.h"

#include <QStringRef>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tavrin::Misc {

// Walks the row element the reader stands on, in the table-export form of the catalog and old
// template files: each child element is a field, named by lookup (0 for names that are no field;
// the row element itself is never one), and the first piece of text inside it is handed to
// store. True when the row's end tag is reached; false when the document ends or breaks first.
LIBMISC_EXPORT bool walkXmlRow(BoundedXmlReader &reader, int (*lookup)(const QStringRef &),
                               const std::function<void(int, const QStringRef &)> &store);

// The fields of one kind of row: the name look-up and, per token, how its text is stored in the
// row's record. Tokens without an entry are read and dropped.
template<typename Record>
class XmlRowTable
{
public:
    using Store = void (*)(Record &record, const QStringRef &text);

    XmlRowTable(int (*lookup)(const QStringRef &),
                std::initializer_list<std::pair<int, Store>> fields)
        : m_lookup(lookup)
    {
        for (const auto &field : fields) {
            if (field.first >= int(m_stores.size()))
                m_stores.resize(size_t(field.first) + 1);
            m_stores[size_t(field.first)] = field.second;
        }
    }

    // A store for the table: converts the text with Convert and assigns it to the data member,
    // or passes it to the setter, that Field names (a member of Record or of a base of it).
    template<auto Field, auto Convert>
    static void field(Record &record, const QStringRef &text)
    {
        if constexpr (std::is_member_function_pointer_v<decltype(Field)>)
            (record.*Field)(Convert(text));
        else
            record.*Field = Convert(text);
    }

    // Walks the row the reader stands on into record; see walkXmlRow.
    bool read(BoundedXmlReader &reader, Record &record) const
    {
        return walkXmlRow(reader, m_lookup, [this, &record](int token, const QStringRef &text) {
            if (token > 0 && token < int(m_stores.size()) && m_stores[size_t(token)])
                m_stores[size_t(token)](record, text);
        });
    }

private:
    int (*m_lookup)(const QStringRef &);
    std::vector<Store> m_stores;
};

} // namespace Tavrin::Misc
