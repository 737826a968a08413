#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/objecttype.h"

#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CDomainObjectChangeSet;

class LIBPROJECTDB_EXPORT CDomainObjectChangeSetPrivate : public QSharedData
{
public:
    // Values for a row that the edited object references through referenceField; the row is
    // created by the write when isNew is set, else the referenced row is updated.
    struct ExternalObjectValueSet
    {
        DBTableType tableType;
        QString referenceField;
        QHash<QString, QVariant> values;
        bool isNew;
    };

    using TableValues = QHash<DBTableType, QHash<QString, QVariant>>;

    // A write of another object that goes with this one (the nodes and the lateral that an
    // observation connects, its section's end node): it runs in the same operation after the
    // object's own write, in the order added, so all of it is stored or none. A created object
    // gets id as its key; its parent may be one created before it in the same list.
    struct RelatedObjectChange
    {
        ObjectType type = ObjectTypeInvalid;
        QString id;
        bool isNew = false;
        ObjectType parentType = ObjectTypeInvalid;
        QString parentId;
        TableValues values;
        // A new node keyed by this prefix and the next free number (CNumberedNodeKey): counted
        // when the change is written, in its transaction, so that two changes built before
        // either was stored get two numbers.
        QString numberedKeyPrefix;
    };

    CDomainObjectChangeSetPrivate();
    CDomainObjectChangeSetPrivate(const CDomainObjectChangeSetPrivate &other);
    CDomainObjectChangeSetPrivate &operator=(const CDomainObjectChangeSetPrivate &) = delete;
    ~CDomainObjectChangeSetPrivate();

    void clear();

    TableValues &data();
    const TableValues &data() const;
    const QList<ExternalObjectValueSet *> &externalObjectValueSets() const;
    const QHash<QString, QVariant> *dataForTable(DBTableType tableType) const;

    bool containsValue(DBTableType tableType, const QString &name) const;
    bool containsValue(ObjectType type, const QString &name) const;
    QVariant readValue(DBTableType tableType, const QString &name) const;
    QVariant readValue(ObjectType type, const QString &name) const;
    void writeValue(DBTableType tableType, const QString &name, const QVariant &value);
    void writeValue(ObjectType type, const QString &name, const QVariant &value);
    void writeValues(ObjectType type, const QHash<QString, QVariant> &values);

    void writeExternalObjectValue(DBTableType tableType, const QString &referenceField,
                                  const QString &name, const QVariant &value, bool isNew);
    QVariant readExternalObjectValue(DBTableType tableType, const QString &referenceField,
                                     const QString &name) const;
    void setIsNewForExternalObject(DBTableType tableType, const QString &referenceField,
                                   bool isNew);
    void removeExternalObjectValue(DBTableType tableType, const QString &referenceField,
                                   const QString &name);

    void addRelatedObjectChange(const RelatedObjectChange &change);
    const QList<RelatedObjectChange> &relatedObjectChanges() const;

    // The change set's private part; the non-const form does not detach, so a write through it
    // reaches every copy that shares it unless forceDeepCopy ran first.
    static const CDomainObjectChangeSetPrivate *fromChangeSet(const CDomainObjectChangeSet &set);
    static CDomainObjectChangeSetPrivate *fromChangeSet(CDomainObjectChangeSet &set);
    static void forceDeepCopy(CDomainObjectChangeSet &set);

private:
    ExternalObjectValueSet *findExternalObjectValueSet(DBTableType tableType,
                                                       const QString &referenceField) const;

    TableValues m_data;
    QList<ExternalObjectValueSet *> m_externalObjectValueSets;
    QList<RelatedObjectChange> m_relatedObjectChanges;
};

} // namespace Tavrin::Database
