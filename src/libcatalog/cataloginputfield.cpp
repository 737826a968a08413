/*
 * Stores a field's value list twice, with placeholders here and as plain entries in the base.
 */
#include "libcatalog/cataloginputfield.h"

namespace Tavrin::Catalogs {

void CatalogInputField::setCatalogItemList(const QList<CatalogListItem> &items)
{
    m_catalogItemList = items;
    QList<Tavrin::Shared::ListItem> plain;
    plain.reserve(items.size());
    // Appending to a list of the base type drops the placeholder.
    for (const CatalogListItem &item : items)
        plain.append(item);
    setItemList(plain);
}

void CatalogInputField::setCatalogItemList(const QList<CatalogListItem> &items,
                                           const QList<Tavrin::Shared::ListItem> &plainItems)
{
    // The two lists are not compared: the caller passes the same entries in the same order.
    m_catalogItemList = items;
    setItemList(plainItems);
}

QString CatalogInputField::placeHolderAt(int index) const
{
    if (index < 0 || index >= m_catalogItemList.size())
        return QString();
    return m_catalogItemList.at(index).placeHolder();
}

} // namespace Tavrin::Catalogs
