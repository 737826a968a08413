/*
 * Holds the properties by which the registry selects a catalog: country and language codes, object
 * types and id. The key serves another purpose, as the file name is built from it. Setters store
 * values unchecked, so the registry tests the file name itself before handing it out.
 */
#pragma once

#include "libcatmanager/libcatmanager_export.h"

#include <QFlags>
#include <QString>

namespace Tavrin::CATManagement {

// The registry's description of one catalog; a plain copyable value.
class LIBCATMANAGER_EXPORT CCatalogDescriptor
{
public:
    // Each type is one bit, so types can be combined: section and node give 5, and 5 & 2 is 0,
    // which fails a lateral filter.
    enum ObjectType { ObjectTypeSection = 1, ObjectTypeLateral = 2, ObjectTypeNode = 4 };
    Q_DECLARE_FLAGS(ObjectTypes, ObjectType)

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString baseType() const { return m_baseType; }
    void setBaseType(const QString &baseType) { m_baseType = baseType; }
    QString customType() const { return m_customType; }
    void setCustomType(const QString &customType) { m_customType = customType; }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &countryCode) { m_countryCode = countryCode; }
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &languageCode) { m_languageCode = languageCode; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int sortOrder) { m_sortOrder = sortOrder; }
    ObjectTypes objectType() const { return m_objectType; }
    void setObjectType(ObjectTypes objectType) { m_objectType = objectType; }

    // The catalog's file: key + ".xml".
    QString fileName() const;

private:
    // The registry finds a descriptor by its hash key but checks permission with this id, so the
    // two must agree.
    QString m_id;
    QString m_key;
    QString m_baseType;
    QString m_customType;
    QString m_countryCode;
    QString m_languageCode;
    QString m_description;
    int m_sortOrder = -1;
    // Starts empty; the registry gives no file name for a catalog without object types.
    ObjectTypes m_objectType;
};

} // namespace Tavrin::CATManagement

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavrin::CATManagement::CCatalogDescriptor::ObjectTypes)
