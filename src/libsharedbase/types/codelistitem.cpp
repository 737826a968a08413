#include "libsharedbase/types/codelistitem.h"

namespace Tavrin::Shared {

CodeListItem::CodeListItem(const QString &code, const QString &text, const QString &objectId)
    : m_code(code), m_text(text), m_objectId(objectId)
{ }

} // namespace Tavrin::Shared
