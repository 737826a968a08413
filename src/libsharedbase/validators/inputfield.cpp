/*
 * Replaces the item list only when the new one does not already share its data.
 */
#include "libsharedbase/validators/inputfield.h"

namespace Tavrin::Shared {

InputField::~InputField() = default;

void InputField::setItemList(const QList<ListItem> &itemList)
{
    if (!m_itemList.isSharedWith(itemList))
        m_itemList = itemList;
}

} // namespace Tavrin::Shared
