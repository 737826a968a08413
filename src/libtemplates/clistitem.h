#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

#include <cstdint>

namespace Tavrin::Templates {

class CListItemPrivate;

// One entry of a value list; owned by the template that files it.
class LIBTEMPLATES_EXPORT CListItem
{
public:
    CListItem();
    ~CListItem();

    QString uniqueId() const;
    void setUniqueId(const QString &uniqueId);
    QString item() const;
    void setItem(const QString &item);
    QString caption() const;
    void setCaption(const QString &caption);
    QString comment() const;
    void setComment(const QString &comment);
    QString internalValue() const;
    void setInternalValue(const QString &internalValue);
    int32_t sortOrder() const;
    void setSortOrder(int32_t sortOrder);

private:
    Q_DISABLE_COPY(CListItem)
    CListItemPrivate *d_ptr;
};

} // namespace Tavrin::Templates
