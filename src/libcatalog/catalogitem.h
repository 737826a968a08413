#pragma once

#include "libcatalog/cataloginputfield.h"
#include "libcatalog/libcatalog_export.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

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
    QString followers() const { return m_extras ? m_extras->followers : QString(); }
    void setFollowers(const QString &followers) { setExtra(&Extras::followers, followers); }
    QString item() const { return m_item; }
    void setItem(const QString &item) { m_item = item; }
    QString remarks() const { return m_extras ? m_extras->remarks : QString(); }
    void setRemarks(const QString &remarks) { setExtra(&Extras::remarks, remarks); }
    QString iconId() const { return m_extras ? m_extras->iconId : QString(); }
    void setIconId(const QString &iconId) { setExtra(&Extras::iconId, iconId); }
    QString observationText() const { return m_observationText; }
    void setObservationText(const QString &text) { m_observationText = text; }
    QString closeCode() const { return m_extras ? m_extras->closeCode : QString(); }
    void setCloseCode(const QString &closeCode) { setExtra(&Extras::closeCode, closeCode); }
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
    // All the fields of one profile at once, already in ascending sort order. Items whose fields
    // are alike are handed the same list and share it.
    void setFields(const QString &profileId, const QList<CatalogInputField> &fields);
    // The fields of the active profile of the item's catalog, ascending sort order; empty
    // when the item belongs to no catalog.
    QList<CatalogInputField> getFields() const;

    // Called once while the catalog is built, before any other thread can see the item.
    void orderLists();

private:
    // Texts few items have, kept apart so that the many without them stay small.
    struct Extras : QSharedData
    {
        QString followers;
        QString remarks;
        QString iconId;
        QString closeCode;
    };
    void setExtra(QString Extras::*text, const QString &value)
    {
        if (value.isNull() && !m_extras)
            return;
        if (!m_extras)
            m_extras = new Extras;
        m_extras.data()->*text = value;
    }

    QString m_id;
    QString m_parentId;
    QString m_caption;
    QString m_code;
    QString m_item;
    QString m_observationText;
    QSharedDataPointer<Extras> m_extras;
    TypeFlagSet m_typeFlags;
    int m_sortOrder = 0;
    int m_constructionType = 0;
    bool m_autoPicture = false;
    bool m_isVirtual = false;
    Catalog *m_catalog = nullptr;
    // A catalog holds tens of thousands of items, most with fields for a few profiles: a short
    // vector searched by profile costs less than a hash and a set per item.
    struct ProfileFields
    {
        QString profileId;
        QList<CatalogInputField> fields;
        bool ordered = false;
    };
    ProfileFields *profileFields(const QString &profileId);
    const ProfileFields *profileFields(const QString &profileId) const;

    QList<QSharedPointer<CatalogItem>> m_childItems;
    QVector<ProfileFields> m_fields;
    bool m_childItemsOrdered = false;
};

} // namespace Tavrin::Catalogs

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavrin::Catalogs::CatalogItem::TypeFlagSet)
