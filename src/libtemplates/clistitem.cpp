#include "libtemplates/clistitem.h"

namespace Tavrin::Templates {

class CListItemPrivate
{
public:
    QString uniqueId;
    QString item;
    QString caption;
    QString comment;
    QString internalValue;
    int32_t sortOrder = -1;
};

CListItem::CListItem() : d_ptr(new CListItemPrivate) { }

CListItem::~CListItem()
{
    delete d_ptr;
}

QString CListItem::uniqueId() const
{
    return d_ptr->uniqueId;
}

void CListItem::setUniqueId(const QString &uniqueId)
{
    d_ptr->uniqueId = uniqueId;
}

QString CListItem::item() const
{
    return d_ptr->item;
}

void CListItem::setItem(const QString &item)
{
    d_ptr->item = item;
}

QString CListItem::caption() const
{
    return d_ptr->caption;
}

void CListItem::setCaption(const QString &caption)
{
    d_ptr->caption = caption;
}

QString CListItem::comment() const
{
    return d_ptr->comment;
}

void CListItem::setComment(const QString &comment)
{
    d_ptr->comment = comment;
}

QString CListItem::internalValue() const
{
    return d_ptr->internalValue;
}

void CListItem::setInternalValue(const QString &internalValue)
{
    d_ptr->internalValue = internalValue;
}

int32_t CListItem::sortOrder() const
{
    return d_ptr->sortOrder;
}

void CListItem::setSortOrder(int32_t sortOrder)
{
    d_ptr->sortOrder = sortOrder;
}

} // namespace Tavrin::Templates
