#pragma once

#include "libcatalog/cataloglistitem.h"
#include "libcatalog/libcatalog_export.h"
#include "libsharedbase/validators/inputfield.h"

#include <QList>
#include <QString>

namespace Tavrin::Catalogs {

// Flags of an input field, taken from the parameter's type flags; bits above 31 are used.
using TypeFlags = qint64;

// One input field of a catalog item for one profile; a copyable value.
class LIBCATALOG_EXPORT CatalogInputField : public Tavrin::Shared::InputField
{
public:
    CatalogInputField() = default;

    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix) { m_suffix = suffix; }
    QString observationTextParamName() const { return m_observationTextParamName; }
    void setObservationTextParamName(const QString &name) { m_observationTextParamName = name; }
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int sortOrder) { m_sortOrder = sortOrder; }
    QString step() const { return m_step; }
    void setStep(const QString &step) { m_step = step; }
    TypeFlags typeFlags() const { return m_typeFlags; }
    void setTypeFlags(TypeFlags typeFlags) { m_typeFlags = typeFlags; }

    // The value list with each entry's placeholder; the base's itemList() holds the same
    // entries without it. Setting one sets both.
    const QList<CatalogListItem> &catalogItemList() const { return m_catalogItemList; }
    void setCatalogItemList(const QList<CatalogListItem> &items);
    // The same, with the entries' plain form already made (shared by the fields of one list).
    void setCatalogItemList(const QList<CatalogListItem> &items,
                            const QList<Tavrin::Shared::ListItem> &plainItems);
    // The placeholder of the entry at index; empty when there is none.
    QString placeHolderAt(int index) const;

private:
    QString m_prefix;
    QString m_suffix;
    QString m_observationTextParamName;
    int m_sortOrder = 0;
    QString m_step;
    TypeFlags m_typeFlags = 0;
    QList<CatalogListItem> m_catalogItemList;
};

} // namespace Tavrin::Catalogs
