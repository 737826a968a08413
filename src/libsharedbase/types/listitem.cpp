#include "libsharedbase/types/listitem.h"

namespace Tavrin::Shared {

ListItem::ListItem(const QVariant &key, const QString &text, const QString &value)
    : m_key(key), m_text(text), m_value(value)
{ }

} // namespace Tavrin::Shared
