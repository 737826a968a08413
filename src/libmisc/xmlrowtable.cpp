#include "libmisc/xmlrowtable.h"

namespace Tavrin::Misc {

bool walkXmlRow(BoundedXmlReader &reader, int (*lookup)(const QStringRef &),
                const std::function<void(int, const QStringRef &)> &store)
{
    int field = 0;
    // The reader stands on the row's start tag: take it, then go on token by token.
    const int rowDepth = reader.depth() - 1;
    for (bool first = true;; first = false) {
        if (!first)
            reader.readNext();
        if (reader.atEnd())
            return false;
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            field = first ? 0 : lookup(reader.name());
            break;
        case QXmlStreamReader::Characters:
            if (field != 0) {
                store(field, reader.text());
                field = 0; // only the first piece of text counts
            }
            break;
        case QXmlStreamReader::EndElement:
            field = 0;
            if (reader.depth() == rowDepth)
                return true;
            break;
        default:
            break;
        }
    }
}

} // namespace Tavrin::Misc
