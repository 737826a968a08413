#pragma once

#include "libcatalog/cataloginputfield.h"
#include "libcatalog/libcatalog_export.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Catalogs {

class Catalog;

// One node of a catalog's code tree: a code class, base code or characterisation. Filled while
// its catalog loads; once the catalog is valid, the item is only read and may be read from any
// thread.
class LIBCATALOG_EXPORT CatalogItem
{
public:
    // Single bits as the catalog file gives them; the model interprets none of them.
    enum TypeFlag : quint32 {
        LateralConnection = 0x8,
        LateralConnectionAlt = 0x10,
        Bend = 0x400,
        LateralConnectionExt = 0x2000
    };
    Q_DECLARE_FLAGS(TypeFlagSet, TypeFlag)

    CatalogItem() = default;

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString parentId() const { return m_parentId; }
    void setParentId(const QString &parentId) { m_parentId = parentId; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    QString followers() const { return m_followers; }
    void setFollowers(const QString &followers) { m_followers = followers; }
    QString item() const { return m_item; }
    void setItem(const QString &item) { m_item = item; }
    QString remarks() const { return m_remarks; }
    void setRemarks(const QString &remarks) { m_remarks = remarks; }
    QString iconId() const { return m_iconId; }
    void setIconId(const QString &iconId) { m_iconId = iconId; }
    QString observationText() const { return m_observationText; }
    void setObservationText(const QString &text) { m_observationText = text; }
    QString closeCode() const { return m_closeCode; }
    void setCloseCode(const QString &closeCode) { m_closeCode = closeCode; }
    TypeFlagSet typeFlags() const { return m_typeFlags; }
    void setTypeFlags(TypeFlagSet typeFlags) { m_typeFlags = typeFlags; }
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int sortOrder) { m_sortOrder = sortOrder; }
    int constructionType() const { return m_constructionType; }
    void setConstructionType(int type) { m_constructionType = type; }
    bool autoPicture() const { return m_autoPicture; }
    void setAutoPicture(bool autoPicture) { m_autoPicture = autoPicture; }
    bool isVirtual() const { return m_isVirtual; }
    void setIsVirtual(bool isVirtual) { m_isVirtual = isVirtual; }
    Catalog *catalog() const { return m_catalog; }
    void setCatalog(Catalog *catalog) { m_catalog = catalog; }

    void addChildItem(const QSharedPointer<CatalogItem> &child);
    // Ascending sort order. Items of a valid catalog were put in order while it was built;
    // an item outside a catalog is ordered on this first call.
    const QList<QSharedPointer<CatalogItem>> &getChildItems();

    void addField(const QString &profileId, const CatalogInputField &field);
    // The fields of the active profile of the item's catalog, ascending sort order; empty
    // when the item belongs to no catalog.
    QList<CatalogInputField> getFields() const;

    // Called once while the catalog is built, before any other thread can see the item.
    void orderLists();

private:
    QString m_id;
    QString m_parentId;
    QString m_caption;
    QString m_code;
    QString m_followers;
    QString m_item;
    QString m_remarks;
    QString m_iconId;
    QString m_observationText;
    QString m_closeCode;
    TypeFlagSet m_typeFlags;
    int m_sortOrder = 0;
    int m_constructionType = 0;
    bool m_autoPicture = false;
    bool m_isVirtual = false;
    Catalog *m_catalog = nullptr;
    QList<QSharedPointer<CatalogItem>> m_childItems;
    QHash<QString, QList<CatalogInputField>> m_fields;
    bool m_childItemsOrdered = false;
    QSet<QString> m_orderedFieldProfiles;
};

} // namespace Tavrin::Catalogs

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavrin::Catalogs::CatalogItem::TypeFlagSet)
