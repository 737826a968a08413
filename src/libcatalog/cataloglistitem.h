#pragma once

#include "libcatalog/libcatalog_export.h"
#include "libsharedbase/types/listitem.h"

#include <QString>

namespace Tavrin::Catalogs {

// One entry of a catalog value list, with the observation-text placeholder its parameter fills.
class LIBCATALOG_EXPORT CatalogListItem : public Tavrin::Shared::ListItem
{
public:
    CatalogListItem() = default;
    CatalogListItem(const QString &key, const QString &text, const QString &value,
                    const QString &placeHolder);

    const QString &placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const QString &placeHolder) { m_placeHolder = placeHolder; }

private:
    QString m_placeHolder;
};

} // namespace Tavrin::Catalogs
